#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>

namespace engine {
class Clock;
}

namespace app::ui_kit::paint_math {
class ClockTween;
}

namespace app::market {

// The movers' rows slide to their new places when the ranking changes: a row that changed place
// is drawn where it stood and eases into its new place over kSlideMs. A new order mid-way starts
// each row from where it is drawn at that moment.
class TopMoversRowSlide final : public QObject {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 300;

    explicit TopMoversRowSlide(engine::Clock& clock, QObject* parent = nullptr);

    // The same rows, by key, before and after a new order.
    void reorder(const QStringList& before, const QStringList& after);
    // Rows come and go (another list): nothing slides.
    void settle();
    // How far the row of `key` is drawn from its place, in rows (positive: below it).
    double offsetRows(const QString& key) const;
    bool isSliding() const;
    // The rows of this run with their offsets when it started (rows that stay put are absent):
    // a row sweeps from its new place plus that offset to its new place.
    const QHash<QString, double>& startOffsets() const { return m_from; }

Q_SIGNALS:
    // A new frame of the slide: the rows are to be drawn again.
    void frame();

private:
    QHash<QString, double> m_from;         // each row's offset when the run started
    ui_kit::paint_math::ClockTween* m_run; // 0 to 1
};

} // namespace app::market
