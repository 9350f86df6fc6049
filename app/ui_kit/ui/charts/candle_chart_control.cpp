/*
 * Wraps a CandlePriceChart in a box of fixed height and passes the bars and the loading state
 * through to it.
 */
#include "app/ui_kit/ui/charts/candle_chart_control.h"

#include "app/ui_kit/ui/charts/price_chart.h"

#include <QVBoxLayout>
#include <cmath>

namespace app::ui_kit::ui {

CandleChartControl::CandleChartControl(engine::Clock& clock, std::optional<double> height,
                                       ScreenScale scale, QWidget* parent)
    : QWidget(parent)
    , m_chart(new CandlePriceChart(clock, scale, this)) {
    setAccessibleName(QStringLiteral("Candle chart"));
    m_chart->setAccessibleName(QStringLiteral("Candles"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_chart);
    // A given height is taken as it stands; only the default goes through the scale. Rounding is
    // to the nearest whole pixel, so 170.5 becomes 171.
    setFixedHeight(int(std::lround(height.value_or(scale.h(kDefaultHeight)))));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CandleChartControl::setBars(std::vector<chart_math::Candle> bars) {
    m_chart->setRows(std::move(bars));
}

bool CandleChartControl::showsProgressRing() const {
    return m_chart->showsSpinner();
}

} // namespace app::ui_kit::ui
