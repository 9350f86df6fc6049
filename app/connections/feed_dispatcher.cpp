/*
 * Turns a frame's text into a message and calls the handlers subscribed to its kind. decodeFrame()
 * uses no dispatcher state, so a worker thread can run it; it tries the tick reader first and
 * falls back to JSON. Both dispatch() overloads fill a FeedMessage and meet in route(), which
 * checks the sending server, then calls the exact-kind and the prefix handlers, and the onOther()
 * handlers only when neither took the message. Subscriptions have no lock: subscribing and
 * dispatching belong to one thread.
 */
#include "app/connections/feed_dispatcher.h"

#include "app/connections/fast_tick_decoder.h"

#include <QJsonDocument>
#include <QSet>
#include <algorithm>

namespace app::connections {

namespace {
const QSet<QString>& feedKinds() {
    static const QSet<QString> k{"mf",  "mmf", "mf2", "mmf2", "mo",
                                 "mmo", "mp",  "mmp", "es",   "mktSummary"};
    return k;
}
const QSet<QString>& messageKinds() {
    static const QSet<QString> k{"pm", "mr", "or", "br", "ht", "uc"};
    return k;
}
} // namespace

bool isKindAcceptedFrom(const QString& kind, ServerKind server) {
    if (feedKinds().contains(kind) || kind.startsWith(QStringLiteral("topMoversBy")))
        return server == ServerKind::Feed;
    if (messageKinds().contains(kind))
        return server == ServerKind::Message;
    if (kind == u"cr")
        return server == ServerKind::Chart;
    if (kind == u"bh")
        return server != ServerKind::Chart;
    return true; // "hb", "hf", "hm" and kinds nobody handles
}

FeedDispatcher::FeedDispatcher(QObject* parent)
    : QObject(parent) {}

// All three ways to subscribe draw their ids from one counter, so the id alone is enough for
// remove() to find the entry. Ids start at 1.
int FeedDispatcher::on(const QString& kind, Handler handler) {
    const int id = m_nextId++;
    m_byKind[kind].append(Entry{id, std::move(handler)});
    return id;
}

int FeedDispatcher::onPrefix(const QString& prefix, Handler handler) {
    const int id = m_nextId++;
    m_byPrefix.append({prefix, Entry{id, std::move(handler)}});
    return id;
}

int FeedDispatcher::onOther(Handler handler) {
    const int id = m_nextId++;
    m_other.append(Entry{id, std::move(handler)});
    return id;
}

// An unknown id changes nothing. A kind whose last handler leaves keeps its empty list, which is
// why route() also tests isEmpty(). An entry removed while its list is being walked is still
// called for that message, from the copy.
void FeedDispatcher::remove(int id) {
    auto byId = [id](const Entry& e) { return e.id == id; };
    for (auto it = m_byKind.begin(); it != m_byKind.end(); ++it)
        it->removeIf(byId);
    m_byPrefix.removeIf([id](const auto& p) { return p.second.id == id; });
    m_other.removeIf(byId);
}

void FeedDispatcher::deliver(const QVector<Entry>& entries, const FeedMessage& m) {
    // `entries` is a shared copy: a handler that subscribes or leaves does not disturb the walk.
    for (const Entry& e : entries)
        e.handler(m);
}

bool FeedDispatcher::dispatch(const QJsonObject& object, ServerKind from) {
    const QJsonValue t = object.value(QLatin1String("t"));
    if (!t.isString()) {
        ++m_dropped;
        return false;
    }
    FeedMessage m;
    m.kind = t.toString();
    m.data = object.value(QLatin1String("d"));
    // A text "id" wins; otherwise "i" is tried, so {"id": 7, "i": "w1"} gives "w1". When neither
    // is text, listId is empty.
    QJsonValue id = object.value(QLatin1String("id"));
    if (!id.isString())
        id = object.value(QLatin1String("i"));
    m.listId = id.toString();
    m.object = object;
    m.server = from;
    return route(m);
}

bool FeedDispatcher::dispatch(const DecodedFrame& frame) {
    if (!frame.preParsed)
        return dispatch(frame.object, frame.server);
    // data and object stay empty on this path, so a handler for "mf" or "mmf" has to look at
    // preParsed before it chooses between quotes and data.
    FeedMessage m;
    m.kind = frame.kind;
    m.listId = frame.listId;
    m.server = frame.server;
    m.preParsed = true;
    m.quotes = frame.quotes;
    return route(m);
}

// True means the server may send this kind, not that a handler took the message.
bool FeedDispatcher::route(const FeedMessage& m) {
    // Pre-parsed frames are tick frames ("mf", "mmf"), which only the feed server sends.
    const bool accepted =
        m.preParsed ? m.server == ServerKind::Feed : isKindAcceptedFrom(m.kind, m.server);
    if (!accepted) {
        ++m_dropped;
        Q_EMIT rejected(m.kind, m.server);
        return false;
    }
    bool taken = false;
    if (auto it = m_byKind.constFind(m.kind); it != m_byKind.constEnd() && !it->isEmpty()) {
        const QVector<Entry> entries = *it;
        deliver(entries, m);
        taken = true;
    }
    // Most kinds match no prefix: the subscriptions are copied (against a handler that
    // subscribes or leaves) only for a kind that one of them takes.
    const auto matches = [&m](const auto& p) { return m.kind.startsWith(p.first); };
    if (std::any_of(m_byPrefix.cbegin(), m_byPrefix.cend(), matches)) {
        const auto prefixes = m_byPrefix;
        for (const auto& p : prefixes) {
            if (matches(p)) {
                p.second.handler(m);
                taken = true;
            }
        }
    }
    if (!taken) {
        const QVector<Entry> others = m_other;
        deliver(others, m);
    }
    return true;
}

// A plain text search: "t" as a value or as a nested key passes too, so true does not promise that
// dispatch() will accept the frame.
bool FeedDispatcher::looksLikeMessage(const QString& frame) {
    return frame.contains(QLatin1String("\"t\""));
}

std::optional<QJsonObject> FeedDispatcher::decode(const QString& frame) {
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(frame.toUtf8(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

std::optional<DecodedFrame> FeedDispatcher::decodeFrame(const QString& frame, ServerKind server) {
    // Each tick list becomes a quote as soon as it is read, its texts moved into the quote.
    struct Quotes final : TickListReceiver {
        QVector<SymbolQuote> quotes;
        void tickList(QStringList& items, SharedTextTail& tail) override {
            if (quotes.isEmpty())
                quotes.reserve(1); // an "mf" frame's one tick; an "mmf" list grows as it comes
            // A list that gives no quote loses the slot just added for it, so quotes holds only
            // ticks that were read.
            if (!takeQuoteTickItems(items, quotes.emplace_back(), nullptr, &tail))
                quotes.removeLast();
        }
    } parsed;
    if (auto head = readTickFrame(frame, parsed)) {
        DecodedFrame d;
        d.server = server;
        d.preParsed = true;
        d.kind = std::move(head->kind);
        d.listId = std::move(head->listId);
        d.quotes = std::move(parsed.quotes);
        return d;
    }
    // Quotes collected before the tick reader gave up are left behind in parsed; the whole frame
    // is decoded again as JSON.
    auto object = decode(frame);
    if (!object)
        return std::nullopt;
    DecodedFrame d;
    d.object = std::move(*object);
    d.server = server;
    return d;
}

bool FeedDispatcher::dispatchText(const QString& frame, ServerKind from) {
    const auto decoded = decodeFrame(frame, from);
    if (!decoded) {
        ++m_dropped;
        return false;
    }
    return dispatch(*decoded);
}

} // namespace app::connections
