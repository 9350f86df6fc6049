#pragma once

#include "app/connections/socket_messages.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace app::portfolio {

// The Feed Server as the position screens use it: send one text when the socket service exists.
class FeedSender {
public:
    virtual ~FeedSender() = default;
    // False when nothing was sent (no socket service).
    virtual bool sendFeed(const QString& text) = 0;
    // The list's subscription ("subMf" with the list id), replacing what the list held before.
    virtual void subscribeList(const QString& listId, const QStringList& keys) {
        sendFeed(connections::socket_messages::subscribeKeysFeed(keys, listId));
    }
    // The list closes: `unused` are its keys that no other list uses (the caller worked them out
    // with symbolsUsedByOtherLists); an implementation that knows the other lists itself may
    // apply the same rule again.
    virtual void releaseList(const QString& listId, const QStringList& unused) {
        Q_UNUSED(listId);
        if (!unused.isEmpty())
            sendFeed(connections::socket_messages::unsubscribeMarketFeed(unused));
    }
    // Symbols that the other feed lists (watch list, top 30, order windows) still show, so that
    // closing the position panel keeps their subscriptions.
    virtual QSet<QString> symbolsUsedByOtherLists(const QString& listId) const {
        Q_UNUSED(listId);
        return {};
    }
};

// What the symbol master tells the position screens.
class SymbolDirectory {
public:
    virtual ~SymbolDirectory() = default;
    // True when the master list is loaded and lists the symbol in market "FUT".
    virtual bool isFutureSymbol(const QString& symbol) const = 0;
    virtual QString shariaStatus(const QString& market, const QString& symbol) const = 0;
    // True when the master list is loaded and lists the symbol in any market.
    virtual bool isKnownSymbol(const QString& symbol) const = 0;
    // Symbol code to sector name ("" for a code outside the sector table); none by default.
    virtual QHash<QString, QString> sectorBySymbol() const { return {}; }
    // Every symbol code of the master list in its order (a code of two markets twice); none by
    // default.
    virtual QStringList symbolCodes() const { return {}; }
};

} // namespace app::portfolio
