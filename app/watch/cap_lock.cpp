/*
 * Turns two server replies into typed values and keeps the cap and lock prices ready for lookup.
 * The parsers gather faults in a local error text and decide at the end, so the caller gets a
 * whole result or nullopt with a reason, not part of the rows. splitCapWatch then sorts the watch
 * items into two sets, while CapLockTable holds the rates and answers by market and symbol.
 */
#include "app/watch/cap_lock.h"

#include "app/watch/reply_table.h"

namespace app::watch {

std::optional<CapLockRSEntity> capLockRatesFromResponse(const QJsonObject& reply,
                                                        const MarketTypeList& marketTypes,
                                                        QString* error) {
    QString err;
    CapLockRSEntity out;
    out.success = requiredBool(reply, QStringLiteral("success"), &err);
    // A reply that yields no table is no error by itself: the entity then has no rows.
    if (const auto rows = zipReplyTable(reply)) {
        out.data.reserve(rows->size());
        for (const QJsonObject& row : *rows) {
            UpperLowerEntity e;
            e.marketCode = marketCodeOf(row.value(QStringLiteral("market_code")), marketTypes);
            e.symbolCode = requiredText(row, QStringLiteral("symbol_code"), &err);
            e.uval = requiredText(row, QStringLiteral("uval"), &err);
            e.lval = requiredText(row, QStringLiteral("lval"), &err);
            out.data.append(e);
        }
    }
    out.execTime = requiredNumber(reply, QStringLiteral("execTime"), &err);
    out.msg = textOr(reply, QStringLiteral("msg"), QString(), &err);
    const QJsonValue code = reply.value(QStringLiteral("errCode"));
    out.errCode = code.isDouble() ? code.toInt() : 0;
    if (!err.isEmpty()) {
        if (error)
            *error = err;
        return std::nullopt;
    }
    return out;
}

std::optional<CapWatchResponse>
capWatchItemsFromResponse(const QJsonObject& reply, const QString& apiBaseUrl, QString* error) {
    QString err;
    CapWatchResponse out;
    out.success = requiredBool(reply, QStringLiteral("success"), &err);
    if (const auto rows = zipReplyTable(reply)) {
        for (const QJsonObject& row : *rows) {
            CapWatchItem item;
            item.symbolCode = requiredText(row, QStringLiteral("symbol_code"), &err);
            item.symbolImg = symbolLogoUrl(apiBaseUrl, item.symbolCode);
            item.volume = requiredText(row, QStringLiteral("volume"), &err);
            item.price = requiredText(row, QStringLiteral("price"), &err);
            // The server spells this column so.
            item.totalTradedVolume = requiredText(row, QStringLiteral("total_traded_volme"), &err);
            item.feedType = requiredText(row, QStringLiteral("feed_type"), &err);
            out.items.append(item);
        }
    }
    // Called for its check alone: CapWatchResponse has no place for the time, but a bad value
    // still rejects the reply.
    requiredNumber(reply, QStringLiteral("execTime"), &err);
    // Missing and null codes pass, and an error found earlier is kept, not overwritten.
    if (const QJsonValue code = reply.value(QStringLiteral("errCode"));
        !code.isUndefined() && !code.isNull() && !code.isDouble() && err.isEmpty())
        err = QStringLiteral("errCode is not a number");
    out.msg = textOr(reply, QStringLiteral("msg"), QString(), &err);
    if (!err.isEmpty()) {
        if (error)
            *error = err;
        return std::nullopt;
    }
    return out;
}

CapWatchSets splitCapWatch(const CapWatchResponse& response) {
    CapWatchSets sets;
    for (const CapWatchItem& item : response.items) {
        const QString code = item.symbolCode.trimmed().toUpper();
        // Any other feed type lands in neither set.
        if (item.feedType == u"U")
            sets.upperCapped.insert(code);
        else if (item.feedType == u"L")
            sets.lowerLocked.insert(code);
    }
    return sets;
}

void CapLockTable::setRates(CapLockRSEntity rates) {
    m_rates = std::make_shared<const CapLockRSEntity>(std::move(rates));
    ++m_generation;
}

UpperLowerEntity CapLockTable::findSymbolInfoByMarket(const QString& market,
                                                      const QString& symbol) const {
    // Covers the time before the first setRates too, as the default table has success false.
    if (!m_rates->success)
        return {};
    // The index is built on the first lookup after a change. The generation starts at 1 and the
    // cache at 0; one setRates makes it 2, the next lookup rebuilds and stores 2, and later ones
    // go straight to the hash.
    if (m_cacheGeneration != m_generation) {
        m_byKey.clear();
        for (const UpperLowerEntity& e : m_rates->data)
            m_byKey.insert(e.marketCode + u'_' + e.symbolCode, e); // a later row replaces
        m_cacheGeneration = m_generation;
    }
    return m_byKey.value(market + u'_' + symbol);
}

} // namespace app::watch
