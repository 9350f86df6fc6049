#pragma once

#include "app/accounts/account_insights.h"
#include "app/accounts/cgt_details.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace app::accounts {

// What a bar means, so the painter can pick the theme's colour for it.
enum class InsightsTone { neutral, positive, negative, accent, plainBlue };

struct InsightsSeries {
    QString name;
    InsightsTone tone = InsightsTone::neutral;
    QList<double> values; // one per category
    bool line = false;    // drawn as a line over the columns instead of bars
    // The value axis the series is read against: empty for the chart's own, a name for a second
    // axis beside it (the desktop's traded volume, "volumeAxis").
    QString axis = {};
};

// One chart of the page-set Account Insights page: its fixed title, the category of each row in
// the reply's order and the series drawn over them.
struct InsightsChart {
    QString title;
    QStringList categories;
    QList<InsightsSeries> series;
};

// The three chart cards: "CGT Monthly Details" and "CGT Yearly Details" ("Tax Paid", "Profit",
// "Loss"), and "Funds In/Out Details" ("Withdrawals" with its sign, "Deposits").
InsightsChart cgtChartCard(CgtMode mode, const InsightsTable& table);
InsightsChart fundsChartCard(const InsightsTable& table);
// The markup and trading charts of their bodies: columns over the years ("Markup"; "Value" and
// the "Volume" line).
InsightsChart markupChart(const InsightsTable& table);
InsightsChart tradingChart(const InsightsTable& table);

// The desktop panel's charts, columns over the years on the compact currency axis: "Value" with
// the "Volume" line on its own "volumeAxis"; "Markup"; "Deposits" and "Withdrawals", the latter
// always drawn upwards (its absolute value). Amounts are read with their thousands separators.
InsightsChart buildTradingHistoryChart(const InsightsTable& table);
InsightsChart buildMarkupChart(const InsightsTable& table);
InsightsChart buildFundsInOutChart(const InsightsTable& table);
inline const QString kVolumeAxis = QStringLiteral("volumeAxis");
// "950", "1.2K", "3M", "-4.5B": the second axis's labels, at most one decimal.
QString compactNumber(double value);

enum class InsightsCard { cgtMonthly, cgtYearly, funds };
// The card's height for n rows: (n + 12) x 12 up to 10 rows; beyond, n x 15 for the monthly CGT
// card and n x 10 for the others. The step down at 11 rows is how the cards are meant to read.
int insightsCardHeight(InsightsCard card, int rows);

enum class InsightsGridBox { cgtMonthly, cgtYearly, yearly };
// The height of a body's grid box: (n + 1) x 43 monthly, (n + 2) x 45 yearly CGT, and for the
// markup and trading grids (n + 2) x 50 up to 10 rows, n x 50 beyond.
int insightsGridBoxHeight(InsightsGridBox box, int rows);

// One yearly breakdown grid (trading history, markup, funds in/out): its column titles and the
// cells as shown, in the reply's order. Amounts are formatted with two decimals, the traded
// volume as a whole quantity.
struct InsightsGrid {
    QStringList columns;
    QList<QStringList> rows;
};
InsightsGrid insightsYearlyGrid(InsightsSection section, const InsightsTable& table);

} // namespace app::accounts
