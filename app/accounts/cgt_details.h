#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace app::accounts {

struct InsightsTable;

// Remove every ",", trim, read as a number; anything else is 0.
double parseAmountIgnoringCommas(const QString& text);
// "JAN" 1 ... "NOV" 11, compared exactly; every other text is December.
int monthNumberFromAbbreviation(const QString& text);

enum class CgtMode { monthly, yearly };

// How a "Profit" or "Loss" cell is coloured: by the sign of its value.
enum class CgtTone { positive, zero, negative, plain };

// One row of the CGT breakdown grid, in the columns "Year", "Profit", "Loss", "Tax Paid": the
// texts as shown and the tone of each. `period` orders the rows when the user sorts by "Year":
// year × 100 + month in monthly rows, the year in yearly rows (0 for a year that is no whole
// number).
struct CgtGridRow {
    QStringList cells;
    QList<CgtTone> tones;
    int period = 0;
};

// One period of the CGT chart: its label and the three bar heights ("Tax Paid" may be negative,
// a refund).
struct CgtChartPoint {
    QString label;
    double taxPaid = 0;
    double profit = 0;
    double loss = 0;
};

inline const QStringList& cgtGridColumns() {
    static const QStringList columns{QStringLiteral("Year"), QStringLiteral("Profit"),
                                     QStringLiteral("Loss"), QStringLiteral("Tax Paid")};
    return columns;
}
inline const QStringList& cgtSeriesNames() {
    static const QStringList names{QStringLiteral("Tax Paid"), QStringLiteral("Profit"),
                                   QStringLiteral("Loss")};
    return names;
}

// The rows and points of one mode from the report's table ("Month", "Year", "Gain/(Loss)",
// "Tax_Paid/(Refund)" monthly; "Year", "Gain/(Loss)", "Tax_Paid/(Refund)" yearly), in the
// reply's order.
QList<CgtGridRow> cgtGridRows(CgtMode mode, const InsightsTable& table);
QList<CgtChartPoint> cgtChartPoints(CgtMode mode, const InsightsTable& table);

} // namespace app::accounts
