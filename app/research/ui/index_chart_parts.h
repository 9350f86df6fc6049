#pragma once

#include "app/market/market_breadth.h"

#include <QColor>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <QWidget>
#include <optional>

class QAction;
class QLabel;

namespace app::ui_kit::ui {
class PriceChart;
class LivePointDot;
} // namespace app::ui_kit::ui

namespace app::research::ui {

// The face of an index picker: the code in bold, then (panel) a small "IDX" badge on the accent
// colour at 15 % or (header) the code in the accent colour on a bordered box of radius 12, and a
// down arrow. Clicking opens its menu `menuOffset` below the face's top.
class IndexSelectorButton : public QToolButton {
    Q_OBJECT
public:
    enum class Style { panel, header };
    IndexSelectorButton(Style style, QWidget* parent = nullptr);

    Style faceStyle() const { return m_style; }
    int menuOffset() const { return m_style == Style::panel ? 80 : 56; }
    void setIndexMenu(QMenu* menu) { m_indexMenu = menu; }
    // Where the badge is drawn (panel style), for tests and hit areas.
    QRect badgeRect() const;
    static QString badgeText() { return QStringLiteral("IDX"); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QFont faceFont() const;
    Style m_style;
    QPointer<QMenu> m_indexMenu;
};

// One row of an index menu, `itemHeight` high: the code (bold in the accent colour when it is
// the selected one), 20, the value "#,##0.00", 16, the change % with "+" at 0 or above, in the
// sign colour. Clicking triggers the action.
class IndexMenuItem : public QWidget {
    Q_OBJECT
public:
    IndexMenuItem(const market::IndexSliderRow& row, bool selected, int itemHeight, QAction* action,
                  const QPalette& theme, QWidget* parent = nullptr);
    // Shows newer figures (and the selection) of the same index in place.
    void showRow(const market::IndexSliderRow& row, bool selected, const QPalette& theme);
    QLabel* codeLabel() const { return m_code; }
    QLabel* valueLabel() const { return m_value; }
    QLabel* changeLabel() const { return m_change; }
    bool isSelected() const { return m_selected; }
    QColor codeColour() const { return m_codeColour; }
    QColor changeColour() const { return m_changeColour; }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QPointer<QAction> m_action;
    QLabel* m_code;
    QLabel* m_value;
    QLabel* m_change;
    bool m_selected;
    bool m_hover = false;
    QColor m_codeColour;
    QColor m_changeColour;
    QString m_style; // the colours and weight last applied
};

// Fills `menu` with one IndexMenuItem per row in the colours of `themeSource` (a popup takes
// no palette from its parent); `choose` runs with the chosen code. When the menu already holds
// the same indices in the same order, its items only take the new figures: ticks arrive many
// times a second, also while the menu is open, and must not tear it down under the pointer.
void fillIndexMenu(QMenu* menu, const QWidget* themeSource,
                   const QList<market::IndexSliderRow>& rows, const QString& selected,
                   int itemHeight, const std::function<void(const QString&)>& choose);

// "+0.03%" / "-0.19%": the sign "+" at 0 or above.
QString indexMenuChangeText(double changePercent);
// The trending-up (rising) or trending-down arrow icon in a colour.
QPixmap trendArrowPixmap(bool up, const QColor& colour, int size = 18);

// What the index chart draws over the kit's chart: the band at the bottom, the trackball that
// follows the pointer to the nearest bar, the line of the closes in candle mode, the last-price
// line and tag, and the point marker of line mode. It never takes the pointer.
class IndexChartOverlay : public QWidget {
    Q_OBJECT
public:
    IndexChartOverlay(ui_kit::ui::PriceChart* chart, bool lineMode, const QColor& trend);

    void setTrend(const QColor& trend);
    QColor trendColour() const { return m_trend; }
    // The band: the lower 26 % of the chart, 5 from its left, 56 from its right, 24 above its
    // bottom.
    QRectF bandRect() const;
    // The bar under the trackball (-1: none) and the text it shows.
    int trackedBar() const { return m_tracked; }
    QString trackballText() const;
    // Follows the pointer at a chart position (nullopt: hides the trackball).
    void trackAt(std::optional<QPointF> pos);
    // The tag colour: candles by the newest bar's direction, the line by the trend.
    QColor tagColour() const;
    std::optional<QRectF> tagRect() const;
    bool showsPointMarker() const;
    // The kit's large live dot on the newest point in line mode.
    ui_kit::ui::LivePointDot* liveDot() const { return m_dot; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // Puts the live dot on the newest point (a new point pulses), or hides it.
    void placeLiveDot();
    QPointer<ui_kit::ui::PriceChart> m_chart;
    ui_kit::ui::LivePointDot* m_dot = nullptr;
    bool m_lineMode;
    QColor m_trend;
    int m_tracked = -1;
};

} // namespace app::research::ui
