/*
 * Turns JSON replies into values the parsers can use. The zip step makes one keyed object per data
 * row, and the typed readers then take single members out of such an object or out of the reply
 * itself. The readers record a failure in a caller-owned text instead of throwing, so a parser can
 * read on and test that text once at its end.
 */
#include "app/watch/reply_table.h"

#include <QJsonArray>
#include <cmath>

namespace app::watch {

std::optional<QList<QJsonObject>> zipReplyTable(const QJsonObject& table) {
    const QJsonValue header = table.value(QStringLiteral("header"));
    const QJsonValue data = table.value(QStringLiteral("data"));
    if (!header.isArray() || !data.isArray())
        return std::nullopt;
    const QJsonArray names = header.toArray();
    QList<QJsonObject> rows;
    const QJsonArray values = data.toArray();
    rows.reserve(values.size());
    for (const QJsonValue& rv : values) {
        // A data item that is not a list becomes an empty row, so the result keeps one entry per
        // data item.
        const QJsonArray r = rv.toArray();
        QJsonObject row;
        // The shorter side ends the row: with three names and two values the third key is absent,
        // and surplus values are dropped.
        for (qsizetype i = 0; i < names.size() && i < r.size(); ++i)
            row.insert(names.at(i).toString(), r.at(i));
        rows.append(row);
    }
    return rows;
}

// Only the first failure is kept, so the text names the earliest bad member. With a null error the
// readers still return their defaults.
static void fail(QString* error, const QString& text) {
    if (error && error->isEmpty())
        *error = text;
}

QString requiredText(const QJsonObject& row, const QString& key, QString* error) {
    const QJsonValue v = row.value(key);
    if (!v.isString()) {
        fail(error, QStringLiteral("\"%1\" is not a text").arg(key));
        return {};
    }
    return v.toString();
}

QString textOr(const QJsonObject& row, const QString& key, const QString& fallback,
               QString* error) {
    const QJsonValue v = row.value(key);
    if (v.isUndefined() || v.isNull())
        return fallback;
    if (!v.isString()) {
        fail(error, QStringLiteral("\"%1\" is not a text").arg(key));
        return fallback;
    }
    return v.toString();
}

bool requiredBool(const QJsonObject& reply, const QString& key, QString* error) {
    const QJsonValue v = reply.value(key);
    if (!v.isBool()) {
        fail(error, QStringLiteral("\"%1\" is not a truth value").arg(key));
        return false;
    }
    return v.toBool();
}

double requiredNumber(const QJsonObject& reply, const QString& key, QString* error) {
    const QJsonValue v = reply.value(key);
    if (!v.isDouble()) {
        fail(error, QStringLiteral("\"%1\" is not a number").arg(key));
        return 0.0;
    }
    return v.toDouble();
}

QString valueText(const QJsonValue& v) {
    if (v.isString())
        return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        // 12.0 prints as "12" and 12.5 as "12.5". The bound keeps the cast to qint64 in range.
        if (std::floor(d) == d && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

QString baseSymbolOf(const QString& symbolCode) {
    // "ABC-X" gives "ABC"; a code that starts with a dash gives an empty base.
    const qsizetype dash = symbolCode.indexOf(u'-');
    return dash < 0 ? symbolCode : symbolCode.left(dash);
}

QString symbolLogoUrl(const QString& apiBaseUrl, const QString& symbolCode) {
    return apiBaseUrl + QStringLiteral("/assets/logos/") + baseSymbolOf(symbolCode).toUpper() +
           QStringLiteral(".png");
}

} // namespace app::watch
