/*
 * Turns the filter bar's state into a row test and a cache key, and sorts side texts into buy and
 * sell tones. Both readers of the side chips treat a missing side as off.
 */
#include "app/order_status/logs/log_window_state.h"

#include <QtGlobal>

namespace app::order_status {

bool isBuySideText(const QString& side) {
    return side == u"BUY" || side == u"LBUY";
}

bool isSellSideText(const QString& side) {
    return side == u"SELL" || side == u"LSELL" || side == u"SHORT SELL";
}

SideTone sideToneOf(const QString& side) {
    if (isBuySideText(side))
        return SideTone::Buy;
    return isSellSideText(side) ? SideTone::Sell : SideTone::None;
}

LogRowFilter::LogRowFilter(const LogFilterState& state, bool withSides)
    : m_account(state.accountText.trimmed())
    , m_symbol(state.symbolText.trimmed())
    , m_trader(state.traderText.trimmed())
    , m_market(state.marketCode) {
    // The side set stays empty here, and an empty set accepts every side.
    if (!withSides)
        return;
    for (const QString& side : kLogSides)
        if (state.sideSelection.value(side, false))
            m_sides << side;
    // Every chip on filters as little as none.
    if (m_sides.size() == int(kLogSides.size()))
        m_sides.clear();
}

// Counter 3, market ALL, and only BUY and SELL on give "3|ALL|10100".
QString logCacheKey(const LogFilterState& state, bool withSides) {
    QString key = QString::number(state.refreshCounter) + u'|' + state.marketCode;
    if (withSides) {
        key += u'|';
        for (const QString& side : kLogSides)
            key += state.sideSelection.value(side, false) ? u'1' : u'0';
    }
    return key;
}

int clampLogColumnWidth(double width) {
    // Rounded before bounding: 49.6 becomes 50, 412.3 becomes 400.
    return qBound(kMinLogColumnWidth, qRound(width), kMaxLogColumnWidth);
}

} // namespace app::order_status
