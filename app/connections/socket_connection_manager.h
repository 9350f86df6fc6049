#pragma once

#include "app/connections/feed_dispatcher.h"
#include "app/connections/server_kind.h"
#include "app/connections/server_links.h"
#include "app/connections/socket_connection.h"
#include "app/connections/socket_log.h"
#include "app/connections/socket_session_info.h"

#include <QObject>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <memory>

namespace engine {
class Clock;
}

namespace app::connections {

class FeedDecoder;

struct SocketManagerSettings {
    // The API origin; the socket origin is derived from it, and https requires wss everywhere.
    QString apiOrigin;
    // Hosts of the firm, besides the API host, that may receive the session cookies.
    QStringList firmHosts;
    int handshakeTimeoutMs = SocketConnection::kDefaultHandshakeTimeoutMs;
};

// The feed, message and chart links of one signed-in session. The page-set and the desktop
// managers share this design and differ in their retry delays, link flags, heartbeat answers,
// socket log entries and where frames are decoded (desktop: on the feed decoder worker).
class SocketManagerBase : public QObject {
    Q_OBJECT
public:
    enum class Flavour { PageSet, Desktop };

    SocketManagerBase(Flavour flavour, const SocketManagerSettings& settings, engine::Clock& clock,
                      QObject* parent = nullptr);
    ~SocketManagerBase() override;

    Flavour flavour() const { return m_flavour; }
    bool isDesktop() const { return m_flavour == Flavour::Desktop; }

    // The "Cookie" text of the API origin's session cookies (read at every connect).
    void setCookieProvider(std::function<QString()> provider);
    // The socket token sent in "authStatus" first on every socket.
    void setToken(const QString& token);
    const QString& token() const { return m_token; }
    // Asked before a retry is armed (for example: not on a sign-in route, and online).
    void setRetryGate(std::function<bool()> gate) { m_retryGate = std::move(gate); }
    // Retries at once the servers that were lost while the gate was closed.
    void resumeHeldRetries();
    void setSession(const SocketSessionInfo& session);
    // After sign-out the page set ignores frames that still arrive.
    void setSignedOut(bool signedOut) { m_signedOut = signedOut; }

    QString socketOrigin() const { return m_socketOrigin; }
    QUrl urlOf(ServerKind server) const;

    // Connects the feed, message and chart servers in that order, each after the previous
    // attempt has ended (open, failed or refused), then sends "mktStatus" on the message server.
    void connectAll();
    bool connectServer(ServerKind server);
    // Connects one server and calls `done` with the state the attempt ended in (open, failed,
    // refused), at once when there is no attempt to wait for (already connected, no address).
    void connectServerThen(ServerKind server, std::function<void(SocketState)> done);
    // Intentional: no retries follow, counts reset, queues dropped.
    void closeAll();

    bool send(ServerKind server, const QString& text);
    bool sendOnFeedServer(const QString& text) { return send(ServerKind::Feed, text); }
    bool sendOnMessageServer(const QString& text) { return send(ServerKind::Message, text); }
    bool sendOnChartServer(const QString& text) { return send(ServerKind::Chart, text); }

    SocketConnection& connection(ServerKind server) { return *m_slots[int(server)]; }
    // TLS settings of the three wss links (the HTTP client's, so the same trusted CA applies).
    void setSslConfiguration(const QSslConfiguration& ssl) {
        for (SocketConnection* c : m_slots)
            c->setSslConfiguration(ssl);
    }
    SocketState stateOf(ServerKind server) const { return m_slots[int(server)]->state(); }
    // By name ("Feed Server", "Message Server", "Chart Server"); any other name is disconnected.
    SocketState stateOfServer(const QString& name) const;
    ServerLinks& links() { return m_links; }
    FeedDispatcher& dispatcher() { return m_dispatcher; }
    SocketLog& log() { return m_log; }

    // Run, in the order added, once `server` is open again after a loss (never before it is
    // open). Owners re-send their current subscriptions there.
    int addResubscriber(ServerKind server, std::function<void()> fn);
    void removeResubscriber(int id);

Q_SIGNALS:
    void serverStateChanged(app::connections::ServerKind server, app::connections::SocketState s);
    void connectSequenceFinished();

private:
    void onStateChanged(ServerKind server, SocketState s);
    void onOpened(ServerKind server, bool afterRetry);
    void onText(ServerKind server, const QString& frame);
    void onLost(ServerKind server, const QString& reason);
    void advanceSequence();
    QString cookieTextFor(ServerKind server);

    Flavour m_flavour;
    SocketManagerSettings m_settings;
    engine::Clock& m_clock;
    SocketLog m_log;
    ServerLinks m_links;
    FeedDispatcher m_dispatcher;
    std::unique_ptr<FeedDecoder> m_decoder;
    std::array<SocketConnection*, kServerCount> m_slots{};
    bool m_inSequence = false;
    QString m_socketOrigin;
    SocketSessionInfo m_session;
    ServerPorts m_ports;
    QString m_token;
    std::function<QString()> m_cookies;
    std::function<bool()> m_retryGate;
    bool m_signedOut = false;
    bool m_closingAll = false;
    int m_sequenceStep = -1;
    struct Resubscriber {
        int id;
        ServerKind server;
        std::function<void()> fn;
    };
    QVector<Resubscriber> m_resubscribers;
    int m_nextResubscriber = 1;
};

// The page-set manager: 5 s retries, link flags follow the connections, heartbeats answered,
// every frame in the socket log, frames decoded on the event loop.
class SocketConnectionManager : public SocketManagerBase {
    Q_OBJECT
public:
    SocketConnectionManager(const SocketManagerSettings& settings, engine::Clock& clock,
                            QObject* parent = nullptr)
        : SocketManagerBase(Flavour::PageSet, settings, clock, parent) {}
};

// The desktop manager: 10, 20, 40 then 60 s retries, feed link from "hf", frames decoded on the
// "feed-decoder" worker.
class DesktopSocketConnectionManager : public SocketManagerBase {
    Q_OBJECT
public:
    DesktopSocketConnectionManager(const SocketManagerSettings& settings, engine::Clock& clock,
                                   QObject* parent = nullptr)
        : SocketManagerBase(Flavour::Desktop, settings, clock, parent) {}
};

} // namespace app::connections
