#pragma once

#include <QDate>
#include <QString>
#include <optional>

// Text rules of the kit's input fields: grouped whole numbers and typed dates.
namespace app::ui_kit::text_rules {

// "#,##0" in the program's English locale: 1234567 gives "1,234,567".
QString formatGroupedInteger(qint64 v);
// Strips every ",", trims, and reads a decimal integer; nullopt for empty text, anything that
// is not an integer, or a number beyond 64 bits.
std::optional<qint64> parseGroupedInteger(const QString& text);
// Keeps only the digits 0 to 9.
QString digitsOnly(const QString& text);

// The precision of a desktop date field.
enum class DDateMode { date, monthYear, year };
using DateFieldMode = DDateMode;

QString ddateModeText(DDateMode m); // "DDateMode.date", ...
QString datePattern(DDateMode m);   // "dd/MM/yyyy", "MM/yyyy", "yyyy"
int dateMaxChars(DDateMode m);      // 10, 7, 4
QString dateHint(DDateMode m);      // the pattern in lower case
// What typing or pasting leaves in a date field: only [0-9/], at most the mode's length.
QString filterDateInput(DDateMode m, const QString& text);

// Strict reading of a field's text in its mode; a month-year gives the month's first day, a
// year its 1 January; text that does not read (31/02/2024, "202") gives nothing.
std::optional<QDate> parseDateFieldText(DDateMode m, const QString& text);

struct PickerRange {
    QDate first;   // 1 January ten years before today's year
    QDate last;    // today
    QDate initial; // the field's date clamped into [first, last], today when unreadable
};
PickerRange datePickerRange(DDateMode m, const QString& fieldText, const QDate& today);

} // namespace app::ui_kit::text_rules
