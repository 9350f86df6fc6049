/*
 * Keeps one WebSocket link alive across losses. open() and the retry timer lead to attempt(),
 * which replaces the socket and starts a handshake timer; the socket's events then go to
 * onConnected() or onDropped(), and the latter arms the next retry. State changes go through
 * setState(), whose listeners run at once and may call back in, so some steps check the state
 * again after a signal.
 */
#include "app/connections/socket_connection.h"

#include "app/connections/socket_log.h"

#include <QNetworkRequest>
#include <QWebSocket>

namespace app::connections {

QString socketStateName(SocketState state, bool desktop) {
    // Indexed by the enum's value, so the order must match SocketState.
    static const char* const names[] = {"disconnected", "connecting", "connected", "retrying"};
    return QLatin1String(desktop ? "DSocketConnectionState." : "SocketConnectionState.") +
           QLatin1String(names[int(state)]);
}

int desktopRetryDelayMs(int retryCount) {
    // The bound on the count keeps the shift small. Counts 1, 2 and 3 give 10, 20 and 40 s; count
    // 4 gives 80, cut to 60.
    const int n = qBound(0, retryCount, 8);
    const int seconds = qBound(5, 5 * (1 << n), 60);
    return seconds * 1000;
}

int pageSetRetryDelayMs(int) {
    return 5000;
}

SocketConnection::SocketConnection(const QString& serverName, engine::Clock& clock, QObject* parent)
    : QObject(parent)
    , m_name(serverName)
    , m_clock(clock) {}

SocketConnection::~SocketConnection() {
    m_clock.cancel(m_retryTimer);
    m_clock.cancel(m_handshakeTimer);
    discardSocket();
}

bool SocketConnection::open(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"ws" && scheme != u"wss")) {
        if (m_log)
            m_log->developer(m_name + QStringLiteral(" socket connection failed: invalid URL"));
        Q_EMIT refused(QStringLiteral("invalid URL"));
        return false;
    }
    if (m_requireSecure && scheme == u"ws") {
        // The API is reached over TLS; a plain socket would carry the token and cookies in clear.
        if (m_log)
            m_log->developer(m_name + QStringLiteral(" refused: plain ws while the API is https"));
        Q_EMIT refused(QStringLiteral("insecure URL"));
        return false;
    }
    if (m_state == SocketState::Retrying && url == m_url) {
        // A retry is already scheduled: asking again does not cut the back-off short, or a
        // refusing server would be hammered by every caller that wants the link.
        return false;
    }
    if (m_state == SocketState::Connected || m_state == SocketState::Connecting || m_socket) {
        if (m_log)
            m_log->developer(m_name + QStringLiteral(" already connecting/connected."));
        return false;
    }
    // Reached when disconnected, or while a retry for another URL is pending; that retry must not
    // fire into the new attempt. Clearing the hold also keeps resumeHeldRetry() from starting a
    // second one.
    m_clock.cancel(m_retryTimer);
    m_retryTimer = 0;
    m_held = false;
    m_url = url;
    attempt();
    return true;
}

bool SocketConnection::gateAllowsRetry() {
    if (!m_gate || m_gate())
        return true;
    m_held = true;
    // A retry that came due is still in Retrying here. Going back to Disconnected is what lets
    // resumeHeldRetry() pick the link up, as no timer is left to do it.
    setState(SocketState::Disconnected);
    return false;
}

bool SocketConnection::resumeHeldRetry() {
    if (!m_held || m_state != SocketState::Disconnected || m_socket || m_url.isEmpty())
        return false;
    if (m_gate && !m_gate())
        return false;
    m_held = false;
    // A held retry starts without a delay but still counts, so a later failure waits longer. If
    // the gate is still closed, the link stays held and this is not reached.
    ++m_retryCount;
    if (m_log)
        m_log->developer(m_name + QStringLiteral(" retrying socket..."));
    attempt();
    return true;
}

void SocketConnection::attempt() {
    discardSocket();
    m_subscribed.clear();
    setState(SocketState::Connecting);

    auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket = socket;
    connect(socket, &QWebSocket::connected, this, [this, socket] {
        if (socket == m_socket)
            onConnected();
    });
    // One failure can raise both `disconnected` and `error`. The first to arrive discards the
    // socket, so the second no longer matches m_socket and a single retry is armed.
    connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        if (socket == m_socket)
            onDropped(socket->errorString());
    });
    connect(socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
            [this, socket](QAbstractSocket::SocketError) {
                if (socket == m_socket)
                    onDropped(socket->errorString());
            });
    connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString& text) {
        if (socket == m_socket)
            Q_EMIT textReceived(text);
    });

    QNetworkRequest request(m_url);
    if (m_ssl)
        socket->setSslConfiguration(*m_ssl);
    const QString cookie = cookieHeader();
    if (!cookie.isEmpty())
        request.setRawHeader("Cookie", cookie.toUtf8());
    m_clock.cancel(m_handshakeTimer);
    // Covers a server that neither completes nor refuses the handshake; without it the link would
    // stay in Connecting, where open() returns false.
    m_handshakeTimer = m_clock.singleShot(m_handshakeTimeoutMs, this, [this] {
        m_handshakeTimer = 0;
        if (m_state == SocketState::Connecting)
            onDropped(QStringLiteral("handshake timed out"));
    });
    socket->open(request);
}

