#pragma once

// Starts a velmora-sandbox process on free loopback ports and talks to it over real HTTP and
// WebSocket connections, the way the terminal does.

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QProcess>
#include <QSslCertificate>
#include <QStringList>
#include <QTemporaryDir>
#include <QWebSocket>

#include <functional>
#include <memory>

namespace sandboxtest {

constexpr int kWaitMs = 10000;

struct HttpResult {
    int status = 0;
    QJsonObject body;
    QByteArray raw; // the body as it came
    QList<QByteArray> setCookies;
};

class SandboxProcess {
public:
    explicit SandboxProcess(QStringList extraArgs = {});
    ~SandboxProcess();

    bool start(const QString& dataDir); // reads the ports line
    void stop();
    bool isRunning() const { return process_.state() == QProcess::Running; }
    // How the process ended ("exit code 1", "crashed"), for a failure message.
    QString exitText() const {
        return process_.exitStatus() == QProcess::CrashExit
                   ? QStringLiteral("crashed")
                   : QStringLiteral("exit code %1").arg(process_.exitCode());
    }
    QString error() const { return error_; }
    quint16 httpPort() const { return http_; }
    quint16 feedPort() const { return feed_; }
    quint16 messagePort() const { return message_; }
    quint16 chartPort() const { return chart_; }
    QString logFile() const { return logFile_; }
    bool tls() const { return !caCert_.isNull(); }
    void setTls(const QSslCertificate& ca) { caCert_ = ca; }

    // path is relative to the origin, e.g. "/api/v1/public/auth"
    HttpResult request(const QByteArray& method, const QString& path, const QByteArray& body = {},
                       const QByteArray& cookie = {}, bool withChannelHeader = true);

    // Signs in with the exact body the terminal sends; returns the cookie header value ("" on
    // failure).
    QByteArray signIn(const QString& userId, const QString& password, HttpResult* result = nullptr);
    QString socketToken(const QByteArray& cookie);

private:
    QStringList extraArgs_;
    QProcess process_;
    QString error_;
    QString logFile_;
    quint16 http_ = 0, feed_ = 0, message_ = 0, chart_ = 0;
    QSslCertificate caCert_;
    std::unique_ptr<QNetworkAccessManager> nam_;
};

// A socket that keeps every text frame it receives.
class FrameClient {
public:
    FrameClient()
        : FrameClient(QSslCertificate()) {}
    explicit FrameClient(const QSslCertificate& ca);
    bool open(const QString& url, const QByteArray& cookie = {});
    void send(const QString& text);
    // Waits for a frame (after index `from`) whose "t" is kind and that passes the predicate.
    QJsonObject waitFor(const QString& kind,
                        const std::function<bool(const QJsonObject&)>& pred = {}, int from = 0,
                        int* index = nullptr);
    bool waitForDisconnect();
    int count() const { return int(frames_.size()); }
    const QList<QJsonObject>& frames() const { return frames_; }
    QWebSocket& socket() { return socket_; }

private:
    QWebSocket socket_;
    QList<QJsonObject> frames_;
};

QString deviceIdFor(const QString& userId);
QString sandboxBinary();
QString newOrderText(const QString& account, const QString& qty, const QString& type,
                     const QString& price, const QString& side, const QString& symbol,
                     const QString& tif, const QString& market, const QString& pin,
                     const QString& houseSide, const QString& hash, const QString& action = "order",
                     const QString& stopLimit = "0");
QString cancelText(const QString& account, const QString& exchId, const QString& houseId,
                   const QString& side, const QString& symbol, const QString& market,
                   const QString& pin, const QString& houseSide, const QString& hash);
QString freshHash();
// The tag=value pairs of a "pm" text.
QHash<QString, QString> pmFields(const QJsonObject& frame);
QList<QJsonObject> rowsOf(const QJsonObject& tableReply);
// One company data set of a symbol ("market/stocks", ...) for the session of `cookie`.
HttpResult companyDataRequest(SandboxProcess& sandbox, const QByteArray& cookie,
                              const QString& path, const QString& symbol);

} // namespace sandboxtest
