#pragma once

#include "app/portfolio/portfolio_item_details.h"

#include <QStringList>
#include <optional>

namespace app::portfolio {

// One table of the symbol position dialog: its layout key, column titles, rows and totals as
// texts, and how many leading columns are text (left-aligned).
struct PositionTable {
    QString key;
    QStringList titles;
    QList<QStringList> rows;
    int leadingTextColumns = 1;
    std::optional<QStringList> totals;
};

// A titled part of a tab ("Buy" / "Sell" of the order tabs; untitled for the lot tabs).
struct PositionTableSection {
    QString title;
    bool buySide = false;
    PositionTable table;
};

// What one tab shows: its sections, or none for the notice "Nothing to show for this tab".
struct SymbolPositionTab {
    QList<PositionTableSection> sections;
    bool showsNotice() const { return sections.isEmpty(); }
};

inline const QString kNothingToShow = QStringLiteral("Nothing to show for this tab");

// The orders whose nature is "BUY" or "LBUY", and those whose nature is "SELL", "LSELL" or
// "SHORT SELL", each in reply order.
QList<ExposureDetailRow> buyOrderRows(const QList<ExposureDetailRow>& rows);
QList<ExposureDetailRow> sellOrderRows(const QList<ExposureDetailRow>& rows);

// Cells: a quantity or volume floored and grouped ("1,000"); any other number grouped with two
// decimals; a text that is empty or no number stays as it is.
QString positionQuantityCell(const QString& text);
QString positionAmountCell(const QString& text);

// Totals, each value read without removing commas (0 when it is no number): the sum of the
// values (a grouped whole number), the quantity-weighted average of the prices and the sum of
// quantity x price (grouped with two decimals). The average is "" when the quantities sum to 0.
QString sumOfValues(const QStringList& values);
QString weightedAveragePrice(const QStringList& quantities, const QStringList& prices);
QString sumOfProducts(const QStringList& quantities, const QStringList& prices);

// The content of tab 0 "Inventory", 1 "Open" (by the futures flag), 2 "Executed" or 3
// "Pending" over the loaded records.
SymbolPositionTab symbolPositionTab(int tab, bool futureSymbol, const TradeItemReport& report,
                                    const ExposureDetailResult& exposure);

} // namespace app::portfolio
