#pragma once

#include "app/connections/server_kind.h"
#include "app/connections/symbol_quote.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QVector>
#include <functional>
#include <optional>

namespace app::connections {

// One incoming message: {"t": kind, "d": data[, "id" or "i": list id]}.
struct FeedMessage {
    QString kind;
    QJsonValue data;
    QString listId;
    QJsonObject object;
    ServerKind server = ServerKind::Feed;
    // Tick frames ("mf", "mmf") read by the fast decoder arrive with their ticks already parsed
    // (without the master-list fields, which only the UI thread may read) and no JSON data.
    bool preParsed = false;
    QVector<SymbolQuote> quotes;
};

// A frame as the decoder hands it over: a JSON object, or pre-parsed ticks.
struct DecodedFrame {
    QJsonObject object;
    ServerKind server = ServerKind::Feed;
    bool preParsed = false;
    QString kind;
    QString listId;
    QVector<SymbolQuote> quotes;
};

// Each kind comes from the server that owns it: order and account kinds from the message server,
// feed kinds from the feed server, bars from the chart server. Link and heartbeat kinds ("hb",
// "hf", "hm") may come from any of our servers; kinds we do not know are not restricted.
bool isKindAcceptedFrom(const QString& kind, ServerKind server);

// Routes decoded messages to the subscribers of their kind, in subscription order.
class FeedDispatcher : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const FeedMessage&)>;

    explicit FeedDispatcher(QObject* parent = nullptr);

    int on(const QString& kind, Handler handler);
    // Every kind that starts with `prefix` ("topMoversBy").
    int onPrefix(const QString& prefix, Handler handler);
    // Kinds that no other subscriber takes.
    int onOther(Handler handler);
    void remove(int id);

    // Dispatches a decoded object; false when it was dropped (no text "t", or the kind is not
    // accepted from `from`).
    bool dispatch(const QJsonObject& object, ServerKind from);
    bool dispatch(const DecodedFrame& frame);
    // Decodes on this thread and dispatches; false for a frame that is not a JSON object.
    bool dispatchText(const QString& frame, ServerKind from);

    // Frames worth decoding hold the three characters "t" with their quotes.
    static bool looksLikeMessage(const QString& frame);
    static std::optional<QJsonObject> decode(const QString& frame);
    // Tick frames through the fast reader with their ticks parsed, anything else as JSON; runs
    // on any thread.
    static std::optional<DecodedFrame> decodeFrame(const QString& frame, ServerKind server);

    int droppedCount() const { return m_dropped; }

Q_SIGNALS:
    // A message of an accepted kind arrived from a server that does not own it.
    void rejected(const QString& kind, app::connections::ServerKind from);

private:
    struct Entry {
        int id;
        Handler handler;
    };
    void deliver(const QVector<Entry>& entries, const FeedMessage& m);
    bool route(const FeedMessage& m);

    QHash<QString, QVector<Entry>> m_byKind;
    QVector<std::pair<QString, Entry>> m_byPrefix;
    QVector<Entry> m_other;
    int m_nextId = 1;
    int m_dropped = 0;
};

} // namespace app::connections
