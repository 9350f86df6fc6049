/*
 * Takes loopback connections in accept(), gathers a socket's bytes in read() until one whole
 * request is there, records it and writes back what the handler returns. All of it runs from Qt
 * signals, so a test has to spin the event loop, for instance through QCoro::waitFor, before a
 * request is seen or answered. A request is in requests() before received() is emitted and before
 * the handler runs.
 */
#pragma once

// A tiny HTTP/1.1 server on 127.0.0.1 for the client tests: it records every request as it came
// over the wire and answers with whatever bytes the test scripts, or not at all.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <optional>

struct RecordedRequest {
    QByteArray method;
    QByteArray target;                    // path and query as sent
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

class ScriptedHttpServer : public QObject {
    Q_OBJECT
public:
    // Gives the raw response, or none to keep the connection open without answering.
    using Handler = std::function<std::optional<QByteArray>(const RecordedRequest&)>;

    explicit ScriptedHttpServer(Handler handler = {})
        : m_handler(std::move(handler)) {
        connect(&m_server, &QTcpServer::newConnection, this, &ScriptedHttpServer::accept);
        // No port is given, so the system picks a free one; port() and origin() are useful only
        // after this call.
        m_server.listen(QHostAddress::LocalHost);
    }

    void setHandler(Handler h) { m_handler = std::move(h); }
    // Accepts connections but never reads or answers them (a peer that stays silent).
    void setSilent(bool silent) { m_silent = silent; }
    quint16 port() const { return m_server.serverPort(); }
    QString origin(const char* scheme = "http") const {
        return QStringLiteral("%1://127.0.0.1:%2").arg(QLatin1String(scheme)).arg(port());
    }
    const QList<RecordedRequest>& requests() const { return m_requests; }
    int connections() const { return m_connections; }

    static QByteArray response(int status, const QByteArray& body,
                               const QByteArray& contentType = "application/json",
                               const QByteArray& extraHeaders = {}) {
        QByteArray r = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\n";
        if (!contentType.isEmpty())
            r += "Content-Type: " + contentType + "\r\n";
        r += extraHeaders;
        // The length counts bytes. Connection: close matches read(), which hangs up after the
        // reply.
        r += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
        return r + body;
    }

Q_SIGNALS:
    void accepted();
    void received();

private:
    void accept() {
        while (QTcpSocket* s = m_server.nextPendingConnection()) {
            ++m_connections;
            s->setParent(this);
            // A silent server still emits accepted(). The flag is looked at only here, so it must
            // be set before the connection comes in.
            if (!m_silent)
                connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
            Q_EMIT accepted();
        }
    }

    void read(QTcpSocket* s) {
        QByteArray& buf = m_buffers[s];
        buf += s->readAll();
        // A request may arrive in pieces: until the blank line is there, the bytes stay in the
        // buffer for the next call.
        const qsizetype end = buf.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        RecordedRequest req;
        const QList<QByteArray> lines = buf.left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        req.method = first.value(0);
        req.target = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                req.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
        }
        const qsizetype length = req.headers.value("content-length", "0").toLongLong();
        // The blank-line marker takes 4 bytes. With the marker at 100 and a length of 20 the
        // request is whole at 124 bytes; with fewer, the headers are parsed again on the next
        // call. A missing length counts as 0.
        if (buf.size() < end + 4 + length)
            return;
        req.body = buf.mid(end + 4, length);
        buf.clear();
        m_requests.append(req);
        Q_EMIT received();
        // No handler means 200 with {}. A handler that returns nothing leaves the socket open and
        // the client waiting.
        const std::optional<QByteArray> answer =
            m_handler ? m_handler(req) : std::optional<QByteArray>(response(200, "{}"));
        if (answer) {
            s->write(*answer);
            s->disconnectFromHost();
        }
    }

    QTcpServer m_server;
    Handler m_handler;
    bool m_silent = false;
    int m_connections = 0;
    QList<RecordedRequest> m_requests;
    QMap<QTcpSocket*, QByteArray> m_buffers;
};
