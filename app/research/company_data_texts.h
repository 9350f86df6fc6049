#pragma once

#include <QString>
#include <QStringList>

namespace app::research {

struct DividendPerShareEntity;
struct FieldEntity;
struct PeriodEntity;

// Developer-log text forms, one line each. A field's values are written as "[a, b]".
QString fieldEntityText(const FieldEntity& field); // label, values, isHeading, latex, unit, key
// The two-field kind of row: "FieldEntity(label: L, values: [a, b])".
QString fieldEntityText(const QString& label, const QStringList& values);
QString periodEntityText(const PeriodEntity& period);
QString dividendPerShareEntityText(const DividendPerShareEntity& point);

} // namespace app::research
