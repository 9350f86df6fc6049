/*
 * Converts between what a user types in a field and the numbers or dates behind it. datePattern is
 * the centre of the date half: the length limit, the hint, the input filter and the strict parser
 * derive from it, so a changed pattern reaches them together. Text that cannot be read comes back
 * as an empty optional, and datePickerRange replaces that with today.
 */
#include "app/ui_kit/text_rules/field_text.h"

#include <QLocale>

namespace app::ui_kit::text_rules {

QString formatGroupedInteger(qint64 v) {
    // The locale is named explicitly so that grouping does not follow the system settings; its
    // comma is the character parseGroupedInteger strips.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(v);
}

std::optional<qint64> parseGroupedInteger(const QString& text) {
    QString t = text;
    // Commas go wherever they stand, so "1,2,3" reads as 123 and a lone "," ends up empty.
    // Trimming comes second to catch spaces that a comma had shielded.
    t.remove(QLatin1Char(','));
    t = t.trimmed();
    if (t.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 v = t.toLongLong(&ok, 10);
    if (!ok) {
        return std::nullopt;
    }
    return v;
}

QString digitsOnly(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // QChar::isDigit would also accept digits of other scripts, hence the plain range test.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            out += c;
        }
    }
    return out;
}

QString ddateModeText(DDateMode m) {
    switch (m) {
    case DDateMode::date:
        return QStringLiteral("DDateMode.date");
    case DDateMode::monthYear:
        return QStringLiteral("DDateMode.monthYear");
    case DDateMode::year:
        return QStringLiteral("DDateMode.year");
    }
    return {};
}

QString datePattern(DDateMode m) {
    switch (m) {
    case DDateMode::date:
        return QStringLiteral("dd/MM/yyyy");
    case DDateMode::monthYear:
        return QStringLiteral("MM/yyyy");
    case DDateMode::year:
        return QStringLiteral("yyyy");
    }
    return {};
}

int dateMaxChars(DDateMode m) {
    return int(datePattern(m).size());
}

QString dateHint(DDateMode m) {
    return datePattern(m).toLower();
}

QString filterDateInput(DDateMode m, const QString& text) {
    QString out;
    for (QChar c : text) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('/')) {
            out += c;
        }
    }
    // Cuts after filtering, so that dropped characters do not use up the length: "a12/2024" in
    // month-year mode keeps "12/2024" whole.
    return out.left(dateMaxChars(m));
}

std::optional<QDate> parseDateFieldText(DDateMode m, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        return std::nullopt;
    }
    if (m == DDateMode::year) {
        if (t.size() != 4) {
            return std::nullopt;
        }
        bool ok = false;
        const int y = t.toInt(&ok);
        if (!ok) {
            return std::nullopt;
        }
        return QDate(y, 1, 1);
    }
    // Strict: the exact digit counts of the pattern, and a real calendar day.
    if (t.size() != datePattern(m).size()) {
        return std::nullopt;
    }
    // For "MM/yyyy" Qt fills in the absent day as 1, so "03/2024" gives 1 March 2024.
    const QDate d = QDate::fromString(t, datePattern(m));
    if (!d.isValid()) {
        return std::nullopt;
    }
    return d;
}

PickerRange datePickerRange(DDateMode m, const QString& fieldText, const QDate& today) {
    PickerRange r;
    r.last = today;
    r.first = QDate(today.year() - 10, 1, 1);
    // With today at 15/06/2024 the range starts at 01/01/2014; a typed 01/01/2030 is moved back to
    // today, and 01/01/2000 up to the start.
    QDate initial = parseDateFieldText(m, fieldText).value_or(today);
    if (initial < r.first) {
        initial = r.first;
    }
    if (initial > r.last) {
        initial = r.last;
    }
    r.initial = initial;
    return r;
}

} // namespace app::ui_kit::text_rules
