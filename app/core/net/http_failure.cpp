#include "app/core/net/http_failure.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace app::core {

QString httpFailureKindName(HttpFailureKind kind) {
    switch (kind) {
    case HttpFailureKind::connectionTimeout:
        return QStringLiteral("connectionTimeout");
    case HttpFailureKind::sendTimeout:
        return QStringLiteral("sendTimeout");
    case HttpFailureKind::receiveTimeout:
        return QStringLiteral("receiveTimeout");
    case HttpFailureKind::badCertificate:
        return QStringLiteral("badCertificate");
    case HttpFailureKind::badResponse:
        return QStringLiteral("badResponse");
    case HttpFailureKind::cancelled:
        return QStringLiteral("cancelled");
    case HttpFailureKind::connectionError:
        return QStringLiteral("connectionError");
    case HttpFailureKind::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

QString HttpClientFailure::logText() const {
    QString s = QString::fromLatin1(method) + QLatin1Char(' ') + path;
    if (status)
        s += QStringLiteral(" status ") + QString::number(*status);
    return s + QLatin1Char(' ') + httpFailureKindName(kind);
}

HttpClientException::HttpClientException(HttpClientFailure failure)
    : std::runtime_error(failure.logText().toStdString())
    , m_failure(std::move(failure)) {}

namespace {

QString jsonValueText(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // Whole numbers print without a fraction; the cast is only defined inside qint64's
        // range, and a server may send any number (1e300 among them).
        constexpr double kLimit = 9223372036854775808.0; // 2^63
        if (d >= -kLimit && d < kLimit && d == std::trunc(d))
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    default:
        return QString();
    }
}

// The server's own words: the first present, non-null "message", "msg", "error" or "errors" of a
// JSON object body, or the text of any other body.
std::optional<QString> serverText(const std::optional<QByteArray>& body) {
    if (!body || body->trimmed().isEmpty())
        return std::nullopt;
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(*body, &pe);
    if (pe.error == QJsonParseError::NoError) {
        if (doc.isObject()) {
            const QJsonObject o = doc.object();
            for (const char* key : {"message", "msg", "error", "errors"}) {
                const QJsonValue v = o.value(QLatin1String(key));
                if (!v.isUndefined() && !v.isNull())
                    return jsonValueText(v);
            }
            return std::nullopt;
        }
        if (doc.isArray())
            return QString::fromUtf8(doc.toJson(QJsonDocument::Compact));
        if (doc.isNull())
            return std::nullopt;
    }
    // A JSON scalar ("text", 12, true) or something that is not JSON at all: its text form.
    const QJsonDocument scalar = QJsonDocument::fromJson("[" + *body + "]");
    if (scalar.isArray() && scalar.array().size() == 1) {
        const QJsonValue v = scalar.array().at(0);
        if (v.isNull())
            return std::nullopt;
        return jsonValueText(v);
    }
    return QString::fromUtf8(*body);
}

} // namespace

QString statusErrorMessage(std::optional<int> status, const std::optional<QByteArray>& body) {
    if (const auto own = serverText(body))
        return *own;
    if (status) {
        switch (*status) {
        case 400:
            return QStringLiteral("The request could not be processed.");
        case 401:
            return QStringLiteral("Authentication failed. Please sign in again.");
        case 403:
            return QStringLiteral("You do not have permission to perform this action.");
        case 404:
            return QStringLiteral("The requested resource could not be found.");
        case 405:
            return QStringLiteral("This action is not allowed.");
        case 408:
            return QStringLiteral("The request timed out. Please try again.");
        case 409:
            return QStringLiteral("A conflict occurred while processing the request.");
        case 422:
            return QStringLiteral("The submitted data is invalid.");
        case 429:
            return QStringLiteral("Too many requests were made. Please try again later.");
        case 500:
            return QStringLiteral("An internal server error occurred.");
        case 502:
            return QStringLiteral("The server is temporarily unavailable.");
        case 503:
            return QStringLiteral("The service is currently unavailable. Please try again later.");
        default:
            return QStringLiteral("An unexpected server error occurred (%1).").arg(*status);
        }
    }
    return QStringLiteral("An unexpected server error occurred.");
}

HttpErrorText httpClientErrorMessage(const HttpClientFailure& f) {
    auto socketText = [&f](const QString& first, const QString& second) {
        if (f.platformSocketError || f.message.contains(QLatin1String("Failed host lookup")))
            return second;
        return f.message.isEmpty() ? first : f.message;
    };
    switch (f.kind) {
    case HttpFailureKind::connectionTimeout:
        return {QStringLiteral("The connection to the server timed out. Please try again.")};
    case HttpFailureKind::sendTimeout:
        return {QStringLiteral("The request could not be sent in time. Please try again.")};
    case HttpFailureKind::receiveTimeout:
        return {QStringLiteral("The server took too long to respond. Please try again.")};
    case HttpFailureKind::badCertificate:
        return {QStringLiteral("The server certificate is invalid.")};
    case HttpFailureKind::badResponse:
        return {statusErrorMessage(f.status, f.body)};
    case HttpFailureKind::cancelled:
        return {QStringLiteral("The request was cancelled.")};
    case HttpFailureKind::connectionError:
        return {socketText(
            QStringLiteral("A connection error occurred."),
            QStringLiteral(
                "Unable to connect to the server. Please check your internet connection."))};
    case HttpFailureKind::unknown:
        break;
    }
    return {socketText(QStringLiteral("An unexpected error occurred."),
                       QStringLiteral("Unable to reach the server. Please check your internet "
                                      "connection and try again."))};
}

QJsonObject failureResultMap(const QString& msg, int errCode) {
    return QJsonObject{{QStringLiteral("success"), false},
                       {QStringLiteral("msg"), msg},
                       {QStringLiteral("execTime"), 0.0},
                       {QStringLiteral("errCode"), errCode}};
}

QJsonObject failureResultMap(const HttpClientFailure& failure) {
    return failureResultMap(httpClientErrorMessage(failure).message, failure.status.value_or(0));
}

} // namespace app::core
