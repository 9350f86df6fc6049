#include "app/session/reply_fields.h"

#include "app/core/net/repository_error.h"
#include "app/session/session_error.h"
#include "app/session/tabular_rows.h"

#include <QJsonDocument>
#include <QLocale>
#include <cmath>

namespace app::session {

QString failureText(const std::exception& e) {
    if (auto* r = dynamic_cast<const ReplyFormatError*>(&e))
        return r->text();
    if (auto* r = dynamic_cast<const core::RepositoryError*>(&e))
        return r->text();
    if (auto* s = dynamic_cast<const session::SessionError*>(&e))
        return s->text();
    return QString::fromUtf8(e.what());
}

namespace reply {

namespace {

[[noreturn]] void wrongKind(const QString& key, const char* wanted) {
    throw ReplyFormatError(QStringLiteral("\"%1\" is not %2").arg(key, QLatin1String(wanted)));
}

bool absent(const QJsonValue& v) {
    return v.isUndefined() || v.isNull();
}

// Whole and within qint64, so that the readers' conversion is defined.
bool isWhole(double d) {
    return std::isfinite(d) && std::floor(d) == d && d < 9223372036854775808.0 &&
           d >= -9223372036854775808.0;
}

} // namespace

bool requiredBool(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (!v.isBool())
        wrongKind(key, "a truth value");
    return v.toBool();
}

std::optional<bool> optBool(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (absent(v))
        return std::nullopt;
    if (!v.isBool())
        wrongKind(key, "a truth value");
    return v.toBool();
}

QString text(const QJsonObject& o, const QString& key, const QString& fallback) {
    const QJsonValue v = o.value(key);
    if (absent(v))
        return fallback;
    if (!v.isString())
        wrongKind(key, "a text");
    return v.toString();
}

QString requiredText(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (!v.isString())
        wrongKind(key, "a text");
    return v.toString();
}

void checkNumber(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (!absent(v) && !v.isDouble())
        wrongKind(key, "a number");
}

void checkInteger(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (!absent(v) && !(v.isDouble() && isWhole(v.toDouble())))
        wrongKind(key, "a whole number");
}

qint64 integer(const QJsonObject& o, const QString& key, qint64 fallback) {
    const QJsonValue v = o.value(key);
    if (v.isUndefined())
        return fallback;
    if (!(v.isDouble() && isWhole(v.toDouble())))
        wrongKind(key, "a whole number");
    return qint64(v.toDouble());
}

qint64 requiredInteger(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (!(v.isDouble() && isWhole(v.toDouble())))
        wrongKind(key, "a whole number");
    return qint64(v.toDouble());
}

QJsonArray requiredArray(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (!v.isArray())
        wrongKind(key, "a list");
    return v.toArray();
}

std::optional<QJsonArray> optArray(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (absent(v))
        return std::nullopt;
    if (!v.isArray())
        wrongKind(key, "a list");
    return v.toArray();
}

QJsonObject requiredObject(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (!v.isObject())
        wrongKind(key, "an object");
    return v.toObject();
}

std::optional<QJsonObject> optObject(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (absent(v))
        return std::nullopt;
    if (!v.isObject())
        wrongKind(key, "an object");
    return v.toObject();
}

QList<QJsonObject> objectsOf(const QJsonArray& list, const QString& what) {
    QList<QJsonObject> out;
    out.reserve(list.size());
    for (const QJsonValue& v : list) {
        if (!v.isObject())
            wrongKind(what, "a list of objects");
        out.append(v.toObject());
    }
    return out;
}

QList<QJsonObject> tabularRows(const QJsonObject& o) {
    const auto header = optArray(o, QStringLiteral("header"));
    const auto data = optArray(o, QStringLiteral("data"));
    if (!header || !data)
        return {};
    QJsonObject zipped;
    try {
        zipped = session::rowsToNewData(*data, *header);
    } catch (const session::SessionError& e) {
        throw ReplyFormatError(e.text());
    }
    return objectsOf(zipped.value(QStringLiteral("newData")).toArray(), QStringLiteral("data"));
}

QString textForm(const QJsonValue& v, const QString& nullText) {
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double: {
        const double d = v.toDouble();
        if (isWhole(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    default:
        return nullText;
    }
}

QString envelopeMsg(const QJsonObject& o) {
    checkNumber(o, QStringLiteral("execTime"));
    checkInteger(o, QStringLiteral("errCode"));
    return text(o, QStringLiteral("msg"));
}

} // namespace reply
} // namespace app::session
