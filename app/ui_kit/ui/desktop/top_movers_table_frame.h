#pragma once

#include "app/ui_kit/screen_scale.h"

#include <QMargins>
#include <QWidget>

#include <functional>

class QKeyEvent;

namespace app::ui_kit::ui {

// The sizes of the Top Thirty Movers table at the current screen factors: rows 30 and the header
// 40 height units, the corners 12 scaled by the smaller factor, and the box inset 10 width units
// left and right and 8 height units at the bottom.
struct TopMoversTableMetrics {
    double rowHeight = 30;
    double headerHeight = 40;
    double cornerRadius = 12;
    QMargins insets;
    static TopMoversTableMetrics forScale(const ScreenScale& scale);
};

// The frame of the movers table: the table's content on the full panel surface (glass mode
// makes it no lighter), clipped to its rounded corners and inset within the panel's column.
// The whole is one keyboard-focus target: the frame asks for no focus itself, the table takes it
// when a row is clicked, and every key it then receives goes to the table's key handler, whose
// answer (handled or not) is the answer for that key.
class TopMoversTableFrame : public QWidget {
    Q_OBJECT
public:
    using KeyHandler = std::function<bool(const QKeyEvent&)>;

    TopMoversTableFrame(QWidget* content, KeyHandler keys, const ScreenScale& scale,
                        QWidget* parent = nullptr);

    // A new build at other screen factors.
    void setScale(const ScreenScale& scale);
    const TopMoversTableMetrics& metrics() const { return m_metrics; }
    QWidget* content() const { return m_content; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect boxRect() const;
    void layoutContent();

    QWidget* m_content;
    KeyHandler m_keys;
    TopMoversTableMetrics m_metrics;
};

} // namespace app::ui_kit::ui
