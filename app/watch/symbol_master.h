#pragma once

#include "app/watch/watch_log.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace app::watch {

struct MarketTypeEntity {
    QString marketType; // the value that symbol and price rows carry ("01")
    QString marketCode; // the code shown and keyed by ("REG")
};

struct MarketTypeList {
    bool success = false;
    QList<MarketTypeEntity> marketTypes;
    QString msg;
};

struct SymbolEntity {
    QString market;
    QString symbolCode;
    QString symbolName;
    QString symbolImg;
    QString sectorCode;
    QString sectorName;
    QString cotStatus;
    QString securityStatus;
    QString shariaStatus;
    bool isEmpty() const { return symbolCode.isEmpty() && market.isEmpty(); }
    bool operator==(const SymbolEntity&) const = default;
};

struct SectorEntity {
    QString sectorCode;
    QString sectorName;
};

struct SymbolListEntity {
    bool success = false;
    QList<SymbolEntity> symbols;
    QList<SectorEntity> sectors;
    QString msg;
};

// Raw market values already reported as unknown; one set per application instance so that each
// value is logged once however often the list is reloaded.
using UnknownMarketSet = QSet<QString>;

// Parsers of "/exchange/market-types" and "/exchange/item-list". A reply that breaks the format
// gives nullopt and the reason in *error; missing tables are not failures (empty lists).
std::optional<MarketTypeList> marketTypesFromResponse(const QJsonObject& reply, QString* error);
std::optional<SymbolListEntity> symbolListFromResponse(const QJsonObject& reply,
                                                       const MarketTypeList& marketTypes,
                                                       const QString& apiBaseUrl,
                                                       UnknownMarketSet& unknownMarkets,
                                                       const WatchLogFn& log, QString* error);

// The market code of a raw "market_code" value through the market types (first row wins), or the
// raw value as text when no market type matches.
QString marketCodeOf(const QJsonValue& raw, const MarketTypeList& marketTypes);

// The symbol master list with its lookups. Held by the desktop session; a new load replaces the
// list whole and the lookup cache follows at the next lookup.
class SymbolMaster {
public:
    void setMarketTypes(MarketTypeList types) { m_marketTypes = std::move(types); }
    const MarketTypeList& marketTypes() const { return m_marketTypes; }
    void setSymbolList(SymbolListEntity list);
    const SymbolListEntity& symbolList() const { return *m_list; }
    bool isLoaded() const { return m_list->success; }
    // A change of one symbol's COT status from the message server: every row with exactly this
    // code takes it, so any market's order form reads the new value. False when none has it.
    bool setCotStatus(const QString& symbolCode, const QString& cotStatus);
    // Counts the lists set so far; caches over symbolList() compare it, not the list's address,
    // which a later list may take over once the old one is freed.
    quint64 generation() const { return m_generation; }

    // The symbol of this market, or an empty entity when the list is not loaded or has no such row.
    SymbolEntity findSymbolByMarket(const QString& market, const QString& symbol) const;
    // "REG" when the symbol is listed there, else the first market listing it, else "REG".
    QString preferredMarketOfSymbol(const QString& symbol) const;
    // The entity whose code (upper case) equals `symbol` in the wanted market, else in "REG",
    // else the first with that code; nullopt when none has the code.
    std::optional<SymbolEntity> resolveSymbolEntity(const QString& symbol,
                                                    const QString& wantedMarket = "REG") const;
    // The markets that list this symbol, in list order.
    QStringList marketsOfSymbol(const QString& symbol) const;
    QStringList sectorLabels() const;
    QString sectorCodeOf(const QString& name) const;

    UnknownMarketSet& unknownMarkets() { return m_unknownMarkets; }

private:
    void ensureCache() const;
    MarketTypeList m_marketTypes;
    std::shared_ptr<const SymbolListEntity> m_list = std::make_shared<SymbolListEntity>();
    quint64 m_generation = 1; // the empty list
    UnknownMarketSet m_unknownMarkets;
    // market -> symbol -> row index, rebuilt when a new list is set; 0: never built.
    mutable quint64 m_cacheGeneration = 0;
    mutable QHash<QString, QHash<QString, qsizetype>> m_byMarket;
    mutable QHash<QString, QList<qsizetype>> m_byUpperCode;
};

} // namespace app::watch
