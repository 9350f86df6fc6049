/*
 * Accepts WebSocket connections on the loopback address and keeps a record for each one, numbered
 * in order of arrival. Incoming text goes into that peer's record and into one list for all peers,
 * and then a signal is emitted; the wait methods sleep on these signals and check the totals
 * again. Records stay after a socket has gone, so indexes remain valid and peerCount() counts
 * every connection ever accepted.
 */
#pragma once

// A WebSocket server on 127.0.0.1 for the connection tests: it records, per accepted socket, the
// handshake request and every text frame it receives, and can answer or abort sockets.
#include <QHostAddress>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QSignalSpy>
#include <QStringList>
#include <QWebSocket>
#include <QWebSocketServer>
#include <memory>

class WsTestServer : public QObject {
    Q_OBJECT
public:
    struct Peer {
        // Becomes null by itself when the socket is destroyed, which is why sendToAll() and
        // abortAll() test it first.
        QPointer<QWebSocket> socket;
        QByteArray cookie;
        QStringList frames;
    };

    explicit WsTestServer(const QString& name, QObject* parent = nullptr)
        : QObject(parent)
        , m_server(name, QWebSocketServer::NonSecureMode) {
        connect(&m_server, &QWebSocketServer::newConnection, this, [this] {
            while (QWebSocket* s = m_server.nextPendingConnection()) {
                // Shared with the handler below, so references from peer() stay valid while the
                // list grows.
                auto peer = std::make_shared<Peer>();
                peer->socket = s;
                peer->cookie = s->request().rawHeader("Cookie");
                m_peers.append(peer);
                const int index = int(m_peers.size()) - 1;
                connect(s, &QWebSocket::textMessageReceived, this,
                        [this, peer, index](const QString& t) {
                            // Both lists are filled before the signal, so a waiting test that
                            // wakes up already finds the frame counted.
                            peer->frames.append(t);
                            m_allFrames.append(t);
                            Q_EMIT frameReceived(index, t);
                        });
                Q_EMIT accepted(index);
            }
        });
    }

    bool listen() {
        // The first call passes port 0 and the system picks a free one. Later calls reuse it, so
        // clients can reconnect to the same URL.
        if (!m_server.listen(QHostAddress::LocalHost, m_port))
            return false;
        m_port = m_server.serverPort();
        return true;
    }
    // Stops accepting (connects are refused) until listen() again on the same port.
    void stopListening() { m_server.close(); }
    quint16 port() const { return m_port; }
    QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port())); }
    int peerCount() const { return int(m_peers.size()); }
    // The index is not checked: wait for the peer first. lastPeer() likewise needs at least one.
    Peer& peer(int i) { return *m_peers[i]; }
    Peer& lastPeer() { return *m_peers.last(); }
    QStringList allFrames() const { return m_allFrames; }
    void sendToAll(const QString& text) {
        for (auto& p : m_peers)
            if (p->socket)
                p->socket->sendTextMessage(text);
    }
    void abortAll() {
        for (auto& p : m_peers)
            if (p->socket)
                p->socket->abort();
    }
    // Waits (on events, not time) until the server holds `count` frames in total.
    bool waitForFrames(int count, int timeoutMs = 5000) {
        QSignalSpy spy(this, &WsTestServer::frameReceived);
        while (m_allFrames.size() < count) {
            if (!spy.wait(timeoutMs))
                return false;
        }
        return true;
    }
    bool waitForPeers(int count, int timeoutMs = 5000) {
        QSignalSpy spy(this, &WsTestServer::accepted);
        while (peerCount() < count) {
            if (!spy.wait(timeoutMs))
                return false;
        }
        return true;
    }

Q_SIGNALS:
    void accepted(int index);
    void frameReceived(int index, const QString& text);

private:
    QWebSocketServer m_server;
    quint16 m_port = 0;
    QList<std::shared_ptr<Peer>> m_peers;
    QStringList m_allFrames;
};
