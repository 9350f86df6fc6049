#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSslConfiguration>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <optional>

namespace sandbox {

class RequestLog;
class SessionStore;

// One connected terminal socket and what it asked for.
struct SocketClient {
    QWebSocket* socket = nullptr;
    QString userId;
    QString token; // kept in memory only, to notice when its session ends
    bool authenticated = false;
    QSet<int> quotes;      // "mf" ticks
    QSet<int> shortQuotes; // "mf2" short rows
    QSet<int> byOrder;     // "mo" depth
    QSet<int> byPrice;     // "mp" depth
};

// A WebSocket server of the back office. Each socket must first send its authStatus message with
// a valid socket token; anything else is refused and the socket closed. Heartbeats go out on a
// timer; frames that are too large, not JSON, or of an unknown action get an error reply.
class SocketServer : public QObject {
    Q_OBJECT
public:
    SocketServer(const QString& name, SessionStore& sessions, RequestLog& log,
                 QObject* parent = nullptr);
    ~SocketServer() override;

    bool listen(const QString& host, quint16 port, const std::optional<QSslConfiguration>& tls,
                QString& error);
    quint16 port() const { return server_ ? server_->serverPort() : 0; }
    const QString& name() const { return name_; }

    static constexpr qint64 kMaxFrame = 64 * 1024;

    void send(SocketClient& client, const QString& frame);
    void sendError(SocketClient& client, const QString& message);
    void broadcast(const QString& frame);
    QList<SocketClient*> clients();

protected:
    virtual void onAuthenticated(SocketClient& client) = 0;
    // The action has been decoded; return false for an unknown action.
    virtual bool onMessage(SocketClient& client, const QString& action, const QString& mode,
                           const QJsonObject& message, const QString& raw) = 0;
    virtual void onClosed(SocketClient&) {}

private:
    void accept();
    void receive(QWebSocket* socket, const QString& frame);
    void closed(QWebSocket* socket);
    void dropEndedSessions();

    QString name_;
    SessionStore& sessions_;
    RequestLog& log_;
    QWebSocketServer* server_ = nullptr;
    QHash<QWebSocket*, SocketClient> clients_;
    QTimer heartbeat_;
    QTimer sessionCheck_;
};

QString frameOf(const QString& type, const QString& dataJson);
QString jsonString(const QString& text);

} // namespace sandbox
