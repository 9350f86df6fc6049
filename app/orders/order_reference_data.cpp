#include "app/orders/order_reference_data.h"

#include "app/watch/reference_data.h"

namespace app::orders {

OrderReferenceData::OrderReferenceData(Source source)
    : m_source(std::move(source)) {}

bool OrderReferenceData::isLoaded() const {
    const auto data = m_source ? m_source() : nullptr;
    return data && data->master().isLoaded();
}

bool OrderReferenceData::isListedSymbol(const QString& symbol) const {
    const auto data = m_source ? m_source() : nullptr;
    return data && data->master().isLoaded() &&
           data->master().resolveSymbolEntity(symbol).has_value();
}

bool OrderReferenceData::isFutureSymbol(const QString& symbol) const {
    const auto data = m_source ? m_source() : nullptr;
    return data && data->master().isLoaded() &&
           data->master()
               .marketsOfSymbol(symbol.trimmed().toUpper())
               .contains(QStringLiteral("FUT"));
}

QString OrderReferenceData::cotStatus(const QString& market, const QString& symbol) const {
    const auto data = m_source ? m_source() : nullptr;
    return data ? data->master().findSymbolByMarket(market, symbol.trimmed().toUpper()).cotStatus
                : QString();
}

SymbolDirectory::PriceBand OrderReferenceData::priceBand(const QString& market,
                                                         const QString& symbol) const {
    const auto data = m_source ? m_source() : nullptr;
    if (!data)
        return {};
    const watch::UpperLowerEntity e =
        data->capLock().findSymbolInfoByMarket(market, symbol.trimmed().toUpper());
    return {e.uval, e.lval};
}

std::optional<std::pair<QString, QString>> OrderReferenceData::firstWatchlistSymbol() const {
    if (m_firstWatch) {
        if (auto first = m_firstWatch())
            return first;
    }
    const auto data = m_source ? m_source() : nullptr;
    if (!data || data->master().symbolList().symbols.isEmpty())
        return std::nullopt;
    const auto& first = data->master().symbolList().symbols.first();
    return std::make_pair(first.market, first.symbolCode);
}

} // namespace app::orders
