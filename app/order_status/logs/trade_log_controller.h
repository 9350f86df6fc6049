#pragma once

#include "app/order_status/activity_store.h"
#include "app/order_status/logs/log_window_controller.h"

namespace app::order_status {

// One execution of the trade log, made from a fill step of the activity store.
struct TradeLogRow {
    QString terminalNo, clientCode, market, symbol, houseOrderId, ticketNo, sideText, status,
        timeText, orderedQty, cumQty, remainingQty, price;
    bool operator==(const TradeLogRow&) const = default;
};

// The quantity an execution added: its own fill quantity, else (a step that carries none) its
// filled quantity.
double executionQuantity(const ActivityOrderRow& row);
// Price times the execution's quantity; a text that does not read as a plain number (grouping
// commas included) counts as 0.
double tradeValueOf(const ActivityOrderRow& row);
// The short compact form of the locale's numbers: 950, 1.2K, 3.4M, 1.1B.
QString formatCompactLocaleNumber(double value);

// Daily Trade Log: the fill steps of the activity store.
class TradeLogController final : public LogWindowController {
    Q_OBJECT
public:
    static constexpr auto kLayoutKey = "tradeLog";

    TradeLogController(DActivityLogsStore& store, Ports ports, QObject* parent = nullptr);
    static const QList<LogColumn>& tradeColumns();

    int buyCount() const { return (ensureRows(), m_buy); }
    int sellCount() const { return (ensureRows(), m_sell); }
    double buyValue() const { return (ensureRows(), m_buyValue); }
    double sellValue() const { return (ensureRows(), m_sellValue); }
    QList<TradeLogRow> filterTradeRows() const;

private:
    void recomputeRows(const LogRowFilter& filter) override;
    int cachedRowCount() const override { return int(m_rows.size()); }
    LogCell cachedCell(int row, int column) const override;
    QList<LogTotal> cachedTotals() const override;

    QPointer<DActivityLogsStore> m_store;
    QList<int> m_rows; // store indexes, newest first
    int m_buy = 0;
    int m_sell = 0;
    double m_buyValue = 0;
    double m_sellValue = 0;
};

} // namespace app::order_status
