/*
 * Builds the tables of the symbol position dialog as finished texts, one tab at a time.
 * symbolPositionTab picks the records for the tab and formats each row through the cell helpers,
 * while the raw quantities and prices are gathered separately for the totals. The buy and sell
 * filters split the orders into two sections, each built by orderTable. A tab without matching
 * records returns no sections, which is what makes the dialog show its notice.
 */
#include "app/portfolio/symbol_position_tables.h"

#include "app/core/format/number_format.h"
#include "app/portfolio/position_rows.h"

namespace app::portfolio {

namespace {

// Text that is no number counts as 0, so one unreadable value does not spoil a whole total.
double valueOf(const QString& text) {
    return core::parseDecimalStrict(text).value_or(0.0);
}

PositionTableSection untitled(PositionTable table) {
    return {QString(), false, std::move(table)};
}

// The side becomes part of the layout key, as in "exec-Buy". The tab does not, so the executed and
// pending tables of one side share a key.
PositionTable orderTable(const QString& side, const QList<ExposureDetailRow>& rows) {
    PositionTable t;
    t.key = QStringLiteral("exec-") + side;
    t.titles = {QStringLiteral("Market"), QStringLiteral("Nature"), QStringLiteral("Volume"),
                QStringLiteral("Price"), QStringLiteral("Amount")};
    t.leadingTextColumns = 2;
    QStringList volumes, prices;
    for (const ExposureDetailRow& r : rows) {
        // The row's amount is worked out here and turned back into text because the cell helper
        // takes text: 100 at 12.5 becomes "1250.000000" before formatting.
        const QString amount = QString::number(core::parseDecimalLenient(r.volume).value_or(0.0) *
                                                   core::parseDecimalLenient(r.price).value_or(0.0),
                                               'f', 6);
        t.rows.append({r.marketCode, r.natureCode, positionQuantityCell(r.volume),
                       positionAmountCell(r.price), positionAmountCell(amount)});
        volumes << r.volume;
        prices << r.price;
    }
    // One entry per title, in the same order; the empty one stands under Nature.
    t.totals = QStringList{QStringLiteral("Total"), QString(), sumOfValues(volumes),
                           weightedAveragePrice(volumes, prices), sumOfProducts(volumes, prices)};
    return t;
}

} // namespace

// The match is exact and case-sensitive. An order whose nature is in neither this list nor the one
// in sellOrderRows appears in no section.
QList<ExposureDetailRow> buyOrderRows(const QList<ExposureDetailRow>& rows) {
    QList<ExposureDetailRow> out;
    for (const ExposureDetailRow& r : rows)
        if (r.natureCode == QLatin1String("BUY") || r.natureCode == QLatin1String("LBUY"))
            out.append(r);
    return out;
}

QList<ExposureDetailRow> sellOrderRows(const QList<ExposureDetailRow>& rows) {
    QList<ExposureDetailRow> out;
    for (const ExposureDetailRow& r : rows)
        if (r.natureCode == QLatin1String("SELL") || r.natureCode == QLatin1String("LSELL") ||
            r.natureCode == QLatin1String("SHORT SELL"))
            out.append(r);
    return out;
}

QString positionQuantityCell(const QString& text) {
    return formatPositionQuantity(text);
}

QString positionAmountCell(const QString& text) {
    return formatPositionAmount(text);
}

// Formats only the final sum, so fractions that the single cells drop still count: 1.6 and 1.6 are
// added as 3.2.
QString sumOfValues(const QStringList& values) {
    double sum = 0;
    for (const QString& v : values)
        sum += valueOf(v);
    return core::formatQuantityValue(sum);
}

// Weights each price by its quantity: 100 at 10 and 300 at 12 give 4600 / 400 = 11.5. The lists
// are paired by index, and entries beyond the shorter one are ignored.
QString weightedAveragePrice(const QStringList& quantities, const QStringList& prices) {
    double weighted = 0, total = 0;
    for (qsizetype i = 0; i < quantities.size() && i < prices.size(); ++i) {
        weighted += valueOf(quantities[i]) * valueOf(prices[i]);
        total += valueOf(quantities[i]);
    }
    // Quantities that cancel out give no average.
    if (total == 0)
        return QString();
    return core::formatAmountValue(weighted / total);
}

QString sumOfProducts(const QStringList& quantities, const QStringList& prices) {
    double sum = 0;
    for (qsizetype i = 0; i < quantities.size() && i < prices.size(); ++i)
        sum += valueOf(quantities[i]) * valueOf(prices[i]);
    return core::formatAmountValue(sum);
}

// The futures flag matters for tab 1 only, and its branch must stay ahead of the plain tab 1
// branch, which would otherwise take futures too. Any tab other than 0 and 1 shows the given
// exposure rows, so the caller must pass those that belong to the chosen tab.
SymbolPositionTab symbolPositionTab(int tab, bool futureSymbol, const TradeItemReport& report,
                                    const ExposureDetailResult& exposure) {
    SymbolPositionTab out;
    if (tab == 0) {
        if (report.inventoryLots.isEmpty())
            return out;
        PositionTable t;
        t.key = QStringLiteral("inventory");
        t.titles = {QStringLiteral("Date"), QStringLiteral("Quantity"),
                    QStringLiteral("Cost Price"), QStringLiteral("Investment Value")};
        // Collects the raw texts rather than the formatted cells: a grouped "1,000" is no number
        // to the strict parser and would count as 0 in the totals.
        QStringList qty, cost;
        for (const InventoryLotRow& r : report.inventoryLots) {
            t.rows.append({r.date, positionQuantityCell(r.quantity),
                           positionAmountCell(r.costPrice), positionAmountCell(r.investmentValue)});
            qty << r.quantity;
            cost << r.costPrice;
        }
        t.totals = QStringList{QStringLiteral("Total"), sumOfValues(qty),
                               weightedAveragePrice(qty, cost), sumOfProducts(qty, cost)};
        out.sections.append(untitled(t));
    } else if (tab == 1 && futureSymbol) {
        if (report.tradeRows.isEmpty())
            return out;
        PositionTable t;
        t.key = QStringLiteral("open-fut");
        t.titles = {QStringLiteral("Date"), QStringLiteral("Quantity"), QStringLiteral("Price"),
                    QStringLiteral("Value")};
        QStringList qty, price;
        for (const TradeItemRow& r : report.tradeRows) {
            t.rows.append({r.date, positionQuantityCell(r.quantity), positionAmountCell(r.price),
                           positionAmountCell(r.value)});
            qty << r.quantity;
            price << r.price;
        }
        t.totals = QStringList{QStringLiteral("Total"), sumOfValues(qty),
                               weightedAveragePrice(qty, price), sumOfProducts(qty, price)};
        out.sections.append(untitled(t));
    } else if (tab == 1) {
        if (report.openLots.isEmpty())
            return out;
        // This table sets no totals, so the optional stays empty. Its 14 cells must keep the order
        // of the 14 titles, as nothing but position links them; days and FPR are shown as
        // received.
        PositionTable t;
        t.key = QStringLiteral("open-ready");
        t.titles = {QStringLiteral("Market"),       QStringLiteral("Initial Date"),
                    QStringLiteral("Open Rate"),    QStringLiteral("Quantity"),
                    QStringLiteral("Premium"),      QStringLiteral("Premium Rate"),
                    QStringLiteral("Days"),         QStringLiteral("Markup"),
                    QStringLiteral("Investment"),   QStringLiteral("MTM"),
                    QStringLiteral("Release"),      QStringLiteral("Avg Rate"),
                    QStringLiteral("Initial Rate"), QStringLiteral("FPR")};
        t.leadingTextColumns = 2;
        for (const OpenLotRow& r : report.openLots)
            t.rows.append({r.market, r.initialDate, positionAmountCell(r.openRate),
                           positionQuantityCell(r.quantity), positionAmountCell(r.premiumPercent),
                           positionAmountCell(r.premiumRate), r.days, positionAmountCell(r.markup),
                           positionAmountCell(r.investmentAmount), positionAmountCell(r.mtmAmount),
                           positionAmountCell(r.releaseAmount), positionAmountCell(r.avgRate),
                           positionAmountCell(r.initialRate), r.fpr});
        out.sections.append(untitled(t));
    } else {
        const QList<ExposureDetailRow> buys = buyOrderRows(exposure.rows);
        const QList<ExposureDetailRow> sells = sellOrderRows(exposure.rows);
        // A side without orders gets no section at all; with both sides empty the tab falls back
        // to the notice.
        if (!buys.isEmpty())
            out.sections.append(
                {QStringLiteral("Buy"), true, orderTable(QStringLiteral("Buy"), buys)});
        if (!sells.isEmpty())
            out.sections.append(
                {QStringLiteral("Sell"), false, orderTable(QStringLiteral("Sell"), sells)});
    }
    return out;
}

} // namespace app::portfolio
