#include "app/core/net/shared_http_client.h"

#include "engine/api/clock.h"
#include "engine/api/services.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QUrl>
#include <memory>
#include <qcoro/qcoronetworkreply.h>

namespace app::core {

namespace {

QByteArray headerSafe(const QString& value) {
    QString clean;
    clean.reserve(value.size());
    for (const QChar c : value) {
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f)
            clean.append(c);
    }
    return clean.trimmed().toUtf8();
}

void setHeader(HeaderMap& headers, const QByteArray& name, const QByteArray& value) {
    for (auto& h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
            h.second = value;
            return;
        }
    }
    headers.append({name, value});
}

bool isSocketLevel(QNetworkReply::NetworkError e) {
    switch (e) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
        return true;
    default:
        return false;
    }
}

enum class TimedOut { none, connect, receive };

struct RequestWatch {
    TimedOut timedOut = TimedOut::none;
    bool sslErrors = false;
    engine::Clock::TimerId connectTimer = 0;
    engine::Clock::TimerId receiveTimer = 0;
};

struct ReplyDeleter {
    void operator()(QNetworkReply* r) const {
        if (r)
            r->deleteLater();
    }
};

} // namespace

QString queryValueText(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double d = v.toDouble();
        if (std::abs(d) < 9.0e15 && d == double(qint64(d)))
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Array:
    case QJsonValue::Object:
        return QString::fromUtf8(v.isArray()
                                     ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                                     : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    default:
        return QString();
    }
}

