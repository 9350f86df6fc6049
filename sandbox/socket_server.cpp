/*
 * Runs a WebSocket endpoint whose sockets must authenticate before their messages reach the
 * subclass. accept() registers a connection in clients_, receive() takes it through authStatus and
 * then passes its actions to onMessage(), and closed() removes it. Two timers work over the same
 * clients_ table: one sends heartbeats, the other closes sockets whose sign-in session has ended.
 * Frames sent by this class are built with frameOf() and jsonString().
 */
#include "sandbox/socket_server.h"

#include "sandbox/request_log.h"
#include "sandbox/session_store.h"

#include <QDateTime>
#include <QHostAddress>
#include <QJsonDocument>

namespace sandbox {

QString jsonString(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

// Both arguments are inserted as they are: dataJson must already be valid JSON, and type must need
// no escaping. Type hb with data "10:15:00" in quotes gives {"t":"hb","d":"10:15:00"}.
QString frameOf(const QString& type, const QString& dataJson) {
    return QStringLiteral("{\"t\":\"") + type + QStringLiteral("\",\"d\":") + dataJson +
           QLatin1Char('}');
}

// The timers are only set up here; listen() starts them once the port is open.
SocketServer::SocketServer(const QString& name, SessionStore& sessions, RequestLog& log,
                           QObject* parent)
    : QObject(parent)
    , name_(name)
    , sessions_(sessions)
    , log_(log) {
    // A socket lives only as long as the sign-in session its token came from.
    sessionCheck_.setInterval(2000);
    connect(&sessionCheck_, &QTimer::timeout, this, &SocketServer::dropEndedSessions);
    heartbeat_.setInterval(15000);
    connect(&heartbeat_, &QTimer::timeout, this, [this]() {
        const QString frame =
            frameOf(QStringLiteral("hb"),
                    jsonString(QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss"))));
        for (SocketClient& c : clients_)
            if (c.authenticated)
                send(c, frame);
    });
}

SocketServer::~SocketServer() {
    // The sockets are children of this object and are deleted after clients_ is gone. Without the
    // disconnect, a late "disconnected" signal would run closed() on a destroyed table.
    for (auto it = clients_.begin(); it != clients_.end(); ++it)
        it.key()->disconnect(this);
}

// Passing tls selects secure mode. With port 0 the system picks a free port, which port() then
// reports.
bool SocketServer::listen(const QString& host, quint16 port,
                          const std::optional<QSslConfiguration>& tls, QString& error) {
    server_ = new QWebSocketServer(
        QStringLiteral("velmora-sandbox ") + name_,
        tls ? QWebSocketServer::SecureMode : QWebSocketServer::NonSecureMode, this);
    if (tls)
        server_->setSslConfiguration(*tls);
    if (!server_->listen(QHostAddress(host), port)) {
        error = name_ + QStringLiteral(" server cannot listen: ") + server_->errorString();
        return false;
    }
    connect(server_, &QWebSocketServer::newConnection, this, &SocketServer::accept);
    heartbeat_.start();
    sessionCheck_.start();
    return true;
}

void SocketServer::accept() {
    // One signal may stand for several waiting connections, so the queue is drained.
    while (server_->hasPendingConnections()) {
        QWebSocket* socket = server_->nextPendingConnection();
        // A pending socket belongs to the QWebSocketServer at first; from here this object owns it
        // until closed() releases it.
        socket->setParent(this);
        socket->setMaxAllowedIncomingMessageSize(kMaxFrame);
        socket->setMaxAllowedIncomingFrameSize(kMaxFrame);
        SocketClient client;
        client.socket = socket;
        // Registered before the signals are connected, because the handlers find their client by
        // socket pointer. They must not capture the SocketClient itself, since the hash may move
        // its entries.
        clients_.insert(socket, client);
        log_.logFrame(name_, QStringLiteral("open"), QString());
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, socket](const QString& frame) { receive(socket, frame); });
        connect(socket, &QWebSocket::binaryMessageReceived, this,
                [this, socket](const QByteArray&) {
                    auto it = clients_.find(socket);
                    if (it != clients_.end())
                        sendError(*it, QStringLiteral("Binary frames are not supported"));
                });
        connect(socket, &QWebSocket::disconnected, this, [this, socket]() { closed(socket); });
    }
}

void SocketServer::send(SocketClient& client, const QString& frame) {
    // Frames for a socket that is closing or already gone are dropped silently.
    if (client.socket && client.socket->state() == QAbstractSocket::ConnectedState)
        client.socket->sendTextMessage(frame);
}

void SocketServer::sendError(SocketClient& client, const QString& message) {
    send(client, frameOf(QStringLiteral("error"),
                         QStringLiteral("{\"msg\":") + jsonString(message) + QLatin1Char('}')));
}

void SocketServer::broadcast(const QString& frame) {
    for (SocketClient& c : clients_)
        if (c.authenticated)
            send(c, frame);
}

// The pointers lead into clients_ and become invalid when a socket is added or removed, so use
// them at once and don't store them.
QList<SocketClient*> SocketServer::clients() {
    QList<SocketClient*> out;
    for (SocketClient& c : clients_)
        if (c.authenticated)
            out.append(&c);
    return out;
}

void SocketServer::receive(QWebSocket* socket, const QString& frame) {
    auto it = clients_.find(socket);
    if (it == clients_.end())
        return;
    SocketClient& client = *it;
    log_.logFrame(name_, QStringLiteral("frame"), frame);
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(frame.toUtf8(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        sendError(client, QStringLiteral("Malformed message: a JSON object is expected"));
        // Before authentication one malformed message ends the connection; afterwards it only
        // earns the error reply.
        if (!client.authenticated)
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated,
                          QStringLiteral("Not authenticated"));
        return;
    }
    const QJsonObject message = doc.object();
    const QString action = message.value(QLatin1String("a")).toString();
    const QString mode = message.value(QLatin1String("m")).toString();
    // Also accepted on an authenticated socket: a valid token replaces user and token and calls
    // onAuthenticated() again, a bad one closes the socket.
    if (action == QLatin1String("authStatus")) {
        const QString token =
            message.value(QLatin1String("d")).toObject().value(QLatin1String("token")).toString();
        const QString user = sessions_.userOfSocketToken(token);
        if (user.isEmpty()) {
            send(client,
                 frameOf(QStringLiteral("authStatus"),
                         QStringLiteral(
                             "{\"success\":false,\"msg\":\"Invalid or expired socket token\"}")));
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated,
                          QStringLiteral("Invalid socket token"));
            return;
        }
        // The client is complete before the hook runs, and the success reply goes out first, so
        // frames sent by onAuthenticated() arrive after it.
        client.userId = user;
        client.token = token;
        client.authenticated = true;
        send(client, frameOf(QStringLiteral("authStatus"),
                             QStringLiteral("{\"success\":true,\"msg\":\"Authenticated\"}")));
        onAuthenticated(client);
        return;
    }
    // Everything below this point, onMessage() included, can rely on client.userId being set.
    if (!client.authenticated) {
        send(client,
             frameOf(QStringLiteral("authStatus"),
                     QStringLiteral(
                         "{\"success\":false,\"msg\":\"Authenticate first with authStatus\"}")));
        socket->close(QWebSocketProtocol::CloseCodePolicyViolated,
                      QStringLiteral("Not authenticated"));
        return;
    }
    if (action == QLatin1String("hb"))
        return; // the terminal's heartbeat answer
    // The echoed action is cut to 64 characters to keep the reply short.
    if (!onMessage(client, action, mode, message, frame))
        sendError(client, QStringLiteral("Unknown action: ") + action.left(64));
}

void SocketServer::dropEndedSessions() {
    // Sockets are collected first and closed in a second pass, because closing can lead to
    // closed(), which erases from clients_ and would upset the loop over it.
    QList<QWebSocket*> ended;
    for (SocketClient& c : clients_)
        if (c.authenticated && sessions_.userOfSocketToken(c.token).isEmpty())
            ended.append(c.socket);
    for (QWebSocket* socket : ended) {
        auto it = clients_.find(socket);
        // Cleared before closing, so that heartbeats, broadcasts and the next check skip this
        // socket while it shuts down.
        it->authenticated = false;
        send(*it, frameOf(QStringLiteral("authStatus"),
                          QStringLiteral("{\"success\":false,\"msg\":\"Session ended\"}")));
        socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("Session ended"));
    }
}

void SocketServer::closed(QWebSocket* socket) {
    auto it = clients_.find(socket);
    if (it == clients_.end())
        return;
    // The hook runs before the erase and still sees the user and subscriptions.
    onClosed(*it);
    clients_.erase(it);
    log_.logFrame(name_, QStringLiteral("close"), QString());
    // Deletion is deferred because this runs inside a signal of that very socket.
    socket->deleteLater();
}

} // namespace sandbox
