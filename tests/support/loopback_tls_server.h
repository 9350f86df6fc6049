#pragma once

// An https server on 127.0.0.1 with the tests' self-signed certificate for 127.0.0.1
// (tests/core_net/test_server_cert.pem): it answers every request with one fixed body and counts
// the connections and the requests it saw. A client trusts it only when it adds that certificate
// to its CA list; a browser never does.

#include "support/build_paths.h"

#include <QFile>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QUrl>
#include <QtTest>

namespace testing {

inline QString testCertificateFile() {
    return testing::sourceDir() + QStringLiteral("/tests/core_net/test_server_cert.pem");
}

class LoopbackTlsServer : public QObject {
public:
    QByteArray body;
    QByteArray contentType = "text/html";
    int connections = 0;
    int requests = 0;

    bool start() {
        QFile keyIn(testing::sourceDir() + QStringLiteral("/tests/core_net/test_server_key.pem"));
        if (!keyIn.open(QIODevice::ReadOnly))
            return false;
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(QSslCertificate::fromPath(testCertificateFile()).value(0));
        conf.setPrivateKey(QSslKey(keyIn.readAll(), QSsl::Rsa));
        m_server.setSslConfiguration(conf);
        // A handshake the client breaks off counts as a connection too.
        connect(&m_server, &QSslServer::startedEncryptionHandshake, this,
                [this] { ++connections; });
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (auto* s = m_server.nextPendingConnection()) {
                connect(s, &QIODevice::readyRead, s, [this, s] {
                    if (!s->peek(65536).contains("\r\n\r\n"))
                        return;
                    s->readAll();
                    ++requests;
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: " + contentType +
                             "\r\nContent-Length: " + QByteArray::number(body.size()) +
                             "\r\nConnection: close\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
            }
        });
        return m_server.listen(QHostAddress::LocalHost);
    }
    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }

private:
    QSslServer m_server;
};

} // namespace testing
