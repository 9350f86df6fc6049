#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>

// The feed load the live-table benchmarks replay: 5,000 ticks a second for 30 s of simulated
// time, delivered in the 40 ms batches of the tick batcher.
namespace bench {

constexpr int kTicksPerSecond = 5000;
constexpr int kSeconds = 30;
constexpr int kBatchMs = 40;
constexpr int kBatches = kSeconds * 1000 / kBatchMs;
constexpr int kTicksPerBatch = kTicksPerSecond * kBatchMs / 1000;

// Counts the paint events of the widget it filters and the area they asked to repaint.
class PaintCounter : public QObject {
public:
    int paints = 0;
    qint64 paintedPixels = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region())
                paintedPixels += qint64(r.width()) * r.height();
        }
        return false;
    }
};

} // namespace bench
