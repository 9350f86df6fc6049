#pragma once

#include "app/watch/symbol_master.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

namespace app::watch {

// The day's upper cap and lower lock of one symbol.
struct UpperLowerEntity {
    QString marketCode;
    QString symbolCode;
    QString uval; // upper cap: price of a market buy, top of the band
    QString lval; // lower lock: price of a market sell, bottom of the band
    bool operator==(const UpperLowerEntity&) const = default;
};

struct CapLockRSEntity {
    bool success = false;
    QList<UpperLowerEntity> data;
    double execTime = 0.0;
    QString msg;
    int errCode = 0;
};

// "/exchange/cap-lock-rs". nullopt (with the reason) when execTime is not a number or a row lacks
// a text symbol_code, uval or lval.
std::optional<CapLockRSEntity> capLockRatesFromResponse(const QJsonObject& reply,
                                                        const MarketTypeList& marketTypes,
                                                        QString* error);

struct CapWatchItem {
    QString symbolCode;
    QString symbolImg;
    QString volume;
    QString price;
    QString totalTradedVolume;
    QString feedType; // "U" at the upper cap, "L" at the lower lock
};

struct CapWatchResponse {
    bool success = false;
    QList<CapWatchItem> items;
    QString msg;
};

// "/exchange/feed-by-watch-type?feedType=C". nullopt when a row misses one of its text columns.
std::optional<CapWatchResponse>
capWatchItemsFromResponse(const QJsonObject& reply, const QString& apiBaseUrl, QString* error);

// The two symbol sets of the Capwatch tab: codes trimmed and in upper case.
struct CapWatchSets {
    QSet<QString> upperCapped;
    QSet<QString> lowerLocked;
};
CapWatchSets splitCapWatch(const CapWatchResponse& response);

// The day's table with its lookup; replaced whole by each successful load.
class CapLockTable {
public:
    void setRates(CapLockRSEntity rates);
    const CapLockRSEntity& rates() const { return *m_rates; }
    // The entity of market and symbol, or one of four empty texts when none is known.
    UpperLowerEntity findSymbolInfoByMarket(const QString& market, const QString& symbol) const;

private:
    std::shared_ptr<const CapLockRSEntity> m_rates = std::make_shared<CapLockRSEntity>();
    // Counts the tables set; the lookup is rebuilt when it moves (an address would not do: a new
    // table may be placed where a freed one was). 0: never built.
    quint64 m_generation = 1;
    mutable quint64 m_cacheGeneration = 0;
    mutable QHash<QString, UpperLowerEntity> m_byKey;
};

} // namespace app::watch
