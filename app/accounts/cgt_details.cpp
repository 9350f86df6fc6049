/*
 * Turns the CGT report's table into grid rows and chart points. Both builders walk the entries
 * that entriesOf() picks out by column key, so row i and point i describe the same period. Each
 * entry holds one signed gain text, which is split into a profit and a loss by whether it contains
 * a minus sign.
 */
#include "app/accounts/cgt_details.h"

#include "app/accounts/account_insights.h"
#include "app/core/format/number_format.h"

#include <cmath>

namespace app::accounts {

namespace {

// One report entry by its keys; a key the table lacks reads "".
struct CgtEntry {
    QString month, year, gainLoss, taxPaid;
};

QList<CgtEntry> entriesOf(CgtMode mode, const InsightsTable& table) {
    const auto col = [&table](const char* key) { return table.keys.indexOf(QLatin1String(key)); };
    const qsizetype month = mode == CgtMode::monthly ? col("Month") : -1;
    const qsizetype year = col("Year"), gain = col("Gain/(Loss)"), tax = col("Tax_Paid/(Refund)");
    QList<CgtEntry> out;
    for (const QStringList& row : table.rows) {
        // Index -1 marks a column the table lacks, and row.value() covers a row shorter than the
        // key list; both read as an empty text, so a ragged row still gives an entry.
        const auto at = [&row](qsizetype i) { return i >= 0 ? row.value(i) : QString(); };
        out.append({at(month), at(year), at(gain), at(tax)});
    }
    return out;
}

// Day 1 of the entry's month; a year that is not a whole number is year 0.
QString monthLabel(const CgtEntry& e) {
    bool ok = false;
    const int year = e.year.trimmed().toInt(&ok);
    const int month = monthNumberFromAbbreviation(e.month);
    // QDate has no year 0; the label's two digits are all it needs.
    const QDate date(ok && year != 0 ? year : 2000, month, 1);
    // "JAN" with "2024" gives "Jan-24"; with a year of "0" or "n/a" it gives "Jan-00".
    const QString yy = ok && year != 0 ? date.toString(QStringLiteral("yy")) : QStringLiteral("00");
    return date.toString(QStringLiteral("MMM")) + QLatin1Char('-') + yy;
}

int yearOf(const CgtEntry& e) {
    bool ok = false;
    const int year = e.year.trimmed().toInt(&ok);
    return ok ? year : 0;
}

// Decided on the text, not the number: a minus sign anywhere makes the entry a loss.
bool isLoss(const QString& gainLoss) {
    return gainLoss.contains(QLatin1Char('-'));
}

// Profit and Loss cells alike: by the sign of the value shown.
CgtTone toneOf(double value) {
    if (value == 0)
        return CgtTone::zero;
    return value > 0 ? CgtTone::positive : CgtTone::negative;
}

} // namespace

double parseAmountIgnoringCommas(const QString& text) {
    bool ok = false;
    const double v = QString(text).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

int monthNumberFromAbbreviation(const QString& text) {
    static const QStringList months{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                    "JUL", "AUG", "SEP", "OCT", "NOV"};
    const qsizetype i = months.indexOf(text);
    return i >= 0 ? int(i) + 1 : 12;
}

QList<CgtGridRow> cgtGridRows(CgtMode mode, const InsightsTable& table) {
    QList<CgtGridRow> out;
    for (const CgtEntry& e : entriesOf(mode, table)) {
        const bool loss = isLoss(e.gainLoss);
        // "-1,500" gives profit "0.0" and loss "-1,500"; "1,500" gives the reverse. A gain of
        // exactly "0" is rewritten, so both cells start from the same "0.0".
        const QString profit =
            !loss && e.gainLoss != QLatin1String("0") ? e.gainLoss : QStringLiteral("0.0");
        const QString lossText = loss ? e.gainLoss : QStringLiteral("0.0");
        CgtGridRow row;
        row.cells << (mode == CgtMode::monthly ? monthLabel(e) : e.year)
                  << core::formatAmount(profit) << core::formatAmount(lossText)
                  << (mode == CgtMode::monthly ? core::formatQuantity(e.taxPaid) : e.taxPaid);
        // Tones come from the raw texts, not from the formatted cells, so a change of the display
        // format cannot alter a colour.
        row.tones << CgtTone::plain << toneOf(parseAmountIgnoringCommas(profit))
                  << toneOf(parseAmountIgnoringCommas(lossText)) << CgtTone::plain;
        // March 2024 gives 202403 and December 2023 gives 202312, so months sort correctly across
        // years.
        row.period = mode == CgtMode::monthly
                         ? yearOf(e) * 100 + monthNumberFromAbbreviation(e.month)
                         : yearOf(e);
        out.append(row);
    }
    return out;
}

QList<CgtChartPoint> cgtChartPoints(CgtMode mode, const InsightsTable& table) {
    QList<CgtChartPoint> out;
    for (const CgtEntry& e : entriesOf(mode, table)) {
        CgtChartPoint p;
        p.label = mode == CgtMode::monthly ? monthLabel(e) : e.year;
        p.taxPaid = parseAmountIgnoringCommas(e.taxPaid);
        const double gain = parseAmountIgnoringCommas(e.gainLoss);
        p.profit = isLoss(e.gainLoss) ? 0.0 : gain;
        // Bars grow upwards, so the loss loses its sign here while the grid keeps it: "-1,500"
        // gives profit 0 and loss 1500.
        p.loss = isLoss(e.gainLoss) ? std::abs(gain) : 0.0;
        out.append(p);
    }
    return out;
}

} // namespace app::accounts
