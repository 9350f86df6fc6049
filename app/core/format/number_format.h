#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace app::core {

// Numbers travel as texts. The formatters that screens call never throw: grouping commas are
// removed first and a text that still does not parse is treated as 0.

// A decimal floating-point number: optional sign, digits, optional point and fraction, optional
// exponent; surrounding white space ignored; "," not accepted. None when it does not parse or
// is not finite.
std::optional<double> parseDecimalStrict(const QString& text);
// The same after removing every ",".
std::optional<double> parseDecimalLenient(const QString& text);
// Plain decimals only ("1000", "10.25", "-3": a sign, up to 15 digits, a point with digits after
// it), read in place without the locale machinery and with the value the general reader gives;
// none for any other text.
std::optional<double> readPlainDecimal(QStringView text);

// "###,###,###,###,##0.00": grouped, two decimals. "" stays "", unparsable gives "0.00".
QString formatAmount(const QString& text);
// "###,###,###,###": the floor, grouped. "" stays "", unparsable gives "0".
QString formatQuantity(const QString& text);
// 1.50K, 2.00M, 3.00B; below 1,000 (and every negative) the shortest form with a point
// ("500.0"). "" stays "", unparsable gives "Invalid input".
QString formatCompactNumber(const QString& text);

// The value grouped with two decimals ("-1,234.50").
QString formatAmountValue(double value);
// The floor of the value, grouped.
QString formatQuantityValue(double value);
// The shortest text that reads back as the same double, always with a point: "500.0", "12.5".
QString shortestDoubleText(double value);
// "(1.23%)": two decimals and a percent sign in parentheses; "(0.0%)" for a value that is not a
// number. Every screen that shows a change in percent this way takes it from here.
QString parenPercentText(double value);

} // namespace app::core
