#pragma once

#include "app/connections/symbol_quote.h"
#include "app/research/company_data.h"
#include "app/research/ratio_groups.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// What the tabs of the page-set symbol page show, as texts and flags the views only lay out.
namespace app::research {

// --- Ratio groups of the "Fundamental" tab -------------------------------------------------

// Labels compare with the blanks around them removed and in upper case.
QString normalisedRatioLabel(const QString& label);
// Every row whose label is one of `labels`, in the order of the rows.
QList<NamedFigureRow> ratioRowsInGroup(const QList<NamedFigureRow>& rows,
                                       const QStringList& labels);
// Every row whose label is none of `known`, in the order of the rows.
QList<NamedFigureRow> ratioRowsOutsideGroups(const QList<NamedFigureRow>& rows,
                                             const QStringList& known);

struct RatioSection {
    QString title;
    QList<NamedFigureRow> rows;
};
// The groups the tab shows. "L3": all six groups always (a group without rows keeps its
// header-only grid), then "Others" when some row is in none. The key-metrics level shows a
// group only with rows ("Valuation" with two at least), then "Others". No rows: nothing.
QList<RatioSection> fundamentalsSections(const QList<NamedFigureRow>& rows, bool keyMetricsLevel);

// A read-only grid: its column titles and its rows of cell texts.
struct FigureGrid {
    QStringList headers;
    QList<QStringList> cells;
};
// "Period", then one column per period title; cells in upper case, values as amounts. The
// key-metrics level reads a period's value at the first position of an equal period text.
FigureGrid ratioGroupGrid(const QList<NamedFigureRow>& rows, const QStringList& periodTitles,
                          bool firstEqualPeriod);
// A cell's amount: grouped with two decimals; past the row's values an empty cell; a text that
// is no number as received.
QString figureAmountText(const QStringList& values, int index);

// --- Income statement and balance sheet ----------------------------------------------------

// "q/y" when the period has a quarter text, else the year alone.
QString statementPeriodTitle(const StatementPeriod& period);
FigureGrid statementGrid(const FinancialStatement& statement);
// The income statement's emphasised rows: the first row labelled "EFS", "PROFIT AFTER
// TAXATION" and "PROFIT BEFORE TAXATION" (blanks and case aside), the last row for a text that
// no row has.
QSet<int> emphasisedIncomeRows(const FinancialStatement& statement);

// --- News and profile ----------------------------------------------------------------------

// "N min ago" below an hour, "N hrs ago" below a day, else "N days ago" (whole units, toward
// zero); an unreadable date gives the empty text.
QString newsAgeText(const QString& date, const QDateTime& now);
// The ISO date (local time when it carries a zone) written with a pattern such as "dd:MM:yyyy"
// or "hh:mm aa" ("a" being the AM/PM marker); an unreadable date gives the empty text.
QString newsDateText(const QString& date, const QString& pattern);

struct ProfileRow {
    QString label;
    QString value;
    bool secondShade = false;
    bool operator==(const ProfileRow&) const = default;
};
// The people (position, name) on alternating shades, then Symbol, Website, Address, Register
// and Auditor; nothing at all for a profile without people.
QList<ProfileRow> companyProfileRows(const CompanyProfile& profile);

// --- Depth ---------------------------------------------------------------------------------

inline constexpr int kDepthPlaceholderRows = 10;
// Every level of a side, or ten empty levels for a side without any.
QVector<connections::MarketDepthLevel>
depthColumnLevels(const QVector<connections::MarketDepthLevel>& side);
// The level's volume over its side's total; `noVolume` where that is no number (0 / 0).
double depthVolumeShare(const QString& volume, double sideTotal, double noVolume);

// --- Header card ---------------------------------------------------------------------------

// "(1.23%)"; "(0.0%)" for a text that is no number, "" for "".
QString parenPercentOfText(const QString& text);

} // namespace app::research
