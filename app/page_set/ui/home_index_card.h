#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;

namespace engine {
class Clock;
}

namespace app::research {
struct CandleChartEntity;
}

namespace app::ui_kit::ui {
class AnimatedNumberText;
class ChartRangeStrip;
class CandleChartControl;
} // namespace app::ui_kit::ui

namespace app::page_set {
class HomePageController;
}

namespace app::page_set::ui {

class HomeIndexChart;
class HomeChangeBar;

// One page of the Home tab's index slider: the index's code and page counter, its value running
// to each new figure, the change and its badge, the chart mode buttons and the chart, the
// change bar, low, volume and high, and the exchange's volume. It reads the row at its own
// place in the controller's rows; only the card of the slider's page draws the chart bars.
class HomeIndexCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeIndexCard)
public:
    static constexpr int kValueRunMs = 1000;

    HomeIndexCard(HomePageController& home, int index, QWidget* parent = nullptr);

    int index() const { return m_index; }
    // The row's texts, the counter and the exchange volume, from the controller.
    void syncFigures();
    // The chart: the controller's bars on the slider's page, none on the other cards.
    void syncChart();
    void syncChartButtons();
    void setClock(engine::Clock& clock);

    QLabel* counter() const { return m_counter; }
    ui_kit::ui::AnimatedNumberText* value() const { return m_value; }
    QLabel* changeText() const { return m_change; }
    QLabel* changeBadge() const { return m_badge; }
    double changeBarFill() const;
    int chartBarCount() const;
    bool chartShowsCandles() const;
    ui_kit::ui::CandleChartControl* candleChart() const;

private:
    HomePageController& m_home;
    int m_index;
    QLabel* m_code;
    QLabel* m_counter;
    ui_kit::ui::AnimatedNumberText* m_value;
    QLabel* m_change;
    QLabel* m_badge;
    QWidget* m_chartStrip;
    QPointer<ui_kit::ui::ChartRangeStrip> m_strip;
    HomeIndexChart* m_chart;
    HomeChangeBar* m_changeBar;
    QLabel* m_low;
    QLabel* m_volume;
    QLabel* m_high;
    QLabel* m_exchVolume;
};

} // namespace app::page_set::ui
