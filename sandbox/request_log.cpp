/*
 * Masks secret values and appends what is left to a log file, one compact JSON object per line.
 * HTTP requests and socket frames come in through logHttp and logFrame, which mask their parts and
 * pass an entry to write(), where the time is added. The masking must happen before write(), which
 * stores the entry as it gets it. Until open() has succeeded, logging calls do nothing.
 */
#include "sandbox/request_log.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrlQuery>

namespace sandbox {

// The whole key must match, whatever its case: "orderHash" is secret, "pinned" is not. New entries
// must be in lower case, because the key is lowered before the lookup.
bool isSecretKey(const QString& key) {
    static const QStringList secrets = {
        QStringLiteral("password"),  QStringLiteral("pass"),      QStringLiteral("oldpass"),
        QStringLiteral("newpass"),   QStringLiteral("conpass"),   QStringLiteral("pin"),
        QStringLiteral("oldpin"),    QStringLiteral("newpin"),    QStringLiteral("conpin"),
        QStringLiteral("token"),     QStringLiteral("orderhash"), QStringLiteral("cookie"),
        QStringLiteral("set-cookie")};
    return secrets.contains(key.toLower());
}

// Works on a copy and goes down through objects and arrays. A secret key's value is replaced
// whole, whatever its type, so {"pin":{"a":1}} becomes {"pin":"***"}.
QJsonValue maskSecrets(const QJsonValue& value) {
    if (value.isObject()) {
        QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            it.value() =
                isSecretKey(it.key()) ? QJsonValue(QLatin1String(kMask)) : maskSecrets(it.value());
        return o;
    }
    if (value.isArray()) {
        QJsonArray a = value.toArray();
        for (auto it = a.begin(); it != a.end(); ++it)
            *it = maskSecrets(*it);
        return a;
    }
    return value;
}

// A text that parses is written out again in compact form, so its spacing may differ from what was
// received.
QString maskSecretsInText(const QString& text) {
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &err);
    if (err.error == QJsonParseError::NoError && (doc.isObject() || doc.isArray())) {
        const QJsonValue masked =
            maskSecrets(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()));
        return QString::fromUtf8(
            (masked.isObject() ? QJsonDocument(masked.toObject()) : QJsonDocument(masked.toArray()))
                .toJson(QJsonDocument::Compact));
    }
    // Not JSON (a truncated or malformed frame): mask anything that looks like a secret member.
    static const QRegularExpression pattern(
        QStringLiteral("(\"(?:password|pass|oldPass|newPass|conPass|pin|oldPin|newPin|conPin|token|"
                       "orderHash)\"\\s*:\\s*"
                       ")\"[^\"]*\"?"),
        QRegularExpression::CaseInsensitiveOption);
    // The closing quote is optional in the pattern, so a value cut off in the middle is masked
    // too: {"pin":"12 becomes {"pin":"***".
    QString out = text;
    out.replace(pattern, QStringLiteral("\\1\"***\""));
    return out;
}

bool RequestLog::open(const QString& path, QString& error) {
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        error = QStringLiteral("cannot open log file ") + path;
        return false;
    }
    return true;
}

void RequestLog::write(QJsonObject entry) {
    if (!file_.isOpen())
        return;
    entry.insert(QStringLiteral("time"),
                 QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    file_.write(QJsonDocument(entry).toJson(QJsonDocument::Compact));
    file_.write("\n");
    // Flushed after each entry, so a reader of the file sees it without waiting for the log to
    // close.
    file_.flush();
}

void RequestLog::logHttp(const QString& method, const QString& path, const QString& query,
                         const QByteArray& body, int status) {
    if (!file_.isOpen())
        return;
    QUrlQuery q(query);
    // Keys are decoded before the check, so a percent-encoded "token" is recognised as well. For
    // example, a=1&token=x is logged as a=1&token=***.
    auto items = q.queryItems(QUrl::FullyDecoded);
    for (auto& item : items)
        if (isSecretKey(item.first))
            item.second = QLatin1String(kMask);
    QUrlQuery masked;
    masked.setQueryItems(items);
    QJsonObject entry{{QStringLiteral("channel"), QStringLiteral("http")},
                      {QStringLiteral("method"), method},
                      {QStringLiteral("path"), path},
                      {QStringLiteral("query"), masked.toString(QUrl::FullyDecoded)},
                      {QStringLiteral("status"), status}};
    // An empty body adds no field. A JSON object is logged in full as "body"; anything else goes
    // to "bodyText", cut to its first 4096 bytes.
    if (!body.isEmpty()) {
        QJsonParseError err;
        const QJsonDocument doc = QJsonDocument::fromJson(body, &err);
        if (err.error == QJsonParseError::NoError && doc.isObject())
            entry.insert(QStringLiteral("body"), maskSecrets(doc.object()));
        else
            entry.insert(QStringLiteral("bodyText"),
                         maskSecretsInText(QString::fromUtf8(body.left(4096))));
    }
    write(entry);
}

void RequestLog::logFrame(const QString& server, const QString& event, const QString& frame) {
    if (!file_.isOpen())
        return;
    // The frame is cut before it is masked, so one longer than 65536 characters normally no longer
    // parses and is masked by pattern.
    write({{QStringLiteral("channel"), server},
           {QStringLiteral("event"), event},
           {QStringLiteral("frame"), maskSecretsInText(frame.left(65536))}});
}

} // namespace sandbox
