/*
 * Sorts named figure rows into titled groups and formats single figures for display. One fixed
 * table holds each group's title and its two name lists, and the keyMetricsLevel flag chooses
 * which list applies. Grouping, titles and labels all read that table, so their orders agree; a
 * separate set of known names decides what falls into "Others".
 */
#include "app/research/ratio_groups.h"

#include "app/core/format/number_format.h"

#include <QSet>
#include <array>
#include <cmath>

namespace app::research {

namespace {

// The two lists are spelled differently and matched exactly, case included: "Earnings per Share"
// in one is "Earnings Per Share" in the other.
struct GroupNames {
    const char* name;
    QStringList keyMetrics;
    QStringList other;
};

const std::array<GroupNames, 6>& namedGroups() {
    static const std::array<GroupNames, 6> groups{{
        {"Profitability",
         {"Return on Equity", "Gross Spread Ratio (%)", "Earnings per Share", "Return on Assets",
          "Net Profit Margin (%)"},
         {"Profit Before Tax Margin", "Net Profit Margin", "Gross Spread Ratio", "Return on Equity",
          "Return on Assets", "Earnings Per Share"}},
        {"Investors",
         {"Dividend per Share (Rs.)", "Dividend Yield (%)", "Cash Payout Ratio"},
         {"Dividend Per Share", "Dividend Yield", "Dividend Cover", "Retention Ratio",
          "Number of Shares", "Payout Ratio", "Mark Up Per Share", "Market Price Per Share"}},
        {"Valuation",
         {"Price Earnings Ratio", "Price/Book Ratio", "Price to Sales Ratio",
          "Book Value per Share (Rs.)"},
         {"Price Earnings Ratio", "Price/Book Ratio", "Price to Sales Ratio",
          "Book Value Per Share (Rs.)", "Net Assets Per Share"}},
        {"Capital Structure",
         {"Equity to Assets (%)"},
         {"Equity Multiplier", "Deposits to Equity", "Equity to Assets", "Equity to Advances",
          "Solvency Ratio"}},
        {"Liquidity", {"Current Ratio (Times)"}, {"Cash to Deposits", "Current Ratio"}},
        {"Efficiency",
         {"Net Advances to Deposits Ratio", "Investments to Deposits"},
         {"Net Advances to Deposits Ratio", "Investments to Deposits"}},
    }};
    return groups;
}

// The names a level knows; the key-metrics level's Efficiency names are not among them, so
// such rows show under "Efficiency" and again under "Others".
const QSet<QString>& knownNames(bool keyMetricsLevel) {
    // Written out by hand, so a name added to a group's keyMetrics list must be added here too, or
    // its rows also appear under "Others".
    static const QSet<QString> keyMetrics{
        "Return on Equity",         "Gross Spread Ratio (%)", "Earnings per Share",
        "Return on Assets",         "Price/Book Ratio",       "Net Profit Margin (%)",
        "Dividend per Share (Rs.)", "Dividend Yield (%)",     "Cash Payout Ratio",
        "Price Earnings Ratio",     "Price to Sales Ratio",   "Book Value per Share (Rs.)",
        "Equity to Assets (%)",     "Current Ratio (Times)"};
    // Built from the table on first use, so this level's set follows its groups without upkeep.
    static const QSet<QString> other = [] {
        QSet<QString> names;
        for (const GroupNames& g : namedGroups())
            for (const QString& n : g.other)
                names.insert(n);
        return names;
    }();
    return keyMetricsLevel ? keyMetrics : other;
}

} // namespace

// Scans all rows once per name, which is why the order of names wins over the order of rows. A
// name listed twice would bring its rows twice.
QList<NamedFigureRow> rowsOfGroup(const QList<NamedFigureRow>& rows, const QStringList& names) {
    QList<NamedFigureRow> out;
    for (const QString& name : names)
        for (const NamedFigureRow& r : rows)
            if (r.first == name)
                out << r;
    return out;
}

QList<RatioGroup> ratioGroups(const QList<NamedFigureRow>& rows, bool keyMetricsLevel) {
    QList<RatioGroup> out;
    for (const GroupNames& g : namedGroups()) {
        QList<NamedFigureRow> mine = rowsOfGroup(rows, keyMetricsLevel ? g.keyMetrics : g.other);
        if (!mine.isEmpty())
            out.append({QString::fromLatin1(g.name), mine});
    }
    const QSet<QString>& known = knownNames(keyMetricsLevel);
    QList<NamedFigureRow> others;
    for (const NamedFigureRow& r : rows)
        if (!known.contains(r.first))
            others << r;
    if (!others.isEmpty())
        out.append({QStringLiteral("Others"), others});
    return out;
}

QStringList ratioGroupTitles() {
    QStringList titles;
    for (const GroupNames& g : namedGroups())
        titles << QString::fromLatin1(g.name);
    return titles;
}

// The group is an index from 0 to 5 in the order of ratioGroupTitles(); at() throws
// std::out_of_range for others, a negative one included.
QStringList ratioGroupLabels(int group, bool keyMetricsLevel) {
    const GroupNames& g = namedGroups().at(std::size_t(group));
    return keyMetricsLevel ? g.keyMetrics : g.other;
}

// The labels come out of a hash set, so their order is unspecified.
QStringList knownRatioLabels(bool keyMetricsLevel) {
    return knownNames(keyMetricsLevel).values();
}

QString figureCellText(const QString& value) {
    const std::optional<double> v = core::parseDecimalLenient(value);
    if (!v)
        return value;
    if (std::abs(*v) < 1000)
        return core::formatAmount(value);
    // The magnitude is compacted and the sign put back afterwards: "-1500" goes in as
    // "1500.000000" and comes out as "-1.50K". The 'f' format keeps large values out of exponent
    // notation.
    const QString compact = core::formatCompactNumber(QString::number(std::abs(*v), 'f', 6));
    return *v < 0 ? u'-' + compact : compact;
}

} // namespace app::research
