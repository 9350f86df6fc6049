#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace app::core {

// The text forms of records for the developer log. Each field is a label ("dateTime") and its
// value already in text form; the layout adds ": " after the label. Nothing parses these texts.
using DebugField = QPair<QString, QString>;
using DebugFields = QList<DebugField>;

// "Name(a: 1, b: 2)"
QString debugTextOneLine(const QString& record, const DebugFields& fields);
// "Name(\n  a: 1,\n  b: 2\n)\n"
QString debugTextLines(const QString& record, const DebugFields& fields);
// "    Name {\n    a: 1,\n    b: 2\n    }"
QString debugTextBraceBlock(const QString& record, const DebugFields& fields);
// "a: 1, b: 2"
QString debugTextLabelList(const DebugFields& fields);

QString debugValue(bool value);
QString debugValue(qint64 value);
QString debugValue(int value);
QString debugValue(double value); // shortest form that reads back, with a point ("12.0")
inline QString debugValue(const QString& value) {
    return value;
}
// Secrets in text forms (socket tokens, order hashes): "***" when set, "" when empty.
QString maskedSecret(const QString& value);

} // namespace app::core