QString SocketConnection::cookieHeader() const {
    if (!m_cookies)
        return {};
    // Trimming first means a trailing line break does no harm: "a=1\n" is sent as "a=1", while
    // "a=1\nb=2" gives no header.
    QString text = m_cookies().trimmed();
    // A header value must stay one line; a cookie text that breaks it is not sent at all.
    if (text.contains(u'\r') || text.contains(u'\n'))
        return {};
    return text;
}

void SocketConnection::onConnected() {
    m_clock.cancel(m_handshakeTimer);
    m_handshakeTimer = 0;
    // Must be read before the count is reset. The count covers a first connection that needed
    // retries; m_everOpened covers a link lost while the gate was closed and then opened again by
    // open(), where the count is still 0.
    const bool afterRetry = m_retryCount > 0 || m_everOpened;
    m_retryCount = 0;
    m_everOpened = true;
    // Greeting and queue go out before anyone hears of the open state, so that nothing a
    // listener sends can overtake the authentication.
    if (m_greeting) {
        // transmit() and not send(): the state is still Connecting, so send() would put the
        // greeting in the queue.
        for (const QString& text : m_greeting())
            transmit(text);
    }
    const QStringList queued = std::exchange(m_queue, {});
    for (const QString& text : queued)
        transmit(text);
    if (m_log)
        m_log->developer(m_name + QStringLiteral(" connected: ") + m_url.toString());
    setState(SocketState::Connected);
    // A listener of the state change may have closed the link, and then `opened` must not follow.
    if (m_state == SocketState::Connected)
        Q_EMIT opened(afterRetry);
}

void SocketConnection::onDropped(const QString& reason) {
    if (!m_socket)
        return;
    m_clock.cancel(m_handshakeTimer);
    m_handshakeTimer = 0;
    discardSocket();
    // Texts queued during a handshake that failed are dropped here, not carried over to the next
    // socket.
    m_queue.clear();
    m_subscribed.clear();
    setState(SocketState::Disconnected);
    Q_EMIT lost(reason);
    // A handler of `lost` may have closed everything on purpose or opened again.
    if (m_state != SocketState::Disconnected || m_socket || m_url.isEmpty())
        return;
    if (!gateAllowsRetry())
        return;
    // Raised before the delay is computed, so the first retry asks for count 1, which is 10 s with
    // the default delay.
    ++m_retryCount;
    const int delay = m_delay ? m_delay(m_retryCount) : desktopRetryDelayMs(m_retryCount);
    setState(SocketState::Retrying);
    if (m_log)
        m_log->developer(QStringLiteral("%1 retrying socket in %2 seconds (Retry Count: %3)...")
                             .arg(m_name)
                             .arg(delay / 1000)
                             .arg(m_retryCount));
    m_clock.cancel(m_retryTimer);
    m_retryTimer = m_clock.singleShot(delay, this, [this] {
        m_retryTimer = 0;
        // The gate may have closed while the retry waited.
        if (m_state == SocketState::Retrying && gateAllowsRetry())
            attempt();
    });
}

// True means sent or queued, not delivered. Nothing is queued while Disconnected or Retrying, nor
// once 1000 texts wait for the handshake.
bool SocketConnection::send(const QString& text) {
    if (text.isEmpty())
        return false;
    if (m_state == SocketState::Connected && m_socket) {
        transmit(text);
        return true;
    }
    if (m_state == SocketState::Connecting && m_queue.size() < kMaxQueued) {
        m_queue.append(text);
        return true;
    }
    if (m_log && m_logsUnsent) {
        logSend(text);
    } else if (m_log) {
        m_log->developer(m_name + QStringLiteral(" send dropped: not connected"));
    }
    return false;
}

void SocketConnection::logSend(const QString& text) {
    // Name and text are filled in by one arg() call, so a "%3" inside either is not taken for a
    // placeholder. The port reads -1 when the URL names none. Callers check m_log first.
    m_log->developer(QStringLiteral("Port:%1-%2:%3").arg(m_url.port()).arg(m_name, text));
    m_log->append(QStringLiteral("Send"), m_name, text);
}

void SocketConnection::transmit(const QString& text) {
    if (!m_socket)
        return;
    if (m_log)
        logSend(text);
    m_socket->sendTextMessage(text);
}

// Forgets that the link was ever open, so the next open() reports `opened` with false. The URL is
// kept; clearing m_held is what stops a later resume.
void SocketConnection::close() {
    m_clock.cancel(m_retryTimer);
    m_clock.cancel(m_handshakeTimer);
    m_retryTimer = m_handshakeTimer = 0;
    discardSocket();
    m_queue.clear();
    m_subscribed.clear();
    m_retryCount = 0;
    m_everOpened = false;
    m_held = false;
    setState(SocketState::Disconnected);
}

void SocketConnection::discardSocket() {
    if (!m_socket)
        return;
    QWebSocket* s = m_socket;
    m_socket = nullptr;
    // Disconnect first: the close events of a socket we drop on purpose must not arm retries.
    s->disconnect(this);
    s->abort();
    // Deletion is deferred because this can run inside one of the socket's own signals.
    s->deleteLater();
}

void SocketConnection::setState(SocketState s) {
    if (m_state == s)
        return;
    m_state = s;
    Q_EMIT stateChanged(s);
}

void SocketConnection::noteSubscribed(const QStringList& keys) {
    for (const QString& k : keys)
        m_subscribed.insert(k);
}

void SocketConnection::noteUnsubscribed(const QStringList& keys) {
    for (const QString& k : keys)
        m_subscribed.remove(k);
}

} // namespace app::connections
