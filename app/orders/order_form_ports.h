#pragma once

#include "app/orders/buying_power.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace app::orders {

// What the desktop order form needs of the symbol master list and the day's price bands. The
// watch-list side implements it; tests fake it.
class SymbolDirectory {
public:
    struct PriceBand {
        QString upper;  // upper cap, as stored
        QString lower;  // lower lock, as stored
        QString market; // the entry's market code; empty when it has none
    };
    virtual ~SymbolDirectory() = default;
    virtual bool isListedSymbol(const QString& symbol) const = 0;
    virtual bool isFutureSymbol(const QString& symbol) const = 0;
    // "MTS", "BOTH", ... of the symbol's master row; empty when unknown.
    virtual QString cotStatus(const QString& market, const QString& symbol) const = 0;
    // Empty texts when the symbol has no band for the day.
    virtual PriceBand priceBand(const QString& market, const QString& symbol) const = 0;
    // (market, symbol) of the first watch-list entry, else of the first master row.
    virtual std::optional<std::pair<QString, QString>> firstWatchlistSymbol() const = 0;
};

// The feed socket as the form sees it: subscriptions of the form's symbol. Absent (null) while
// no live connection exists.
class OrderFeed {
public:
    virtual ~OrderFeed() = default;
    virtual void sendFeedText(const QString& text) = 0;
    // The ticket's one symbol under its list id ("buy", "ssell"). By default the plain
    // subscription texts go out; the live feed keeps a released key that another screen still
    // shows.
    virtual void subscribeTicketKey(const QString& listId, const QString& key);
    virtual void releaseTicketKey(const QString& listId, const QString& key);
};

// "/client/power" for one symbol and account. Each request carries an id; the reply names it, so
// that a reply for a symbol or account the form no longer shows can be dropped.
class BuyingPowerSource {
public:
    struct Request {
        quint64 id = 0;
        QString symbol;
        QString account;
    };
    // The parsed reply, or an error text.
    using Done =
        std::function<void(const Request& request, const std::optional<BuyingPowerEntity>& reply,
                           const QString& error)>;
    virtual ~BuyingPowerSource() = default;
    virtual bool isNetworkAvailable() const = 0;
    virtual void fetchBuyingPower(const Request& request, Done done) = 0;
    // "/client/list": the user's account codes, or an error text.
    virtual void fetchAccountCodes(
        std::function<void(const std::optional<QStringList>& codes, const QString& error)>
            done) = 0;
};

} // namespace app::orders
