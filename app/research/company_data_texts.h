#pragma once

#include <QString>

namespace app::research {

struct DividendPerShareEntity;
struct FieldEntity;
struct PeriodEntity;

// Developer-log text forms, one line each. A field's values are written as "[a, b]".
QString fieldEntityText(const FieldEntity& field); // label, values, isHeading, latex, unit, key
QString periodEntityText(const PeriodEntity& period);
QString dividendPerShareEntityText(const DividendPerShareEntity& point);

} // namespace app::research
