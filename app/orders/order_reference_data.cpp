/*
 * Answers symbol questions from the reference tables of the current session. Each lookup asks the
 * `Source` callback anew and keeps the returned pointer only for that call, so nothing here goes
 * stale when the session changes. Without a callback or tables, lookups answer false, an empty
 * text or an empty band. The watch-list part is separate: it takes keys of the form market,
 * underscore, symbol, and needs no tables.
 */
#include "app/orders/order_reference_data.h"

#include "app/watch/reference_data.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace app::orders {

OrderReferenceData::OrderReferenceData(Source source)
    : m_source(std::move(source)) {}

bool OrderReferenceData::isLoaded() const {
    // The local shared pointer keeps the tables alive until the call returns, even if the session
    // drops them meanwhile.
    const auto data = m_source ? m_source() : nullptr;
    return data && data->master().isLoaded();
}

bool OrderReferenceData::isListedSymbol(const QString& symbol) const {
    const auto data = m_source ? m_source() : nullptr;
    // The symbol is looked up as given; the other lookups trim and upper-case it first.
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
    // Upper limit first, then lower.
    return {e.uval, e.lval, e.marketCode};
}

std::optional<std::pair<QString, QString>> OrderReferenceData::firstWatchlistSymbol() const {
    // The master list's first row is no stand-in: a ticket would subscribe to a symbol the user
    // never chose.
    return m_firstWatch ? m_firstWatch() : std::nullopt;
}

std::optional<std::pair<QString, QString>>
OrderReferenceData::firstSymbolOfFirstList(const QList<QStringList>& listKeys) {
    if (listKeys.isEmpty())
        return std::nullopt;
    for (QString key : listKeys.first()) {
        // The brackets make a quoted key a parsable array: "REG_ABC" with its quotes becomes one
        // string element and loses them. Without quotes the parse fails and the key stays as it
        // is.
        const QJsonDocument doc = QJsonDocument::fromJson("[" + key.toUtf8() + "]");
        if (doc.isArray() && doc.array().size() == 1 && doc.array().at(0).isString())
            key = doc.array().at(0).toString();
        const qsizetype cut = key.indexOf(u'_');
        // REG_ABC has its cut at 3 and gives (REG, ABC); _ABC (cut 0) and REG_ (cut at the last
        // character) are passed over. Only the first underscore splits, so REG_A_B gives A_B as
        // the symbol.
        if (cut >= 1 && cut < key.size() - 1)
            return std::make_pair(key.left(cut), key.mid(cut + 1));
    }
    return std::nullopt;
}

} // namespace app::orders
