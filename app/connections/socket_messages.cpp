#include "app/connections/socket_messages.h"

#include "app/connections/symbol_key.h"
#include "app/core/json/ordered_json_writer.h"

namespace app::connections::socket_messages {

using core::OrderedJsonWriter;

namespace {
constexpr unsigned kBefore = OrderedJsonWriter::BlankBefore;
constexpr unsigned kAfter = OrderedJsonWriter::BlankAfterColon;

// {"a":A,"m":M  (the caller adds the rest and closes)
OrderedJsonWriter& envelope(OrderedJsonWriter& w, const QString& action, const QString& mode) {
    return w.object().member(QStringLiteral("a"), action).member(QStringLiteral("m"), mode);
}

void writeKeys(OrderedJsonWriter& w, const QStringList& bareKeys) {
    w.array(QStringLiteral(", "));
    for (const QString& k : bareKeys)
        w.string(k);
    w.end();
}

// {"a":A,"m":M, "d":[keys]}  with an optional , "id":ID
QString keyListMessage(const QString& action, const QString& mode, const QStringList& keys,
                       const QString& listId = QString()) {
    OrderedJsonWriter w;
    envelope(w, action, mode).key(QStringLiteral("d"), kBefore);
    writeKeys(w, symbol_key::acceptedKeys(keys));
    if (!listId.isEmpty())
        w.member(QStringLiteral("id"), listId, kBefore);
    w.end();
    return w.text();
}

// {"a":A,"m":M, "d":["key"]}, or nothing for an unacceptable key.
QString oneKeyMessage(const QString& action, const QString& mode, const QString& key) {
    const QString bare = symbol_key::fromStored(key);
    if (bare.isEmpty())
        return {};
    return keyListMessage(action, mode, {bare});
}

QString emptyListMessage(const QString& action) {
    OrderedJsonWriter w;
    envelope(w, action, QStringLiteral("d")).key(QStringLiteral("d"), kBefore).array().end().end();
    return w.text();
}

// {"a":"feedByType","m":"g","d":{"type":T,"val":V},"id":"wl"}
QString desktopByType(const QString& type, const QString& value) {
    OrderedJsonWriter w;
    envelope(w, QStringLiteral("feedByType"), QStringLiteral("g")).key(QStringLiteral("d"));
    w.object().member(QStringLiteral("type"), type).member(QStringLiteral("val"), value).end();
    w.member(QStringLiteral("id"), QString::fromLatin1(kWatchListId)).end();
    return w.text();
}

// {"a":"feedByType","m":"g","d":{"type":T,"feed":"mf2","val":V,"id":"customId"}}
QString pageSetByType(const QString& type, const QString& value) {
    OrderedJsonWriter w;
    envelope(w, QStringLiteral("feedByType"), QStringLiteral("g")).key(QStringLiteral("d"));
    w.object()
        .member(QStringLiteral("type"), type)
        .member(QStringLiteral("feed"), QStringLiteral("mf2"));
    w.member(QStringLiteral("val"), value)
        .member(QStringLiteral("id"), QString::fromLatin1(kPageSetListId))
        .end()
        .end();
    return w.text();
}
} // namespace

QString authStatus(const QString& token) {
    OrderedJsonWriter w;
    envelope(w, QStringLiteral("authStatus"), QStringLiteral("u")).key(QStringLiteral("d"));
    w.object().member(QStringLiteral("token"), token, kAfter).end().end();
    return w.text();
}

QString marketStatus() {
    OrderedJsonWriter w;
    envelope(w, QStringLiteral("mktStatus"), QStringLiteral("g")).end();
    return w.text();
}

QString heartbeatReply() {
    OrderedJsonWriter w;
    w.object()
        .member(QStringLiteral("a"), QStringLiteral("hb"))
        .member(QStringLiteral("m"), QStringLiteral("c"), kBefore)
        .end();
    return w.text();
}

QString keyListText(const QStringList& keys) {
    OrderedJsonWriter w;
    writeKeys(w, symbol_key::acceptedKeys(keys));
    return w.text();
}

QString subscribeMarketFeedPlain(const QStringList& keys) {
    return keyListMessage(QStringLiteral("subMf"), QStringLiteral("c"), keys);
}

QString subscribeMarketFeed(const QStringList& keys) {
    return subscribeKeysFeed(keys, QString::fromLatin1(kWatchListId));
}

QString subscribeKeysFeed(const QStringList& keys, const QString& listId) {
    return keyListMessage(QStringLiteral("subMf"), QStringLiteral("c"), keys, listId);
}

QString unsubscribeMarketFeed(const QStringList& keys) {
    return keyListMessage(QStringLiteral("unSubMf"), QStringLiteral("d"), keys);
}

QString subscribeMarketFeed2(const QStringList& keys) {
    return keyListMessage(QStringLiteral("subMf2"), QStringLiteral("c"), keys);
}

QString unsubscribeMarketFeed2(const QStringList& keys) {
    return keyListMessage(QStringLiteral("unSubMf2"), QStringLiteral("d"), keys);
}

QString subscribeMarketByOrder(const QString& key) {
    return oneKeyMessage(QStringLiteral("subMo"), QStringLiteral("c"), key);
}

QString subscribeMarketByPrice(const QString& key) {
    return oneKeyMessage(QStringLiteral("subMp"), QStringLiteral("c"), key);
}

QString unsubscribeMarketByOrder(const QString& key) {
    return oneKeyMessage(QStringLiteral("unSubMo"), QStringLiteral("d"), key);
}

QString unsubscribeMarketByPrice(const QString& key) {
    return oneKeyMessage(QStringLiteral("unSubMp"), QStringLiteral("d"), key);
}

QString unsubscribeAllMarketFeed() {
    return emptyListMessage(QStringLiteral("unSubMf"));
}
QString unsubscribeAllMarketFeed2() {
    return emptyListMessage(QStringLiteral("unSubMf2"));
}
QString unsubscribeAllMarketByOrder() {
    return emptyListMessage(QStringLiteral("unSubMo"));
}
QString unsubscribeAllMarketByPrice() {
    return emptyListMessage(QStringLiteral("unSubMp"));
}

QStringList unsubscribeAll() {
    return {unsubscribeAllMarketFeed(), unsubscribeAllMarketFeed2(), unsubscribeAllMarketByOrder(),
            unsubscribeAllMarketByPrice()};
}

QString sectorFeedRequest(const QString& sectorCode) {
    return desktopByType(QStringLiteral("sector"), sectorCode);
}

QString indexFeedRequest(const QString& indexCode) {
    return desktopByType(QStringLiteral("index"), indexCode);
}

QString marketFeedRequest(const QString& marketCode) {
    OrderedJsonWriter w;
    envelope(w, QStringLiteral("feedByMkt"), QStringLiteral("g")).key(QStringLiteral("d"));
    w.object().member(QStringLiteral("mkt"), marketCode).end();
    w.member(QStringLiteral("id"), QString::fromLatin1(kWatchListId)).end();
    return w.text();
}

QString shariahFeedRequest() {
    return indexFeedRequest(QStringLiteral("KMIALLSHR"));
}
QString futuresFeedRequest() {
    return marketFeedRequest(QStringLiteral("FUT"));
}
QString etfFeedRequest() {
    return sectorFeedRequest(QStringLiteral("837"));
}
QString bondsFeedRequest() {
    return marketFeedRequest(QStringLiteral("BNB"));
}

QString pageSetIndexFeed(const QString& indexCode) {
    return pageSetByType(QStringLiteral("index"), indexCode);
}

QString pageSetSectorFeed(const QString& sectorCode) {
    return pageSetByType(QStringLiteral("sector"), sectorCode);
}

QString pageSetMarketFeed(const QString& marketCode) {
    OrderedJsonWriter w;
    envelope(w, QStringLiteral("feedByMkt"), QStringLiteral("g")).key(QStringLiteral("d"));
    w.object()
        .member(QStringLiteral("mkt"), marketCode)
        .member(QStringLiteral("feed"), QStringLiteral("mf2"))
        .end()
        .end();
    return w.text();
}

QString topMovers(const QString& type, int limit) {
    OrderedJsonWriter w;
    envelope(w, QStringLiteral("topMovers"), QStringLiteral("g")).key(QStringLiteral("d"), kBefore);
    w.object().member(QStringLiteral("type"), type, kAfter);
    w.memberNumber(QStringLiteral("limit"), limit, kBefore | kAfter).end();
    w.member(QStringLiteral("id"), QString::fromLatin1(kTopThirtyId)).end();
    return w.text();
}

QString pageSetTopMovers(const QString& type, int limit) {
    OrderedJsonWriter w;
    envelope(w, QStringLiteral("topMovers"), QStringLiteral("g")).key(QStringLiteral("d"), kBefore);
    w.object().member(QStringLiteral("type"), type, kAfter);
    w.memberNumber(QStringLiteral("limit"), limit, kBefore | kAfter);
    w.member(QStringLiteral("feed"), QStringLiteral("mf2"), kBefore | kAfter).end().end();
    return w.text();
}

QString candles(const QString& symbol, const QString& interval) {
    OrderedJsonWriter w;
    envelope(w, QStringLiteral("candles"), QStringLiteral("g")).key(QStringLiteral("d"), kBefore);
    w.object()
        .member(QStringLiteral("symbol"), symbol)
        .member(QStringLiteral("interval"), interval)
        .end()
        .end();
    return w.text();
}

} // namespace app::connections::socket_messages
