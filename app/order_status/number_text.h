#pragma once

#include <QString>
#include <optional>

namespace app::order_status {

// Figures arrive as texts ("1,250.00", " 10 "). They are read after trimming and removing ","; a
// text that is not a finite decimal number gives none.
std::optional<double> readNumber(const QString& text);
// The desktop rule: a text that cannot be read counts as 0.
double numberOr0(const QString& text);
// A whole number (digits with an optional sign, after trimming and removing ","), else none.
std::optional<qint64> readWholeNumber(const QString& text);

// "###,###,###,###,##0.00" and "###,###,###,###" (floored).
QString formatAmount(double value);
QString formatQuantity(double value);
// The same on texts; none when the text is not a number (callers decide what that means).
std::optional<QString> formatAmountText(const QString& text);
std::optional<QString> formatQuantityText(const QString& text);
// What a grid cell shows: the formatted number, or the text as it came when it is not one.
QString shownQuantity(const QString& text);
QString shownAmount(const QString& text);

} // namespace app::order_status
