#pragma once

#include "app/ui_kit/chart_math/chart_geometry.h"
#include "app/ui_kit/screen_scale.h"

#include <QWidget>
#include <optional>
#include <vector>

namespace engine {
class Clock;
}

namespace app::ui_kit::ui {

class PriceChart;

// The candle chart box of the index and symbol charts: a box of a fixed height without a
// background of its own, holding the kit's candle chart of the caller's bars, or the chart's
// centred progress ring while there are none. Without a given height it is 170 units scaled by
// the screen's height factor; the width is the parent's.
class CandleChartControl final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kDefaultHeight = 170;
    CandleChartControl(engine::Clock& clock, std::optional<double> height, ScreenScale scale = {},
                       QWidget* parent = nullptr);

    void setBars(std::vector<chart_math::Candle> bars);
    PriceChart* chart() const { return m_chart; }
    bool showsProgressRing() const;

private:
    PriceChart* m_chart;
};

} // namespace app::ui_kit::ui
