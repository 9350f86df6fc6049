/*
 * Looks up order-event colours, reads saved table layouts out of a JSON document and decides how
 * many log rows to show. The two layout readers share tableEntry and check the JSON type at each
 * level, so a missing or mistyped part leads to an empty result. No function changes its input or
 * keeps state between calls, apart from the constant colour table.
 */
#include "app/ui_kit/display_rules/small_helpers.h"

#include <QJsonArray>
#include <algorithm>

namespace app::ui_kit::small_helpers {

quint32 orderEventColour(const QString& key, bool darkTheme) {
    struct Row {
        quint32 argb;
        QStringList keys;
    };
    static const Row rows[] = {
        {0xFF00C7C6, {"10", "G0", "1A", "GA", "1M", "GM"}},
        {0xFFD732BE, {"20", "50", "Y0"}},
        {0xFFCEB2B5, {"2A", "5A", "2M", "5M", "YM"}},
        {0xFF000096, {"11", "12", "G1", "G2", "1F", "GF"}},
        {0xFFCF14AA, {"21", "22", "51", "52", "2F", "5F", "YF"}},
        {0xFF7B7218, {"14", "G4"}},
        {0xFFC35D61, {"24", "54", "Y4"}},
        {0xFF6D75A6, {"15", "G5"}},
        {0xFFD34E25, {"25", "55", "Y5"}},
    };
    // Exact, case-sensitive match: "1F" is found in the fourth row and gives 0xFF000096. No key
    // stands in two rows, so the row order does not affect the result; keep it so when adding one.
    for (const Row& r : rows) {
        if (r.keys.contains(key)) {
            return r.argb;
        }
    }
    return darkTheme ? 0xFFFFFFFF : 0xFF000000;
}

namespace {
// A missing "tables" object reads as an empty one and a missing key as an undefined value, which
// the callers' isObject test turns away.
QJsonValue tableEntry(const QJsonObject& doc, const QString& key) {
    return doc.value(QStringLiteral("tables")).toObject().value(key);
}
} // namespace

QStringList readTableColumnOrder(const QJsonObject& document, const QString& tableKey) {
    QStringList out;
    const QJsonValue entry = tableEntry(document, tableKey);
    if (!entry.isObject()) {
        return out;
    }
    const QJsonValue order = entry.toObject().value(QStringLiteral("o"));
    if (!order.isArray()) {
        return out;
    }
    // Each element gives one text, so the result has the length and order of the array.
    for (const QJsonValue& v : order.toArray()) {
        if (v.isString()) {
            out << v.toString();
        } else if (v.isDouble()) {
            const double d = v.toDouble();
            // Whole numbers are written without a fraction or exponent: 3.0 gives "3", 2.5 gives
            // "2.5".
            out << (d == std::floor(d) ? QString::number(qint64(d)) : QString::number(d));
        } else if (v.isBool()) {
            out << (v.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        } else {
            out << QStringLiteral("null");
        }
    }
    return out;
}

QHash<QString, double> readTableColumnWidths(const QJsonObject& document, const QString& tableKey) {
    QHash<QString, double> out;
    const QJsonValue entry = tableEntry(document, tableKey);
    if (!entry.isObject()) {
        return out;
    }
    QJsonValue widths = entry.toObject().value(QStringLiteral("w"));
    // In the flat form a column may itself be called "w". Its value is then a number, not an
    // object, so {"w": 80, "Bid": 60} still gives both widths.
    if (!widths.isObject()) {
        widths = entry; // the older flat form
    }
    const QJsonObject w = widths.toObject();
    for (auto it = w.begin(); it != w.end(); ++it) {
        // Also skips the "o" array when an entry without "w" is read as the flat form.
        if (it.value().isDouble()) {
            out.insert(it.key(), it.value().toDouble());
        }
    }
    return out;
}

// With 450 rows in total, successive calls near the end go from 200 to 400 to 450 and then stay
// there.
int logRowsShown(int shown, int total, double distanceToEnd) {
    if (distanceToEnd <= 600 && shown < total) {
        return std::min(total, shown + kLogRowsStep);
    }
    return shown;
}

} // namespace app::ui_kit::small_helpers
