#include "app/accounts/insights_page_rules.h"

#include "app/core/format/number_format.h"

#include <cmath>

namespace app::accounts {

namespace {

// The value of one key in a row; a key the table lacks reads "".
QString cell(const InsightsTable& table, const QStringList& row, const char* key) {
    const qsizetype at = table.keys.indexOf(QLatin1String(key));
    return at >= 0 ? row.value(at) : QString();
}

InsightsSeries series(const char* name, InsightsTone tone) {
    return {QLatin1String(name), tone, {}, false};
}

struct SeriesOfKey {
    const char* name;
    const char* key; // the reply key the values are read from
    InsightsTone tone;
    bool line;
    bool absolute = false; // drawn by its size, whatever its sign
    const char* axis = "";
};

// A chart over the years of a yearly report, one series per key, in the reply's order.
InsightsChart yearlyChart(const QString& title, const InsightsTable& table,
                          const QList<SeriesOfKey>& keys) {
    InsightsChart chart;
    chart.title = title;
    for (const SeriesOfKey& k : keys)
        chart.series.append({QLatin1String(k.name), k.tone, {}, k.line, QLatin1String(k.axis)});
    for (const QStringList& row : table.rows) {
        chart.categories << cell(table, row, "Year");
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const double v = parseAmountIgnoringCommas(cell(table, row, keys.at(i).key));
            chart.series[i].values << (keys.at(i).absolute ? std::abs(v) : v);
        }
    }
    return chart;
}

} // namespace

InsightsChart cgtChartCard(CgtMode mode, const InsightsTable& table) {
    InsightsChart chart;
    chart.title = mode == CgtMode::monthly ? QStringLiteral("CGT Monthly Details")
                                           : QStringLiteral("CGT Yearly Details");
    chart.series = {series("Tax Paid", InsightsTone::neutral),
                    series("Profit", InsightsTone::positive),
                    series("Loss", InsightsTone::negative)};
    for (const CgtChartPoint& p : cgtChartPoints(mode, table)) {
        chart.categories << p.label;
        chart.series[0].values << p.taxPaid;
        chart.series[1].values << p.profit;
        chart.series[2].values << p.loss;
    }
    return chart;
}

InsightsChart fundsChartCard(const InsightsTable& table) {
    // The card keeps the withdrawal's sign: a negative text draws to the left of zero.
    return yearlyChart(QStringLiteral("Funds In/Out Details"), table,
                       {{"Withdrawals", "Withdrawals", InsightsTone::negative, false},
                        {"Deposits", "Deposits", InsightsTone::positive, false}});
}

InsightsChart markupChart(const InsightsTable& table) {
    return yearlyChart(QStringLiteral("Markup Details"), table,
                       {{"Markup", "Markup", InsightsTone::positive, false}});
}

InsightsChart tradingChart(const InsightsTable& table) {
    return yearlyChart(QStringLiteral("Trading History"), table,
                       {{"Value", "Value", InsightsTone::accent, false},
                        {"Volume", "Volume", InsightsTone::plainBlue, true}});
}

InsightsChart buildTradingHistoryChart(const InsightsTable& table) {
    return yearlyChart(QStringLiteral("Trading History"), table,
                       {{"Value", "Value", InsightsTone::accent, false},
                        {"Volume", "Volume", InsightsTone::plainBlue, true, false, "volumeAxis"}});
}

InsightsChart buildMarkupChart(const InsightsTable& table) {
    return markupChart(table);
}

InsightsChart buildFundsInOutChart(const InsightsTable& table) {
    // Unlike the page's card, a withdrawal stands up from zero beside the deposit of its year.
    return yearlyChart(QStringLiteral("Funds In/Out Details"), table,
                       {{"Deposits", "Deposits", InsightsTone::positive, false},
                        {"Withdrawals", "Withdrawals", InsightsTone::negative, false, true}});
}

QString compactNumber(double value) {
    const double a = std::abs(value);
    const auto scaled = [](double v, const char* unit) -> QString {
        QString t = QString::number(v, 'f', 1);
        if (t.endsWith(QLatin1String(".0")))
            t.chop(2);
        return t + QLatin1String(unit);
    };
    QString body;
    if (a >= 1e9)
        body = scaled(a / 1e9, "B");
    else if (a >= 1e6)
        body = scaled(a / 1e6, "M");
    else if (a >= 1e3)
        body = scaled(a / 1e3, "K");
    else
        body = scaled(a, "");
    return (value < 0 && body != QLatin1String("0") ? QStringLiteral("-") : QString()) + body;
}

int insightsCardHeight(InsightsCard card, int rows) {
    if (rows <= 10)
        return (rows + 12) * 12;
    return rows * (card == InsightsCard::cgtMonthly ? 15 : 10);
}

int insightsGridBoxHeight(InsightsGridBox box, int rows) {
    switch (box) {
    case InsightsGridBox::cgtMonthly:
        return (rows + 1) * 43;
    case InsightsGridBox::cgtYearly:
        return (rows + 2) * 45;
    case InsightsGridBox::yearly:
        return rows <= 10 ? (rows + 2) * 50 : rows * 50;
    }
    return 0;
}

InsightsGrid insightsYearlyGrid(InsightsSection section, const InsightsTable& table) {
    InsightsGrid grid;
    for (const QStringList& row : table.rows) {
        const QString year = cell(table, row, "Year");
        switch (section) {
        case InsightsSection::tradingHistory:
            grid.rows.append({year, core::formatAmount(cell(table, row, "Value")),
                              core::formatQuantity(cell(table, row, "Volume"))});
            break;
        case InsightsSection::markup:
            grid.rows.append({year, core::formatAmount(cell(table, row, "Markup"))});
            break;
        case InsightsSection::fundsInOut:
            grid.rows.append({year, core::formatAmount(cell(table, row, "Deposits")),
                              core::formatAmount(cell(table, row, "Withdrawals"))});
            break;
        case InsightsSection::cgt:
            break;
        }
    }
    switch (section) {
    case InsightsSection::tradingHistory:
        grid.columns = {QStringLiteral("Year"), QStringLiteral("Value"), QStringLiteral("Volume")};
        break;
    case InsightsSection::markup:
        grid.columns = {QStringLiteral("Year"), QStringLiteral("Markup")};
        break;
    case InsightsSection::fundsInOut:
        grid.columns = {QStringLiteral("Year"), QStringLiteral("Deposits"),
                        QStringLiteral("Withdrawals")};
        break;
    case InsightsSection::cgt:
        break;
    }
    return grid;
}

} // namespace app::accounts
