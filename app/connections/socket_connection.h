#pragma once

#include <QSslConfiguration>
#include <optional>

#include "engine/api/clock.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <functional>

class QWebSocket;

namespace app::connections {

class SocketLog;

enum class SocketState { Disconnected, Connecting, Connected, Retrying };

// "SocketConnectionState.connected" (page set) or "DSocketConnectionState.connected" (desktop).
QString socketStateName(SocketState state, bool desktop);

// Retry delays. The desktop raises the retry count before computing the delay: 10, 20, 40 and then
// 60 s; the page set waits 5 s every time.
int desktopRetryDelayMs(int retryCount);
int pageSetRetryDelayMs(int retryCount);

// One server's WebSocket link, over QWebSocket, with what QWebSocket leaves to its user:
// - texts sent while the handshake runs are queued and sent in order once it completes
//   (QWebSocket drops them);
// - the greeting (authentication and the like) goes first on every new socket, then the queue,
//   then `opened` tells the owners, who re-subscribe; nothing is re-sent before the socket is open;
// - a lost link (error, close, handshake time-out) is retried with the retry delay through the
//   injected clock, unless the retry gate says no or the close was intentional;
// - what this socket has subscribed is forgotten whenever a new socket is established;
// - plain ws is refused when secure links are required; the Cookie header comes from a provider.
class SocketConnection : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultHandshakeTimeoutMs = 15000;
    static constexpr int kMaxQueued = 1000;

    SocketConnection(const QString& serverName, engine::Clock& clock, QObject* parent = nullptr);
    ~SocketConnection() override;

    QString serverName() const { return m_name; }
    void setRetryDelay(std::function<int(int retryCount)> delayMs) { m_delay = std::move(delayMs); }
    // The page set writes a text it could not send to the socket log all the same, so the log
    // shows what the screen asked for while the link was down.
    void setLogsUnsentTexts(bool logs) { m_logsUnsent = logs; }
    void setCookieProvider(std::function<QString()> provider) { m_cookies = std::move(provider); }
    void setGreeting(std::function<QStringList()> greeting) { m_greeting = std::move(greeting); }
    // Asked before each retry is armed and again when it is due; false leaves the link
    // disconnected and held until resumeHeldRetry().
    void setRetryGate(std::function<bool()> gate) { m_gate = std::move(gate); }
    void setRequireSecure(bool on) { m_requireSecure = on; }
    void setHandshakeTimeoutMs(int ms) { m_handshakeTimeoutMs = ms; }
    // The TLS settings of wss connections (the deployment's extra trusted CA among them).
    void setSslConfiguration(const QSslConfiguration& ssl) { m_ssl = ssl; }
    void setLog(SocketLog* log) { m_log = log; }

    // Starts a link to `url`. False (and no attempt, no retry) when the URL is not a ws/wss URL
    // with a host or when plain ws is refused; also false when a link is already up or under way.
    bool open(const QUrl& url);
    // Sends now when open, queues while the handshake runs; false when dropped (no link).
    bool send(const QString& text);
    // Intentional close: no retry follows, the retry count and queue are reset.
    void close();

    // The gate closed on a lost link: retried now (when still disconnected and not closed on
    // purpose since). True when an attempt started.
    bool resumeHeldRetry();
    bool isRetryHeld() const { return m_held; }

    SocketState state() const { return m_state; }
    bool isOpen() const { return m_state == SocketState::Connected; }
    int retryCount() const { return m_retryCount; }
    QUrl url() const { return m_url; }
    int queuedCount() const { return int(m_queue.size()); }

    // Keys subscribed on the current socket; emptied whenever a new socket is established.
    void noteSubscribed(const QStringList& keys);
    void noteUnsubscribed(const QStringList& keys);
    bool isSubscribed(const QString& key) const { return m_subscribed.contains(key); }
    QSet<QString> subscribedKeys() const { return m_subscribed; }

Q_SIGNALS:
    void stateChanged(app::connections::SocketState state);
    // The socket is open and the greeting and queue have gone out. `afterRetry` is true when the
    // link was re-established after a loss.
    void opened(bool afterRetry);
    void textReceived(const QString& text);
    // The link was lost (not closed on purpose); `reason` is the socket's error text.
    void lost(const QString& reason);
    void refused(const QString& reason);

private:
    void attempt();
    void onConnected();
    void onDropped(const QString& reason);
    // False (and the link held) when the gate is closed.
    bool gateAllowsRetry();
    void setState(SocketState s);
    void discardSocket();
    void transmit(const QString& text);
    void logSend(const QString& text);
    QString cookieHeader() const;

    QString m_name;
    engine::Clock& m_clock;
    std::function<int(int)> m_delay = desktopRetryDelayMs;
    std::function<QString()> m_cookies;
    std::function<QStringList()> m_greeting;
    std::function<bool()> m_gate;
    bool m_requireSecure = false;
    int m_handshakeTimeoutMs = kDefaultHandshakeTimeoutMs;
    std::optional<QSslConfiguration> m_ssl;
    SocketLog* m_log = nullptr;

    QUrl m_url;
    QPointer<QWebSocket> m_socket;
    SocketState m_state = SocketState::Disconnected;
    int m_retryCount = 0;
    bool m_everOpened = false;
    bool m_held = false; // lost while the retry gate was closed
    bool m_logsUnsent = false;
    engine::Clock::TimerId m_retryTimer = 0;
    engine::Clock::TimerId m_handshakeTimer = 0;
    QStringList m_queue;
    QSet<QString> m_subscribed;
};

} // namespace app::connections
