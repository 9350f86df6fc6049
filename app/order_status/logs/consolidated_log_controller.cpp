/*
 * Shows one line per account, scrip and market with bought, sold and net figures, and closes each
 * account with a TOTAL line. The kind given at construction decides which store is followed and
 * read: fills from the activity store, or open orders from the outstanding store. Either is first
 * reduced to common source rows, which consolidateLogRows filters and sums into groups. An index
 * then maps grid rows to those groups, and cells are looked up through it, so groups and index
 * must be rebuilt together.
 */
#include "app/order_status/logs/consolidated_log_controller.h"

#include "app/order_status/logs/activity_log_controller.h"
#include "app/order_status/logs/trade_log_controller.h"
#include "app/order_status/number_text.h"

#include <cmath>

namespace app::order_status {

namespace {

// The values are positions in consolidatedColumns(), so a column added or moved there must be
// added or moved here too.
enum Column {
    Account,
    Market,
    Scrip,
    BuyQty,
    BuyRate,
    BuyAmt,
    SellQty,
    SellRate,
    SellAmt,
    NetQty,
    NetRate,
    NetAmt
};

// Judges the already rounded text, so the tone agrees with the stored figure: a net of 0.004 is
// "0.00" in an account total and gets no tone, but "0.0040" in a line and gets the buy tone.
SideTone netTone(const QString& netAmt) {
    const double v = numberOr0(netAmt);
    return v > 0 ? SideTone::Buy : v < 0 ? SideTone::Sell : SideTone::None;
}

} // namespace

// Orders with nothing remaining are passed on here; consolidateLogRows drops them, as it skips
// quantities that are not above zero.
QList<ConsolidatedSourceRow> consolidatedOutstandingSource(const QList<OutstandingOrderRow>& rows) {
    QList<ConsolidatedSourceRow> out;
    out.reserve(rows.size());
    for (const OutstandingOrderRow& r : rows)
        out << ConsolidatedSourceRow{
            r.clientCode,       r.symbol,    r.market, r.sideText, numberOr0(r.remainingQty),
            numberOr0(r.price), r.terminalNo};
    return out;
}

// Steps other than fills are left out, since they trade nothing. For an order filled by 100 and
// then by 150, the rows carry 100 and 150 and add up to 250; the cumulative quantities 100 and 250
// would give 350.
QList<ConsolidatedSourceRow> consolidatedTradeSource(const DActivityLogsStore& store) {
    QList<ConsolidatedSourceRow> out;
    const int n = store.rowCount();
    for (int i = 0; i < n; ++i) {
        const ActivityOrderRow& r = store.rowAt(i);
        if (!isFillStatus(r.status))
            continue;
        out << ConsolidatedSourceRow{
            r.clientCode,         r.symbol,           r.market,    r.sideText,
            executionQuantity(r), numberOr0(r.price), r.terminalNo};
    }
    return out;
}

ConsolidatedLogController::ConsolidatedLogController(Kind kind, DActivityLogsStore* activity,
                                                     DOutstandingLogsStore* outstanding,
                                                     Ports ports, QObject* parent)
    : LogWindowController(
          QLatin1String(kind == Kind::Trade ? kTradeLayoutKey : kOutstandingLayoutKey),
          consolidatedColumns(), false, std::move(ports), parent)
    , m_kind(kind)
    , m_activity(activity)
    , m_outstanding(outstanding) {
    // Only the store of this kind is followed, even when both are given, because recomputeRows
    // reads no other.
    if (kind == Kind::Trade && activity)
        followStore(*activity);
    else if (kind == Kind::Outstanding && outstanding)
        followStore(*outstanding);
}

const QList<LogColumn>& ConsolidatedLogController::consolidatedColumns() {
    static const QList<LogColumn> columns{
        {QStringLiteral("Account"), 100},        {QStringLiteral("Market"), 78},
        {QStringLiteral("Scrip"), 100},          {QStringLiteral("Buy Qty"), 90, true},
        {QStringLiteral("Buy Rate"), 90, true},  {QStringLiteral("Buy Amt"), 110, true},
        {QStringLiteral("Sell Qty"), 90, true},  {QStringLiteral("Sell Rate"), 90, true},
        {QStringLiteral("Sell Amt"), 110, true}, {QStringLiteral("Net Qty"), 90, true},
        {QStringLiteral("Net Rate"), 90, true},  {QStringLiteral("Net Amt"), 110, true}};
    return columns;
}

void ConsolidatedLogController::recomputeRows(const LogRowFilter& filter) {
    QList<ConsolidatedSourceRow> source;
    if (m_kind == Kind::Trade && m_activity)
        source = consolidatedTradeSource(*m_activity);
    else if (m_kind == Kind::Outstanding && m_outstanding)
        source = consolidatedOutstandingSource(m_outstanding->rows());
    // Without a store the source is empty, and so are the groups and the grid. The filter is
    // applied before summing, so totals cover accepted rows only.
    m_groups = consolidateLogRows(source, filter);
    m_rowIndex.clear();
    m_dataLines = 0;
    // Two accounts with two lines and one line give {0,0}, {0,1}, {0,-1}, {1,0}, {1,-1}: five grid
    // rows, but three data lines.
    for (int g = 0; g < m_groups.size(); ++g) {
        for (int l = 0; l < m_groups.at(g).lines.size(); ++l)
            m_rowIndex.append({g, l});
        m_dataLines += int(m_groups.at(g).lines.size());
        m_rowIndex.append({g, -1});
    }
}

// The index is refreshed first, so the row must lie within the refreshed grid, not the one last
// drawn.
bool ConsolidatedLogController::isTotalRow(int row) const {
    ensureRows();
    return m_rowIndex.at(row).second < 0;
}

LogCell ConsolidatedLogController::cachedCell(int row, int column) const {
    const auto [g, l] = m_rowIndex.at(row);
    const ConsolidatedAccountGroup& group = m_groups.at(g);
    // TOTAL line: its figures come from the group, not from a line, and l must not be used as an
    // index here.
    if (l < 0) {
        const SideTone net = netTone(group.netAmt);
        auto total = [](QString text, SideTone tone = SideTone::None) {
            LogCell c{std::move(text), true, tone};
            c.keepBlank = true;
            c.totalLine = true;
            return c;
        };
        switch (Column(column)) {
        case Account:
            return total(group.account);
        case Scrip:
            return total(QStringLiteral("TOTAL"));
        case BuyQty:
            return total(shownQuantity(group.buyQty), SideTone::Buy);
        case BuyAmt:
            return total(shownAmount(group.buyAmt), SideTone::Buy);
        case SellQty:
            return total(shownQuantity(group.sellQty), SideTone::Sell);
        case SellAmt:
            return total(shownAmount(group.sellAmt), SideTone::Sell);
        case NetQty:
            return total(shownQuantity(group.netQty), net);
        case NetAmt:
            return total(shownAmount(group.netAmt), net);
        // An account total has no rate, as its quantities may mix different scrips. The cells stay
        // empty, though Net Rate still carries the net tone.
        case BuyRate:
        case SellRate:
        case NetRate:
            return total({}, column == NetRate ? net : SideTone::None);
        case Market:
            return total({});
        }
        return total({});
    }
    const ConsolidatedLine& line = group.lines.at(l);
    // The amount sets the tone of all three net cells. Buying 100 at 10 and selling 100 at 12 nets
    // quantity 0 but amount -200, so even the zero quantity has the sell tone.
    const SideTone net = netTone(line.netAmt);
    switch (Column(column)) {
    case Account:
        return {line.account};
    case Market:
        return {line.market};
    case Scrip:
        return {line.symbol, true};
    case BuyQty:
        return {shownQuantity(line.buyQty), false, SideTone::Buy};
    case BuyRate:
        return {shownAmount(line.buyRate), false, SideTone::Buy};
    case BuyAmt:
        return {shownAmount(line.buyAmt), false, SideTone::Buy};
    case SellQty:
        return {shownQuantity(line.sellQty), false, SideTone::Sell};
    case SellRate:
        return {shownAmount(line.sellRate), false, SideTone::Sell};
    case SellAmt:
        return {shownAmount(line.sellAmt), false, SideTone::Sell};
    case NetQty:
        return {shownQuantity(line.netQty), false, net};
    case NetRate:
        return {shownAmount(line.netRate), false, net};
    case NetAmt:
        return {shownAmount(line.netAmt), false, net};
    }
    return {};
}

// Counts data lines without the TOTAL lines, so this is lower than the grid's row count whenever
// there is an account.
QList<LogTotal> ConsolidatedLogController::cachedTotals() const {
    return {{QStringLiteral("Total Records"), QString::number(m_dataLines)},
            {QStringLiteral("Accounts"), QString::number(m_groups.size())}};
}

} // namespace app::order_status
