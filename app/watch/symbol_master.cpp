/*
 * Parses the market type and symbol list replies and answers lookups over the resulting master
 * list. Market types have to be parsed first, since symbol rows are translated through them. The
 * list is held as an immutable shared object: a change puts a new object in its place and raises
 * the generation number. Lookups by market or by upper-case code go through an index that is
 * rebuilt when its generation falls behind, while the others scan the list in order.
 */
#include "app/watch/symbol_master.h"

#include "app/watch/reply_table.h"

namespace app::watch {

namespace {

// One lookup table of a reply: key column text -> value column text, first row of a key wins.
QHash<QString, QString> tableMap(const QJsonValue& table, const QString& keyColumn,
                                 const QString& valueColumn) {
    QHash<QString, QString> out;
    if (!table.isObject())
        return out;
    const auto rows = zipReplyTable(table.toObject());
    if (!rows)
        return out;
    for (const QJsonObject& row : *rows) {
        // Without this check, rows lacking the key column would all be filed under an empty key.
        if (!row.contains(keyColumn))
            continue;
        const QString key = valueText(row.value(keyColumn));
        if (!out.contains(key))
            out.insert(key, valueText(row.value(valueColumn)));
    }
    return out;
}

} // namespace

QString marketCodeOf(const QJsonValue& raw, const MarketTypeList& marketTypes) {
    // Only texts are looked up: "01" can match a market type, while the number 1 goes straight to
    // its printed form "1".
    if (raw.isString()) {
        const QString t = raw.toString();
        for (const MarketTypeEntity& m : marketTypes.marketTypes) {
            if (m.marketType == t)
                return m.marketCode;
        }
    }
    return valueText(raw);
}

std::optional<MarketTypeList> marketTypesFromResponse(const QJsonObject& reply, QString* error) {
    QString err;
    MarketTypeList out;
    // Reading goes on after a bad member, with defaults in its place; the collected error is
    // tested once at the end.
    out.success = requiredBool(reply, QStringLiteral("success"), &err);
    // A reply without a table still parses, with an empty list.
    if (const auto rows = zipReplyTable(reply)) {
        for (const QJsonObject& row : *rows) {
            MarketTypeEntity m;
            m.marketType = requiredText(row, QStringLiteral("market_type"), &err);
            m.marketCode = requiredText(row, QStringLiteral("market_code"), &err);
            out.marketTypes.append(m);
        }
    }
    out.msg = textOr(reply, QStringLiteral("msg"), QString(), &err);
    if (!err.isEmpty()) {
        if (error)
            *error = err;
        return std::nullopt;
    }
    return out;
}

std::optional<SymbolListEntity> symbolListFromResponse(const QJsonObject& reply,
                                                       const MarketTypeList& marketTypes,
                                                       const QString& apiBaseUrl,
                                                       UnknownMarketSet& unknownMarkets,
                                                       const WatchLogFn& log, QString* error) {
    QString err;
    SymbolListEntity out;
    out.success = requiredBool(reply, QStringLiteral("success"), &err);

    // The first row of a type wins, as in marketCodeOf, so both translate a value alike. The hash
    // spares a scan of the market types for each symbol row.
    QHash<QString, QString> marketOfType;
    for (const MarketTypeEntity& m : marketTypes.marketTypes) {
        if (!marketOfType.contains(m.marketType))
            marketOfType.insert(m.marketType, m.marketCode);
    }
    const auto names = tableMap(reply.value(QStringLiteral("itemInfo")),
                                QStringLiteral("symbol_code"), QStringLiteral("symbol_name"));
    const auto sectorNames = tableMap(reply.value(QStringLiteral("sectorInfo")),
                                      QStringLiteral("sector_code"), QStringLiteral("sector_name"));

    const QJsonValue symbolInfo = reply.value(QStringLiteral("symbolInfo"));
    if (symbolInfo.isObject()) {
        if (const auto rows = zipReplyTable(symbolInfo.toObject())) {
            out.symbols.reserve(rows->size());
            for (const QJsonObject& row : *rows) {
                SymbolEntity s;
                const QJsonValue raw = row.value(QStringLiteral("market_code"));
                s.symbolCode = requiredText(row, QStringLiteral("symbol_code"), &err);
                // With a type "01" of code "REG", a raw "01" becomes "REG". A raw "07" without a
                // type stays "07", and the symbol is listed under that market.
                if (raw.isString() && marketOfType.contains(raw.toString())) {
                    s.market = marketOfType.value(raw.toString());
                } else {
                    s.market = valueText(raw);
                    // The set belongs to the caller and outlives this call, so a reload does not
                    // log the value again. It keeps the value even when the reply is refused
                    // further down.
                    if (!unknownMarkets.contains(s.market)) {
                        unknownMarkets.insert(s.market);
                        if (log)
                            log(QStringLiteral("SymbolList: unknown market type \"%1\" (first seen "
                                               "on %2) — not in market-types")
                                    .arg(s.market, s.symbolCode));
                    }
                }
                // Names are keyed by base code, so "ABC-X" takes the name of "ABC". The logo
                // follows the same rule. A base without a name row leaves the name empty.
                const QString base = baseSymbolOf(s.symbolCode);
                s.symbolName = names.value(base);
                s.symbolImg = symbolLogoUrl(apiBaseUrl, s.symbolCode);
                const QJsonValue sector = row.value(QStringLiteral("sector_code"));
                // The code is printed the same way as the keys of the sector map, so a numeric
                // code in a symbol row still finds its name.
                s.sectorCode =
                    sector.isNull() || sector.isUndefined() ? QString() : valueText(sector);
                s.sectorName = sectorNames.value(s.sectorCode);
                s.cotStatus = textOr(row, QStringLiteral("cot_status"), QStringLiteral("NO"), &err);
                s.securityStatus = textOr(row, QStringLiteral("security_status"), QString(), &err);
                s.shariaStatus =
                    textOr(row, QStringLiteral("sharia_comp_status"), QStringLiteral("N"), &err);
                out.symbols.append(s);
            }
        }
    }
    const QJsonValue sectorInfo = reply.value(QStringLiteral("sectorInfo"));
    if (sectorInfo.isObject()) {
        if (const auto rows = zipReplyTable(sectorInfo.toObject())) {
            for (const QJsonObject& row : *rows) {
                // Stricter than the sector map above: here code and name must both be texts, or
                // the whole reply is refused.
                out.sectors.append({requiredText(row, QStringLiteral("sector_code"), &err),
                                    requiredText(row, QStringLiteral("sector_name"), &err)});
            }
        }
    }
    // The value is not kept; the read only makes a reply without a numeric "execTime" fail.
    requiredNumber(reply, QStringLiteral("execTime"), &err);
    out.msg = textOr(reply, QStringLiteral("msg"), QString(), &err);
    // One bad row refuses the entire reply, so a caller never receives a partly read list.
    if (!err.isEmpty()) {
        if (error)
            *error = err;
        return std::nullopt;
    }
    return out;
}

void SymbolMaster::setSymbolList(SymbolListEntity list) {
    m_list = std::make_shared<const SymbolListEntity>(std::move(list));
    // Each replacement of the list must raise the generation, or the row indexes in the cache
    // would be applied to a list they were not built from.
    ++m_generation;
}

bool SymbolMaster::setCotStatus(const QString& symbolCode, const QString& cotStatus) {
    if (!m_list->success || symbolCode.isEmpty())
        return false;
    // Readers may hold the current list: a changed copy replaces it, under a new generation.
    auto changed = std::make_shared<SymbolListEntity>(*m_list);
    // The copy is dropped when no row changes. The generation then stays as it is, and caches over
    // the list remain valid.
    bool any = false;
    for (SymbolEntity& s : changed->symbols) {
        if (s.symbolCode == symbolCode && s.cotStatus != cotStatus) {
            s.cotStatus = cotStatus;
            any = true;
        }
    }
    if (!any)
        return false;
    m_list = std::move(changed);
    ++m_generation;
    return true;
}

// Must run before either index is read. Both hold row positions, which have meaning only for the
// list of the same generation. The generation starts at 1 and the cache at 0, so the first lookup
// always builds.
void SymbolMaster::ensureCache() const {
    if (m_cacheGeneration == m_generation)
        return;
    m_byMarket.clear();
    m_byUpperCode.clear();
    const auto& symbols = m_list->symbols;
    for (qsizetype i = 0; i < symbols.size(); ++i) {
        // The two indexes treat duplicates differently: a market and code listed twice resolves to
        // the later row here, while the upper-case index keeps both rows in list order.
        m_byMarket[symbols[i].market].insert(symbols[i].symbolCode, i); // later rows replace
        m_byUpperCode[symbols[i].symbolCode.toUpper()].append(i);
    }
    m_cacheGeneration = m_generation;
}

// Market and code must match in exact letter case, unlike resolveSymbolEntity, which ignores the
// case of the code. The result is a copy, so it outlives a replaced list.
SymbolEntity SymbolMaster::findSymbolByMarket(const QString& market, const QString& symbol) const {
    if (!m_list->success)
        return {};
    ensureCache();
    const auto m = m_byMarket.constFind(market);
    if (m == m_byMarket.constEnd())
        return {};
    const auto s = m->constFind(symbol);
    return s == m->constEnd() ? SymbolEntity{} : m_list->symbols[*s];
}

QString SymbolMaster::preferredMarketOfSymbol(const QString& symbol) const {
    const QString reg = QStringLiteral("REG");
    QString first;
    for (const SymbolEntity& s : m_list->symbols) {
        if (s.symbolCode != symbol)
            continue;
        // REG ends the scan at once, wherever it stands; another market is only remembered,
        // because a REG row may still follow.
        if (s.market == reg)
            return reg;
        if (first.isEmpty())
            first = s.market;
    }
    return first.isEmpty() ? reg : first;
}

std::optional<SymbolEntity> SymbolMaster::resolveSymbolEntity(const QString& symbol,
                                                              const QString& wantedMarket) const {
    ensureCache();
    const QList<qsizetype> rows = m_byUpperCode.value(symbol.trimmed().toUpper());
    if (rows.isEmpty())
        return std::nullopt;
    // The wanted market is tried over all rows before REG is. For a code listed in FUT and then
    // ODL, wanting "ODL" gives the ODL row; wanting "XYZ" finds neither that nor REG and falls
    // back to the FUT row.
    for (const QString& market : {wantedMarket, QStringLiteral("REG")}) {
        for (qsizetype i : rows) {
            if (m_list->symbols[i].market == market)
                return m_list->symbols[i];
        }
    }
    return m_list->symbols[rows.first()];
}

QStringList SymbolMaster::marketsOfSymbol(const QString& symbol) const {
    QStringList out;
    for (const SymbolEntity& s : m_list->symbols) {
        if (s.symbolCode == symbol && !out.contains(s.market))
            out.append(s.market);
    }
    return out;
}

QStringList SymbolMaster::sectorLabels() const {
    QStringList out;
    for (const SectorEntity& s : m_list->sectors)
        out.append(s.sectorName);
    return out;
}

QString SymbolMaster::sectorCodeOf(const QString& name) const {
    // A null name would count as contained in every sector name and so pick the first sector.
    if (name.isNull())
        return {};
    for (const SectorEntity& s : m_list->sectors) {
        if (s.sectorName == name)
            return s.sectorCode;
    }
    // Runs only after the exact pass has seen the whole list. Otherwise "OIL" could stop at an
    // earlier "OIL AND GAS" although a sector named just "OIL" follows.
    for (const SectorEntity& s : m_list->sectors) {
        if (s.sectorName.contains(name))
            return s.sectorCode;
    }
    return {};
}

} // namespace app::watch
