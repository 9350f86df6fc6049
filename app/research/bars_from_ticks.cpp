#include "app/research/bars_from_ticks.h"

#include "app/core/format/number_format.h"
#include "engine/api/clock.h"

#include <QLocale>
#include <algorithm>

namespace app::research {

namespace {

qint64 wholeMinutesBetween(const QDateTime& from, const QDateTime& to) {
    return from.secsTo(to) / 60; // cut toward zero
}

} // namespace

IndexBarFollower::IndexBarFollower(const engine::Clock* clock)
    : m_clock(clock ? clock : &engine::SystemClock::instance()) {}

bool IndexBarFollower::applyIndexValue(double v, int barMinutes, bool latestRequestIsIndexChart) {
    return applyIndexValueAt(v, m_clock->now(), barMinutes, latestRequestIsIndexChart);
}

void IndexBarFollower::setBars(ChartBarList bars) {
    m_bars = std::move(bars);
    m_start.reset();
}

void IndexBarFollower::clear() {
    m_bars = {};
    m_start.reset();
}

bool IndexBarFollower::applyIndexValueAt(double v, const QDateTime& now, int barMinutes,
                                         bool latestRequestIsIndexChart) {
    if (!latestRequestIsIndexChart || m_bars.bars.isEmpty() || !(v > 0))
        return false;
    if (!m_start)
        m_start = now;
    const int d = std::max(1, barMinutes);
    QList<CandleChartEntity> list = m_bars.bars;
    const QString vt = core::shortestDoubleText(v);
    if (wholeMinutesBetween(*m_start, now) < d) {
        const CandleChartEntity& last = list.last();
        CandleChartEntity next;
        next.dateTime = last.dateTime;
        next.open = last.open;
        next.close = vt;
        const auto high = core::parseDecimalStrict(last.high);
        const auto low = core::parseDecimalStrict(last.low);
        next.high = core::shortestDoubleText(high ? std::max(*high, v) : v);
        next.low = core::shortestDoubleText(low ? std::min(*low, v) : v);
        list.last() = next;
    } else {
        m_start = now;
        CandleChartEntity bar;
        bar.dateTime = now.toString(QStringLiteral("HH:mm"));
        bar.open = bar.close = bar.high = bar.low = vt;
        list.append(bar);
        if (list.size() > kMaxBars)
            list.remove(0, list.size() - kMaxBars);
    }
    m_bars = ChartBarList{list};
    return true;
}

std::optional<QTime> parseBarLabel(const QString& label) {
    const QLocale c = QLocale::c();
    QTime t = c.toTime(label, QStringLiteral("hh:mmAP"));
    if (!t.isValid())
        t = c.toTime(label, QStringLiteral("HH:mm"));
    if (!t.isValid())
        return std::nullopt;
    return t;
}

bool updateBuySellCandleFromTick(QList<CandleChartEntity>& bars, const QString& priceText,
                                 const QDateTime& now, int barMinutes) {
    if (bars.isEmpty())
        return false;
    // Only a text that is not a number is passed over: a price of 0 is still a price.
    const auto price = core::parseDecimalStrict(priceText);
    if (!price)
        return false;
    const auto startTime = parseBarLabel(bars.last().dateTime);
    if (!startTime)
        return false;
    QDateTime start = now; // today, at the label's hour and minute
    start.setTime(QTime(startTime->hour(), startTime->minute()));
    const int length = std::max(1, barMinutes);
    if (wholeMinutesBetween(start, now) < length) {
        const CandleChartEntity& last = bars.last();
        const auto high = core::parseDecimalStrict(last.high);
        const auto low = core::parseDecimalStrict(last.low);
        if (!high || !low)
            return false;
        CandleChartEntity next = last;
        next.close = priceText;
        if (*price > *high)
            next.high = priceText;
        if (*price < *low)
            next.low = priceText;
        bars.last() = next;
    } else {
        CandleChartEntity bar;
        const QTime minute(now.time().hour(), now.time().minute());
        bar.dateTime = QLocale::c().toString(minute, QStringLiteral("hh:mmAP"));
        bar.open = bar.close = bar.high = bar.low = priceText;
        bars.append(bar);
    }
    return true;
}

} // namespace app::research
