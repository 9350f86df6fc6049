/*
 * Builds one-line log texts of research rows, periods and series points by handing a type name and
 * ordered name/value pairs to core::debugTextOneLine. The order of the pairs is part of the text,
 * and list values are first joined by valuesText.
 */
#include "app/research/company_data_texts.h"

#include "app/core/format/debug_text.h"
#include "app/research/company_data.h"

namespace app::research {

namespace {
// "1" and "2" give "[1, 2]", and an empty list gives "[]". Commas inside a value are not escaped,
// so the text cannot be reliably split back.
QString valuesText(const QStringList& values) {
    return u'[' + values.join(QStringLiteral(", ")) + u']';
}
} // namespace

// Uses the same type name as the six-field overload below, so in a log the two differ only by the
// fields that follow.
QString fieldEntityText(const QString& label, const QStringList& values) {
    return core::debugTextOneLine(
        QStringLiteral("FieldEntity"),
        {{QStringLiteral("label"), label}, {QStringLiteral("values"), valuesText(values)}});
}

QString fieldEntityText(const FieldEntity& f) {
    return core::debugTextOneLine(QStringLiteral("FieldEntity"),
                                  {{QStringLiteral("label"), f.label},
                                   {QStringLiteral("values"), valuesText(f.values)},
                                   {QStringLiteral("isHeading"), core::debugValue(f.isHeading)},
                                   {QStringLiteral("latex"), f.latex},
                                   {QStringLiteral("unit"), f.unit},
                                   {QStringLiteral("key"), f.key}});
}

QString periodEntityText(const PeriodEntity& p) {
    return core::debugTextOneLine(QStringLiteral("PeriodEntity"),
                                  {{QStringLiteral("year"), p.year},
                                   {QStringLiteral("periodStart"), p.periodStart},
                                   {QStringLiteral("periodEnd"), p.periodEnd},
                                   {QStringLiteral("yearEndDiff"), p.yearEndDiff}});
}

QString dividendPerShareEntityText(const DividendPerShareEntity& d) {
    return core::debugTextOneLine(
        QStringLiteral("DividendPerShareEntity"),
        {{QStringLiteral("year"), d.year}, {QStringLiteral("dividend"), d.dividend}});
}

} // namespace app::research
