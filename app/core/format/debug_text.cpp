/*
 * Builds the log texts of records. The layouts share one joining helper and differ only in indent,
 * separator and the frame around the fields, while debugValue turns single values into the text a
 * field expects.
 */
#include "app/core/format/debug_text.h"

#include "app/core/format/number_format.h"

namespace app::core {

namespace {
// The separator goes between fields only, so there is none after the last. With no fields the
// result is empty and just the frame remains, as in "Name()".
QString joined(const DebugFields& fields, const QString& indent, const QString& sep) {
    QString out;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += sep;
        out += indent + fields[i].first + QStringLiteral(": ") + fields[i].second;
    }
    return out;
}
} // namespace

QString debugTextOneLine(const QString& record, const DebugFields& fields) {
    return record + QLatin1Char('(') + joined(fields, QString(), QStringLiteral(", ")) +
           QLatin1Char(')');
}

QString debugTextLines(const QString& record, const DebugFields& fields) {
    return record + QStringLiteral("(\n") +
           joined(fields, QStringLiteral("  "), QStringLiteral(",\n")) + QStringLiteral("\n)\n");
}

QString debugTextBraceBlock(const QString& record, const DebugFields& fields) {
    return QStringLiteral("    ") + record + QStringLiteral(" {\n") +
           joined(fields, QStringLiteral("    "), QStringLiteral(",\n")) +
           QStringLiteral("\n    }");
}

QString debugTextLabelList(const DebugFields& fields) {
    return joined(fields, QString(), QStringLiteral(", "));
}

QString debugValue(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
QString debugValue(qint64 value) {
    return QString::number(value);
}
QString debugValue(int value) {
    return QString::number(value);
}
QString debugValue(double value) {
    return shortestDoubleText(value);
}

// The mask has a fixed length, so the log shows whether a secret is set but not how long it is.
QString maskedSecret(const QString& value) {
    return value.isEmpty() ? QString() : QStringLiteral("***");
}

} // namespace app::core
