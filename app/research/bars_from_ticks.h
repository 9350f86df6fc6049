#pragma once

#include "app/research/chart_bars.h"

#include <QDateTime>
#include <optional>

namespace engine {
class Clock;
}

namespace app::research {

// The desktop index chart's bars between two chart-server replies: each index value extends the
// newest bar or, once the bar length has passed since the bar began, starts a new one.
class IndexBarFollower {
public:
    static constexpr int kMaxBars = 600;

    // The clock gives "now" of each tick; none: the system clock.
    explicit IndexBarFollower(const engine::Clock* clock = nullptr);

    const ChartBarList& bars() const { return m_bars; }
    // A reply replaced the bars; the next tick extends its newest bar.
    void setBars(ChartBarList bars);
    // `clearIndexCandles`: no bars, no bar start.
    void clear();
    std::optional<QDateTime> currentBarStart() const { return m_start; }

    // True when the bars changed. Nothing changes while the latest request was not the index
    // chart's, while there are no bars, or for a value that is 0 or less.
    bool applyIndexValue(double value, int barMinutes, bool latestRequestIsIndexChart = true);
    bool applyIndexValueAt(double value, const QDateTime& now, int barMinutes,
                           bool latestRequestIsIndexChart = true);

private:
    const engine::Clock* m_clock;
    ChartBarList m_bars;
    std::optional<QDateTime> m_start;
};

// The symbol page's rule: the newest bar's own label ("hh:mma", else "HH:mm") is its start.
// An empty, non-numeric or non-positive price, an unreadable label, or an unreadable high or
// low leaves the bars as they are. Answers whether the bars changed.
bool updateBuySellCandleFromTick(QList<CandleChartEntity>& bars, const QString& priceText,
                                 const QDateTime& now, int barMinutes);

// A local time from a text under a pattern; none when the text does not fit.
std::optional<QTime> parseBarLabel(const QString& label);

} // namespace app::research
