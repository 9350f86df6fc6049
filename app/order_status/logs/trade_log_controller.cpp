/*
 * Lists the fill steps of the activity store as trades, with record counts and traded value for
 * each side. recomputeRows stores only the indexes of the accepted steps, and the cells and
 * filterTradeRows read the rows back from the store through them. Those indexes fit only the store
 * state they were taken from, so the rows must be computed again after the store changes. The free
 * functions above the class work out an execution's quantity and value and shorten large numbers.
 */
#include "app/order_status/logs/trade_log_controller.h"

#include "app/order_status/logs/activity_log_controller.h"
#include "app/order_status/number_text.h"

#include <QLocale>
#include <cmath>

namespace app::order_status {

namespace {

// Must stay in the order of tradeColumns, because cachedCell casts the column number to this type.
enum Column {
    Trader,
    Market,
    Scrip,
    Time,
    OrderNo,
    Type,
    FillVol,
    Price,
    Ticket,
    Account,
    Action,
    TotalVol,
    Value,
    Remaining
};

double plainNumber(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

// "#,##0.##": grouped, at most two decimals, none when they are zero.
QString valueText(double v) {
    // With two decimals fixed, 1200 gives "1,200.00" and ends as "1,200", 1234.5 gives "1,234.50"
    // and ends as "1,234.5", and 1234.05 stays whole.
    QString t = QLocale(QLocale::English).toString(v, 'f', 2);
    if (t.endsWith(QLatin1String(".00")))
        t.chop(3);
    else if (t.contains(u'.') && t.endsWith(u'0'))
        t.chop(1);
    return t;
}

} // namespace

double executionQuantity(const ActivityOrderRow& row) {
    const std::optional<double> own = readNumber(row.fillQty);
    return own ? *own : numberOr0(row.cumQty);
}

double tradeValueOf(const ActivityOrderRow& row) {
    // A fill quantity that reads as 0 still counts as the step's own; only one that cannot be read
    // falls back to cumQty. Price "12.5" with fill "200" and cumQty "500" gives 2500, not 6250.
    const std::optional<double> own = readNumber(row.fillQty);
    return plainNumber(row.price) * (own ? *own : plainNumber(row.cumQty));
}

QString formatCompactLocaleNumber(double value) {
    struct Step {
        double size;
        char suffix;
    };
    // The sizes run from largest to smallest and the first that fits wins, so the order matters:
    // with 1e3 in front, 3400000 would come out as "3400K" instead of "3.4M".
    static constexpr Step kSteps[] = {{1e12, 'T'}, {1e9, 'B'}, {1e6, 'M'}, {1e3, 'K'}};
    const double magnitude = std::fabs(value);
    for (const Step& s : kSteps) {
        if (magnitude >= s.size) {
            // The signed value is divided, though the step was chosen by magnitude: -1234 becomes
            // "-1.2K", and 2000000 becomes "2.0" and then "2M".
            QString t = QString::number(value / s.size, 'f', 1);
            if (t.endsWith(QLatin1String(".0")))
                t.chop(2);
            return t + QLatin1Char(s.suffix);
        }
    }
    return QString::number(std::round(value));
}

TradeLogController::TradeLogController(DActivityLogsStore& store, Ports ports, QObject* parent)
    : LogWindowController(QLatin1String(kLayoutKey), tradeColumns(), true, std::move(ports), parent)
    , m_store(&store) {
    followStore(store);
}

const QList<LogColumn>& TradeLogController::tradeColumns() {
    static const QList<LogColumn> columns{
        {QStringLiteral("Trader"), 120},        {QStringLiteral("Market"), 78},
        {QStringLiteral("Scrip"), 90},          {QStringLiteral("Time"), 158},
        {QStringLiteral("Order #"), 100},       {QStringLiteral("Type"), 92},
        {QStringLiteral("Fill Vol"), 90, true}, {QStringLiteral("Price"), 90, true},
        {QStringLiteral("Ticket #"), 100},      {QStringLiteral("Account"), 100},
        {QStringLiteral("Action"), 100},        {QStringLiteral("Total Vol"), 96, true},
        {QStringLiteral("Value"), 110, true},   {QStringLiteral("Remaining"), 96, true}};
    return columns;
}

void TradeLogController::recomputeRows(const LogRowFilter& filter) {
    m_rows.clear();
    m_buy = m_sell = 0;
    m_buyValue = m_sellValue = 0;
    if (!m_store)
        return;
    const int n = m_store->rowCount();
    for (int i = 0; i < n; ++i) {
        const ActivityOrderRow& r = m_store->rowAt(i);
        if (!isFillStatus(r.status) ||
            !filter.accepts(r.clientCode, r.symbol, r.terminalNo, r.market, r.sideText))
            continue;
        m_rows << i;
        // A fill whose side text is neither buy nor sell stays in the list but adds to no count
        // and no value.
        if (isBuySideText(r.sideText)) {
            ++m_buy;
            m_buyValue += tradeValueOf(r);
        } else if (isSellSideText(r.sideText)) {
            ++m_sell;
            m_sellValue += tradeValueOf(r);
        }
    }
}

QList<TradeLogRow> TradeLogController::filterTradeRows() const {
    ensureRows();
    QList<TradeLogRow> out;
    out.reserve(m_rows.size());
    for (int i : m_rows) {
        const ActivityOrderRow& r = m_store->rowAt(i);
        // The chosen quantity goes into the row's cumQty field, so a step with fill "100" and
        // cumQty "300" yields a TradeLogRow whose cumQty is "100".
        const QString filled = r.fillQty.isEmpty() ? r.cumQty : r.fillQty;
        out << TradeLogRow{r.terminalNo, r.clientCode,   r.market, r.symbol,   r.houseOrderId,
                           r.ticketNo,   r.sideText,     r.status, r.timeText, r.orderedQty,
                           filled,       r.remainingQty, r.price};
    }
    return out;
}

LogCell TradeLogController::cachedCell(int row, int column) const {
    const ActivityOrderRow& r = m_store->rowAt(m_rows.at(row));
    if (column < kLeadingOrderColumns)
        return leadingOrderCellOf(column, r);
    const SideTone tone = sideToneOf(r.sideText);
    switch (Column(column)) {
    case FillVol:
        return {shownQuantity(r.fillQty.isEmpty() ? r.cumQty : r.fillQty)};
    case Price:
        return {shownAmount(r.price), false, tone};
    case Ticket:
        return {r.ticketNo};
    case Account:
        return {r.clientCode};
    case Action:
        return {activityStatusName(r.status)};
    case TotalVol:
        return {shownQuantity(r.orderedQty)};
    case Value:
        return {valueText(tradeValueOf(r)), false, tone};
    case Remaining:
        return {shownQuantity(r.remainingQty)};
    default:
        break;
    }
    return {};
}

QList<LogTotal> TradeLogController::cachedTotals() const {
    return sideRecordTotals(int(m_rows.size()), m_buy, m_sell, QStringLiteral("Sold Records"));
}

} // namespace app::order_status