SharedHttpClient::SharedHttpClient(AppConfig config, DevLog log,
                                   std::function<QString()> computerName, engine::Clock* clock,
                                   HttpTimeouts timeouts, QObject* parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_log(std::move(log))
    , m_computerName(std::move(computerName))
    , m_clock(clock ? clock : &engine::SystemClock::instance())
    , m_timeouts(timeouts)
    , m_cookies(new AppCookieStore(&m_nam)) {
    m_nam.setCookieJar(m_cookies); // the manager owns the jar
    m_nam.setAutoDeleteReplies(false);
    m_ssl = QSslConfiguration::defaultConfiguration();
    if (!m_config.trustedCaFile.isEmpty()) {
        const QList<QSslCertificate> extra =
            QSslCertificate::fromPath(m_config.trustedCaFile, QSsl::Pem);
        if (extra.isEmpty())
            logLongText(m_log, QStringLiteral("The trusted CA file could not be read: ") +
                                   m_config.trustedCaFile);
        else
            m_ssl.addCaCertificates(extra);
    }
    m_fixedHeaders.append({m_config.fixedHeaderName.toLatin1(), QByteArrayLiteral("2")});
}

SharedHttpClient::~SharedHttpClient() = default;

std::function<QString()> computerNameFrom(std::shared_ptr<engine::DeviceInfoSource> source) {
    auto cached = std::make_shared<std::optional<QString>>();
    return [source = std::move(source), cached]() -> QString {
        if (!*cached && source)
            *cached = source->deviceInfo().computerName; // read once, as the platform keeps it
        return cached->value_or(QString());
    };
}

void SharedHttpClient::setCommonHeader(const QByteArray& name, const QByteArray& value) {
    setHeader(m_common, name, value);
}

QByteArray SharedHttpClient::commonHeader(const QByteArray& name) const {
    for (const auto& h : m_common) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

QString SharedHttpClient::readComputerName() const {
    if (!m_computerName)
        return {};
    try {
        return m_computerName();
    } catch (...) {
        return {};
    }
}

void SharedHttpClient::setUserAgentFromComputerName() {
    const QByteArray name = headerSafe(readComputerName());
    if (!name.isEmpty())
        setCommonHeader(QByteArrayLiteral("user-agent"), name);
}

void SharedHttpClient::copyCookiesToPath(const QString& sourcePath, const QString& targetPath) {
    m_cookies->copyCookiesToPath(QUrl(m_config.apiOrigin), sourcePath, targetPath);
}

QUrl SharedHttpClient::urlFor(const QString& path, const std::optional<QJsonObject>& query) const {
    QUrl url(m_config.apiOrigin + path, QUrl::TolerantMode);
    if (!query || query->isEmpty())
        return url;
    // QUrlQuery leaves "+" as it is, which servers read as a blank: encode every key and value.
    QStringList parts;
    const QString existing = url.query(QUrl::FullyEncoded);
    if (!existing.isEmpty())
        parts << existing;
    auto add = [&parts](const QString& key, const QJsonValue& value) {
        parts << QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' +
                                     QUrl::toPercentEncoding(queryValueText(value)));
    };
    for (auto it = query->begin(); it != query->end(); ++it) {
        if (it.value().isArray()) {
            for (const QJsonValue& v : it.value().toArray())
                add(it.key(), v);
        } else {
            add(it.key(), it.value());
        }
    }
    url.setQuery(parts.join(QLatin1Char('&')), QUrl::StrictMode);
    return url;
}

QCoro::Task<HttpOutcome> SharedHttpClient::send(HttpRequestData call) {
    HttpOutcome out;
    const QString logPath = call.path.section(QLatin1Char('?'), 0, 0);
    auto fail = [&](HttpFailureKind kind) {
        HttpClientFailure f;
        f.kind = kind;
        f.method = call.method;
        f.path = logPath;
        return f;
    };

    QNetworkRequest req(urlFor(call.path, call.query));
    // Our own timers tell the two time-outs apart; the transfer time-out is only a backstop.
    req.setTransferTimeout(m_timeouts.connectMs + m_timeouts.receiveMs + 1000);
    req.setSslConfiguration(m_ssl);
    // HTTP/1.1 only: the time-outs follow the request's own write and read events.
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    for (const auto& h : m_common)
        req.setRawHeader(h.first, h.second);
    for (const auto& h : call.headers)
        req.setRawHeader(h.first, h.second);
    QByteArray data;
    if (call.bodyText || call.body) {
        data = call.bodyText ? *call.bodyText
                             : QJsonDocument(*call.body).toJson(QJsonDocument::Compact);
        req.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/json; charset=utf-8"));
    }

    std::unique_ptr<QNetworkReply, ReplyDeleter> reply;
    if (call.method == "GET")
        reply.reset(m_nam.get(req));
    else if (call.method == "POST")
        reply.reset(m_nam.post(req, data));
    else if (call.method == "PUT")
        reply.reset(m_nam.put(req, data));
    else
        reply.reset(m_nam.sendCustomRequest(req, call.method, data));

    QNetworkReply* r = reply.get();
    auto watch = std::make_shared<RequestWatch>();
    engine::Clock* clock = m_clock;
    const int receiveMs = m_timeouts.receiveMs;
    auto armReceive = [clock, watch, r, receiveMs] {
        if (watch->receiveTimer)
            clock->cancel(watch->receiveTimer);
        watch->receiveTimer = clock->singleShot(receiveMs, r, [watch, r] {
            watch->timedOut = TimedOut::receive;
            r->abort();
        });
    };
    watch->connectTimer = clock->singleShot(m_timeouts.connectMs, r, [watch, r] {
        watch->timedOut = TimedOut::connect;
        r->abort();
    });
    connect(r, &QNetworkReply::requestSent, r, [this, clock, watch, armReceive, logPath] {
        if (watch->connectTimer) {
            clock->cancel(watch->connectTimer);
            watch->connectTimer = 0;
        }
        armReceive();
        Q_EMIT requestWritten(logPath);
    });
    // Any sign of a reply also ends the connect phase, in case requestSent was not reported.
    auto progress = [clock, watch, armReceive] {
        if (watch->connectTimer) {
            clock->cancel(watch->connectTimer);
            watch->connectTimer = 0;
        }
        armReceive();
    };
    connect(r, &QNetworkReply::metaDataChanged, r, progress);
    connect(r, &QNetworkReply::readyRead, r, progress);
    connect(r, &QNetworkReply::sslErrors, r, [watch] { watch->sslErrors = true; });

    if (!r->isFinished())
        co_await r;

    if (watch->connectTimer)
        clock->cancel(watch->connectTimer);
    if (watch->receiveTimer)
        clock->cancel(watch->receiveTimer);

    if (watch->timedOut == TimedOut::connect) {
        out.failure = fail(HttpFailureKind::connectionTimeout);
        co_return out;
    }
    if (watch->timedOut == TimedOut::receive) {
        out.failure = fail(HttpFailureKind::receiveTimeout);
        co_return out;
    }
    const QVariant statusAttr = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError err = r->error();
    if (statusAttr.isValid() && err != QNetworkReply::OperationCanceledError) {
        const int status = statusAttr.toInt();
        const QByteArray body = r->readAll();
        if (status > 0 && status <= 503) {
            out.status = status;
            out.body = body;
            co_return out;
        }
        HttpClientFailure f = fail(HttpFailureKind::badResponse);
        f.status = status;
        f.body = body;
        out.failure = f;
        co_return out;
    }
    HttpClientFailure f;
    switch (err) {
    case QNetworkReply::NoError:
        f = fail(HttpFailureKind::badResponse); // a reply without a status
        break;
    case QNetworkReply::OperationCanceledError:
        f = fail(HttpFailureKind::cancelled);
        break;
    case QNetworkReply::TimeoutError:
        f = fail(HttpFailureKind::receiveTimeout);
        break;
    case QNetworkReply::SslHandshakeFailedError:
        if (watch->sslErrors) {
            f = fail(HttpFailureKind::badCertificate);
            break;
        }
        [[fallthrough]];
    default:
        if (isSocketLevel(err)) {
            f = fail(HttpFailureKind::connectionError);
            f.platformSocketError = true;
        } else {
            f = fail(HttpFailureKind::unknown);
        }
        f.message = r->errorString();
        break;
    }
    out.failure = f;
    co_return out;
}

} // namespace app::core
