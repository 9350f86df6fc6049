#pragma once

#include "app/market/market_feed_state.h"
#include "app/research/index_chart_state.h"
#include "app/research/ui/index_chart_parts.h"
#include "app/research/ui/zoomable_chart_area.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

class QBoxLayout;
class QScrollArea;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace engine {
class Clock;
}

namespace app::ui_kit::ui {
struct ThemeColors;
}

namespace app::research::ui {

// The "Index Chart" panel: the index picker with the selected index's value, change and day
// statistics, the chart type buttons and interval chips, and the live chart of the index bars
// with wheel and drag zoom and pan. It reads and writes the window's index chart state, so the
// choices outlive the panel.
class IndexChartPanel : public QWidget {
    Q_OBJECT
public:
    IndexChartPanel(IndexChartState& chart, market::MarketFeedState& market, engine::Clock& clock,
                    QWidget* parent = nullptr);

    // Keeps the feed behind the two states alive while the panel is shown.
    void keepAlive(std::shared_ptr<QObject> owner) { m_owner = std::move(owner); }

    ZoomableChartArea* chartArea() const { return m_area; }
    QToolButton* indexSelector() const { return m_selector; }
    QMenu* indexMenu() const { return m_menu; }
    QLabel* valueChangeLabel() const { return m_change; }
    // The trending arrow before the change: up for a change of 0 or more.
    QLabel* trendArrow() const { return m_arrow; }
    bool trendArrowUp() const { return m_arrowUp; }
    IndexChartOverlay* chartOverlay() const { return m_overlay; }
    QPushButton* typeButton(int type) const { return m_typeButtons.value(type); }
    QPushButton* intervalChip(int index) const { return m_chips.value(index); }

    // The stat cell's value label: "HIGH", "LOW", "EXCHANGE VOL" or "TOTAL VOL".
    QLabel* statValue(const QString& label) const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void fitHeader();
    void applyThemeStyles(const ui_kit::ui::ThemeColors& theme);
    void rebuildStrip();
    void rebuildMenu();
    void rebuildToolbar();
    void rebuildChart();
    // The chart kind and trend colour of the current state; true when a new chart was made.
    bool applyChartKind();
    void showBars();
    void chooseType(int type);
    void chooseInterval(int index);

    QPointer<IndexChartState> m_chart;
    QPointer<market::MarketFeedState> m_market;
    engine::Clock& m_clock;
    std::shared_ptr<QObject> m_owner;

    IndexSelectorButton* m_selector = nullptr;
    QMenu* m_menu = nullptr;
    QLabel* m_value = nullptr;
    QLabel* m_change = nullptr;
    QLabel* m_arrow = nullptr;
    bool m_arrowUp = true;
    QPointer<IndexChartOverlay> m_overlay;
    QList<QLabel*> m_statNames;
    QList<QLabel*> m_statValues;
    QList<QPushButton*> m_typeButtons;
    QList<QPushButton*> m_chips;
    QList<QWidget*> m_statCells;
    QScrollArea* m_chipList = nullptr;
    // The value, arrow and change beside the picker; a narrow panel shows the change as its
    // percentage only, or not at all, rather than cut it.
    QWidget* m_quote = nullptr;
    QString m_changeWhole;
    QString m_changeShort;
    QWidget* m_dividerGap = nullptr;
    ZoomableChartArea* m_area = nullptr;
    QString m_styledFor;
    int m_shownType = -1;
    bool m_shownTrend = true;
};

// "+12.50 (+0.03%)", "-80.10 (-0.19%)"; the sign is "+" for a change of 0 too.
QString indexChangeText(double change, double percent);
// The short compact form: 950, 1.2K, 3.4M, 5.6B.
QString compactVolumeText(double value);

} // namespace app::research::ui
