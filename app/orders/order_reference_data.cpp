#include "app/orders/order_reference_data.h"

#include <QPointer>

namespace app::orders {

OrderReferenceData::OrderReferenceData(watch::WatchApi& api, watch::WatchEndpoints endpoints,
                                       watch::WatchLogFn log, QObject* parent)
    : QObject(parent)
    , m_log(std::move(log))
    , m_loader(api, *this, std::move(endpoints), m_master, m_capLock, m_log) {}

QCoro::Task<> OrderReferenceData::load() {
    QPointer<OrderReferenceData> self(this);
    co_await m_loader.loadAll();
    if (self)
        Q_EMIT self->loaded();
}

void OrderReferenceData::showToast(const QString& text) {
    // The market watch reports load failures to the user; here they only reach the log.
    if (m_log)
        m_log(QStringLiteral("DOrder reference ") + text);
}

bool OrderReferenceData::isListedSymbol(const QString& symbol) const {
    return m_master.isLoaded() && m_master.resolveSymbolEntity(symbol).has_value();
}

bool OrderReferenceData::isFutureSymbol(const QString& symbol) const {
    return m_master.isLoaded() &&
           m_master.marketsOfSymbol(symbol.trimmed().toUpper()).contains(QStringLiteral("FUT"));
}

QString OrderReferenceData::cotStatus(const QString& market, const QString& symbol) const {
    return m_master.findSymbolByMarket(market, symbol.trimmed().toUpper()).cotStatus;
}

SymbolDirectory::PriceBand OrderReferenceData::priceBand(const QString& market,
                                                         const QString& symbol) const {
    const watch::UpperLowerEntity e =
        m_capLock.findSymbolInfoByMarket(market, symbol.trimmed().toUpper());
    return {e.uval, e.lval};
}

std::optional<std::pair<QString, QString>> OrderReferenceData::firstWatchlistSymbol() const {
    if (m_firstWatch) {
        if (auto first = m_firstWatch())
            return first;
    }
    const auto& symbols = m_master.symbolList().symbols;
    if (symbols.isEmpty())
        return std::nullopt;
    return std::make_pair(symbols.first().market, symbols.first().symbolCode);
}

} // namespace app::orders
