/*
 * Pushes market data to socket clients and handles their subscription messages. A message turns
 * symbol keys, an index, a sector, a market or a ranking into symbol positions, records them in
 * the client's sets and is answered with the current rows. From then on each quoteChanged signal
 * of the simulator sends that symbol's new state to the clients whose sets hold it. Index rows and
 * market breadth need no subscription: two timers broadcast them, and a client gets both once on
 * signing in.
 */
#include "sandbox/feed_server.h"

#include "sandbox/market_simulator.h"

#include <QJsonArray>

namespace sandbox {

namespace {

// Limit in bytes on a client's unsent output, 4 MiB; onTrade passes over a client above it.
constexpr qint64 kMaxBacklog = 4 * 1024 * 1024;

// Returns a piece of JSON to splice in after another member, hence the leading comma: "q1" gives
// ,"id":"q1". The id is echoed up to 64 characters; a missing or non-string id adds nothing.
QString idSuffix(const QJsonValue& id) {
    return id.isString() ? QStringLiteral(",\"id\":") + jsonString(id.toString().left(64))
                         : QString();
}

} // namespace

FeedServer::FeedServer(MarketSimulator& market, SessionStore& sessions, RequestLog& log,
                       QObject* parent)
    : SocketServer(QStringLiteral("feed"), sessions, log, parent)
    , market_(market) {
    connect(&market_, &MarketSimulator::quoteChanged, this, &FeedServer::onTrade);
    indexTimer_.setInterval(2000);
    connect(&indexTimer_, &QTimer::timeout, this, [this]() { sendIndices(nullptr); });
    indexTimer_.start();
    summaryTimer_.setInterval(5000);
    connect(&summaryTimer_, &QTimer::timeout, this, [this]() {
        broadcast(frameOf(QStringLiteral("mktSummary"), market_.marketSummaryJson()));
    });
    summaryTimer_.start();
}

// Gives a new client the market state at once; it would otherwise wait up to 5 seconds for breadth
// and 2 for index rows. The payloads are ready JSON text, which is why the "1" carries its own
// quotes.
void FeedServer::onAuthenticated(SocketClient& client) {
    send(client, frameOf(QStringLiteral("hf"), QStringLiteral("\"1\"")));
    send(client, frameOf(QStringLiteral("mktSummary"), market_.marketSummaryJson()));
    sendIndices(&client);
}

void FeedServer::sendIndices(SocketClient* only) {
    for (int i = 0; i < market_.indices().size(); ++i) {
        const QString frame = frameOf(QStringLiteral("es"), jsonString(market_.indexText(i)));
        if (only)
            send(*only, frame);
        else
            broadcast(frame);
    }
}

void FeedServer::onTrade(int symbol) {
    // Each frame is built on first need and then shared: with 50 subscribers to a symbol the tick
    // is rendered once, and with none not at all. An empty string marks a frame not built yet.
    QString tick, shortRow, byPrice, byOrder;
    for (SocketClient* c : clients()) {
        // A client that cannot keep up skips ticks rather than growing the server's memory:
        // every tick carries the symbol's whole state, so the next one it gets is complete.
        if (c->socket->bytesToWrite() > kMaxBacklog)
            continue;
        if (c->quotes.contains(symbol)) {
            if (tick.isEmpty())
                tick = frameOf(QStringLiteral("mf"), market_.tickListJson(symbol));
            send(*c, tick);
        }
        if (c->shortQuotes.contains(symbol)) {
            if (shortRow.isEmpty())
                shortRow = frameOf(QStringLiteral("mf2"), market_.shortRowJson(symbol));
            send(*c, shortRow);
        }
        if (c->byPrice.contains(symbol)) {
            if (byPrice.isEmpty())
                byPrice = frameOf(QStringLiteral("mp"), market_.depthJson(symbol, false));
            send(*c, byPrice);
        }
        if (c->byOrder.contains(symbol)) {
            if (byOrder.isEmpty())
                byOrder = frameOf(QStringLiteral("mo"), market_.depthJson(symbol, true));
            send(*c, byOrder);
        }
    }
}

QList<int> FeedServer::keysToSymbols(const QJsonValue& list, bool& ok) const {
    QList<int> out;
    // Anything but an array, more than 2000 entries, or a single entry that is not a string
    // refuses the whole list. Callers must read ok, as an empty result is also a valid answer.
    ok = list.isArray() && list.toArray().size() <= 2000;
    if (!ok)
        return out;
    for (const QJsonValue& v : list.toArray()) {
        if (!v.isString()) {
            ok = false;
            return {};
        }
        const int at = market_.indexOfKey(v.toString().trimmed());
        // Unknown keys are dropped without an error and a repeated key counts once, so the result
        // can be shorter than the list but keeps its order.
        if (at >= 0 && !out.contains(at))
            out.append(at);
    }
    return out;
}

// The frame is put together by hand because the id stands beside "d": two rows and the id q1 give
// {"t":"mmf","d":[row,row],"id":"q1"}. The rows are JSON text already, so they are joined
// unquoted.
void FeedServer::sendQuoteList(SocketClient& client, const QList<int>& symbols, bool shortRows,
                               const QJsonValue& id) {
    QStringList rows;
    for (int at : symbols)
        rows << (shortRows ? market_.shortRowJson(at) : market_.tickListJson(at));
    send(client, QStringLiteral("{\"t\":\"") +
                     (shortRows ? QStringLiteral("mmf2") : QStringLiteral("mmf")) +
                     QStringLiteral("\",\"d\":[") + rows.join(QLatin1Char(',')) + QLatin1Char(']') +
                     idSuffix(id) + QLatin1Char('}'));
}

QList<int> FeedServer::symbolsOfType(const QString& type, const QString& value) const {
    QList<int> out;
    if (type == QLatin1String("index")) {
        const int idx = market_.indexOfIndex(value);
        if (idx >= 0)
            for (int at : market_.indices()[idx].members)
                out.append(at);
    } else if (type == QLatin1String("sector")) {
        for (int i = 0; i < market_.symbols().size(); ++i)
            if (market_.symbols()[i].seed.sector == value)
                out.append(i);
    }
    return out;
}

QList<int> FeedServer::symbolsOfMarket(const QString& market) const {
    QList<int> out;
    for (int i = 0; i < market_.symbols().size(); ++i)
        if (market_.symbols()[i].seed.market == market)
            out.append(i);
    return out;
}

// Returns false only for an action it does not know; a refused message returns true, as its error
// has been sent.
bool FeedServer::onMessage(SocketClient& client, const QString& action, const QString&,
                           const QJsonObject& message, const QString&) {
    const QJsonValue data = message.value(QLatin1String("d"));
    const QJsonValue id = message.value(QLatin1String("id"));
    bool ok = true;
    // Updates one of the client's sets and returns the symbols named. Failure is reported through
    // the shared ok, with the error sent and the set unchanged.
    auto subscribe = [&](QSet<int>& set, bool add) {
        const QList<int> symbols = keysToSymbols(data, ok);
        if (!ok) {
            sendError(client, action + QStringLiteral(": \"d\" must be a list of symbol keys"));
            return QList<int>();
        }
        // An empty list on unsubscribing means drop everything. The raw data is tested, not the
        // symbols found: a list of nothing but unknown keys must not clear the set.
        if (!add && data.toArray().isEmpty())
            set.clear();
        for (int at : symbols)
            add ? (void)set.insert(at) : (void)set.remove(at);
        return symbols;
    };
    if (action == QLatin1String("subMf")) {
        const QList<int> symbols = subscribe(client.quotes, true);
        if (ok)
            sendQuoteList(client, symbols, false, id);
    } else if (action == QLatin1String("unSubMf")) {
        subscribe(client.quotes, false);
    } else if (action == QLatin1String("subMf2")) {
        const QList<int> symbols = subscribe(client.shortQuotes, true);
        if (ok)
            sendQuoteList(client, symbols, true, id);
    } else if (action == QLatin1String("unSubMf2")) {
        subscribe(client.shortQuotes, false);
    } else if (action == QLatin1String("subMo") || action == QLatin1String("subMp")) {
        const bool byOrder = action == QLatin1String("subMo");
        const QList<int> symbols = subscribe(byOrder ? client.byOrder : client.byPrice, true);
        // No test of ok is needed: a refused list comes back empty and the loop sends nothing.
        // Each symbol gets its own frame, holding a one-element array.
        for (int at : symbols)
            send(client,
                 frameOf(byOrder ? QStringLiteral("mmo") : QStringLiteral("mmp"),
                         QLatin1Char('[') + market_.depthJson(at, byOrder) + QLatin1Char(']')));
    } else if (action == QLatin1String("unSubMo")) {
        subscribe(client.byOrder, false);
    } else if (action == QLatin1String("unSubMp")) {
        subscribe(client.byPrice, false);
    } else if (action == QLatin1String("feedByType") || action == QLatin1String("feedByMkt") ||
               action == QLatin1String("topMovers")) {
        if (!data.isObject()) {
            sendError(client, action + QStringLiteral(": \"d\" must be an object"));
            return true;
        }
        const QJsonObject d = data.toObject();
        const bool shortRows = d.value(QLatin1String("feed")).toString() == QLatin1String("mf2");
        QList<int> symbols;
        if (action == QLatin1String("feedByType")) {
            symbols = symbolsOfType(d.value(QLatin1String("type")).toString(),
                                    d.value(QLatin1String("val")).toString());
        } else if (action == QLatin1String("feedByMkt")) {
            symbols = symbolsOfMarket(d.value(QLatin1String("mkt")).toString());
        } else {
            const QString type = d.value(QLatin1String("type")).toString(QStringLiteral("byVol"));
            symbols = market_.topMovers(type, d.value(QLatin1String("limit")).toInt(30));
            QStringList keys;
            for (int at : symbols)
                keys << jsonString(market_.symbols()[at].seed.key());
            // The type "byVol" loses its "by" and gives the frame name topMoversByVol; a type sent
            // as "Vol" gives the same name.
            QString kind = type;
            if (kind.startsWith(QLatin1String("by")))
                kind = kind.mid(2);
            send(client,
                 frameOf(QStringLiteral("topMoversBy") + kind,
                         QLatin1Char('[') + keys.join(QLatin1Char(',')) + QLatin1Char(']')));
        }
        // These lists also subscribe: their symbols join those the client already follows, so
        // later trades push ticks or short rows for them.
        for (int at : symbols)
            (shortRows ? client.shortQuotes : client.quotes).insert(at);
        // The page set puts the list id inside "d", the desktop beside it.
        sendQuoteList(client, symbols, shortRows,
                      id.isString() ? id : d.value(QLatin1String("id")));
    } else {
        return false;
    }
    return true;
}

} // namespace sandbox
