/*
 * Shows the order steps of the activity store as a filtered grid with status words, status colours
 * that depend on the side, and record counts. One pass over the store collects the indexes of the
 * accepted rows and counts the sides. Cells and totals are then read from that result, so the pass
 * must run before them, and again once the store's rows change, because the indexes point into the
 * store and no row is copied.
 */
#include "app/order_status/logs/activity_log_controller.h"

#include "app/order_status/number_text.h"

namespace app::order_status {

namespace {

// The values are positions in activityColumns(), so both lists must change together. Columns below
// kLeadingOrderColumns are answered by leadingOrderCellOf, not by the switch in cachedCell.
enum Column {
    Trader,
    Market,
    Scrip,
    Time,
    OrderNo,
    Type,
    Status,
    FillVol,
    Price,
    TotalVol,
    Remaining,
    Ticket,
    Account
};

} // namespace

QString activityStatusName(const QString& s) {
    if (s == u"0")
        return QStringLiteral("QUEUED");
    if (s == u"A")
        return QStringLiteral("ACCEPTED");
    if (isFillStatus(s))
        return QStringLiteral("FILLED");
    if (s == u"4")
        return QStringLiteral("CANCELED");
    if (s == u"5")
        return QStringLiteral("CHANGED");
    if (s == u"8")
        return QStringLiteral("REJECTED");
    return {};
}

// The consolidated trade log picks its executions with this test too, so a code added here changes
// its sums as well as the word and colour shown in this log.
bool isFillStatus(const QString& s) {
    return s == u"1" || s == u"2" || s == u"F";
}

std::optional<quint32> buyRowStatusColour(const QString& s, bool light) {
    if (s == u"0" || s == u"A")
        return 0xFF3AD2D7;
    if (isFillStatus(s))
        return 0xFF003D94;
    if (s == u"4")
        return light ? 0xFF8C7F63 : 0xFFF8E5BA;
    if (s == u"5")
        return 0xFF6D75A6;
    if (s == u"8")
        return light ? 0xFF000000 : 0xFFFFFFFF;
    return std::nullopt;
}

std::optional<quint32> sellRowStatusColour(const QString& s, bool light) {
    if (s == u"0" || s == u"A")
        return 0xFFCFB0BB;
    if (isFillStatus(s))
        return light ? 0xFFAE2D85 : 0xFFD67E80;
    // Delegating keeps this colour the same on both sides when the buy colour changes.
    if (s == u"4")
        return buyRowStatusColour(s, light);
    if (s == u"5" || s == u"8")
        return 0xFFD34E25;
    return std::nullopt;
}

// The two sides need not add up to the total: five rows with two buys, two sells and one of
// neither side give 5, 2 and 2.
QList<LogTotal> sideRecordTotals(int total, int buy, int sell, const QString& sellLabel) {
    return {{QStringLiteral("Total Records"), QString::number(total)},
            {QStringLiteral("Buy Records"), QString::number(buy), SideTone::Buy},
            {sellLabel, QString::number(sell), SideTone::Sell}};
}

ActivityLogController::ActivityLogController(DActivityLogsStore& store, Ports ports,
                                             ThemeQuery lightTheme, QObject* parent)
    : LogWindowController(QLatin1String(kLayoutKey), activityColumns(), true, std::move(ports),
                          parent)
    , m_store(&store)
    , m_lightTheme(std::move(lightTheme)) {
    followStore(store);
}

const QList<LogColumn>& ActivityLogController::activityColumns() {
    static const QList<LogColumn> columns{
        {QStringLiteral("Trader"), 120},         {QStringLiteral("Market"), 78},
        {QStringLiteral("Scrip"), 90},           {QStringLiteral("Time"), 158},
        {QStringLiteral("Order #"), 100},        {QStringLiteral("Type"), 92},
        {QStringLiteral("Status"), 96},          {QStringLiteral("Fill Vol"), 90, true},
        {QStringLiteral("Price"), 90, true},     {QStringLiteral("Total Vol"), 96, true},
        {QStringLiteral("Remaining"), 96, true}, {QStringLiteral("Ticket #"), 100},
        {QStringLiteral("Account"), 100}};
    return columns;
}

void ActivityLogController::recomputeRows(const LogRowFilter& filter) {
    // Clearing comes before the store check, so that a store already destroyed, which the QPointer
    // reports as null, leaves an empty grid with zero counts.
    m_rows.clear();
    m_buy = m_sell = 0;
    if (!m_store)
        return;
    const int n = m_store->rowCount();
    for (int i = 0; i < n; ++i) {
        const ActivityOrderRow& r = m_store->rowAt(i);
        if (!filter.accepts(r.clientCode, r.symbol, r.terminalNo, r.market, r.sideText))
            continue;
        m_rows << i;
        m_buy += isBuySideText(r.sideText);
        m_sell += isSellSideText(r.sideText);
    }
}

LogCell ActivityLogController::cachedCell(int row, int column) const {
    const ActivityOrderRow& r = m_store->rowAt(m_rows.at(row));
    if (column < kLeadingOrderColumns)
        return leadingOrderCellOf(column, r);
    const SideTone tone = sideToneOf(r.sideText);
    switch (Column(column)) {
    case Status: {
        // Without a theme query the light colours apply. Only sell rows use the sell colours; a
        // row of neither side is coloured like a buy.
        const bool light = !m_lightTheme || m_lightTheme();
        return {activityStatusName(r.status), true, SideTone::None,
                tone == SideTone::Sell ? sellRowStatusColour(r.status, light)
                                       : buyRowStatusColour(r.status, light)};
    }
    case FillVol:
        return {shownQuantity(r.cumQty)};
    case Price:
        return {shownAmount(r.price), false, tone};
    case TotalVol:
        return {shownQuantity(r.orderedQty)};
    case Remaining:
        return {shownQuantity(r.remainingQty)};
    case Ticket:
        return {r.ticketNo};
    case Account:
        return {r.clientCode};
    default:
        break;
    }
    return {};
}

// Reads the counts as they stand: unlike buyCount(), it does not call ensureRows() first.
QList<LogTotal> ActivityLogController::cachedTotals() const {
    return sideRecordTotals(int(m_rows.size()), m_buy, m_sell);
}

} // namespace app::order_status
