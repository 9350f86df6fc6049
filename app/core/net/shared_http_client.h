#pragma once

#include "app/core/config/app_config.h"
#include "app/core/log/dev_log.h"
#include "app/core/net/app_cookie_store.h"
#include "app/core/net/http_failure.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QSslConfiguration>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace engine {
class Clock;
class DeviceInfoSource;
} // namespace engine

namespace app::core {

// Request headers in the order they are set.
using HeaderMap = QList<QPair<QByteArray, QByteArray>>;

struct HttpTimeouts {
    int connectMs = 30000; // until the request is written (TLS handshake included)
    int receiveMs = 30000; // longest silence while waiting for the reply
};

struct HttpRequestData {
    QByteArray method;
    QString path; // the full endpoint path, may carry its own query text
    HeaderMap headers;
    std::optional<QJsonObject> query; // appended to the path's query, every value encoded
    std::optional<QJsonObject> body;  // sent as JSON
    // A JSON text sent exactly as given, for bodies whose key order the server fixes; takes
    // precedence over `body`.
    std::optional<QByteArray> bodyText;
};

// A reply accepted by the status check (a status up to 503), or the client's failure.
struct HttpOutcome {
    std::optional<HttpClientFailure> failure;
    int status = 0;
    QByteArray body;
};

// The HTTP client of one application instance: one QNetworkAccessManager with the instance's
// in-memory cookie store, the connect and receive time-outs, the status check that treats
// every status up to 503 as a reply, and TLS with the deployment's optional extra CA.
class SharedHttpClient : public QObject {
    Q_OBJECT
public:
    SharedHttpClient(AppConfig config, DevLog log, std::function<QString()> computerName,
                     engine::Clock* clock = nullptr, HttpTimeouts timeouts = {},
                     QObject* parent = nullptr);
    ~SharedHttpClient() override;

    const AppConfig& config() const { return m_config; }
    const DevLog& log() const { return m_log; }
    AppCookieStore* cookieStore() const { return m_cookies; }
    QNetworkAccessManager* networkAccess() { return &m_nam; }
    // TLS settings of every call (system roots plus the deployment's extra trusted CA).
    const QSslConfiguration& sslConfiguration() const { return m_ssl; }

    // The deployment's fixed header with the value "2", sent with every call.
    const HeaderMap& fixedRequestHeaders() const { return m_fixedHeaders; }

    // Headers that go with every later request of any method.
    void setCommonHeader(const QByteArray& name, const QByteArray& value);
    QByteArray commonHeader(const QByteArray& name) const;

    // The computer name from the device information; empty when it cannot be read.
    QString readComputerName() const;
    // Puts the computer name into the common "user-agent" header; a failure changes nothing.
    void setUserAgentFromComputerName();

    void copyCookiesToPath(const QString& sourcePath, const QString& targetPath);

    // What a GET reply with errCode 403 does: the handler starts the silent re-login and gives
    // true where the page-set home exists; without a handler (the desktop) nothing happens.
    void setForbiddenHandler(std::function<bool()> handler) { m_forbidden = std::move(handler); }
    bool handleForbidden() const { return m_forbidden ? m_forbidden() : false; }

    QUrl urlFor(const QString& path, const std::optional<QJsonObject>& query) const;

    // Sends one request. Never throws for network reasons: the outcome carries the failure.
    QCoro::Task<HttpOutcome> send(HttpRequestData call);

Q_SIGNALS:
    // The request has been written to the connection; the receive time-out runs from here.
    void requestWritten(const QString& path);

private:
    AppConfig m_config;
    DevLog m_log;
    std::function<QString()> m_computerName;
    engine::Clock* m_clock;
    HttpTimeouts m_timeouts;
    QNetworkAccessManager m_nam;
    AppCookieStore* m_cookies;
    QSslConfiguration m_ssl;
    HeaderMap m_fixedHeaders;
    HeaderMap m_common;
    std::function<bool()> m_forbidden;
};

// The one holder of the shared client that every repository receives.
struct SharedHttpClientHolder {
    SharedHttpClient* client = nullptr;
};

// The computer name of the device information, read on first use and kept; a failed read
// throws, which the client treats as "no name".
std::function<QString()> computerNameFrom(std::shared_ptr<engine::DeviceInfoSource> source);

// A query value as text: strings as they are, integral numbers without a fraction, truth values
// as "true"/"false", null as the empty text.
QString queryValueText(const QJsonValue& value);

} // namespace app::core
