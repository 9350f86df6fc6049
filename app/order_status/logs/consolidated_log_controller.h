#pragma once

#include "app/order_status/activity_store.h"
#include "app/order_status/logs/log_consolidation.h"
#include "app/order_status/logs/log_window_controller.h"
#include "app/order_status/outstanding_store.h"

namespace app::order_status {

// The source rows of the two consolidated windows: open orders by their remaining quantity, and
// executions by their own quantity, so that a second fill of an order does not add the first
// one again.
QList<ConsolidatedSourceRow> consolidatedOutstandingSource(const QList<OutstandingOrderRow>& rows);
QList<ConsolidatedSourceRow> consolidatedTradeSource(const DActivityLogsStore& store);

// Consolidated Trade Logs and Consolidated Outstanding Logs: one class, by kind.
class ConsolidatedLogController final : public LogWindowController {
    Q_OBJECT
public:
    enum class Kind { Trade, Outstanding };
    static constexpr auto kTradeLayoutKey = "consolidatedTrade";
    static constexpr auto kOutstandingLayoutKey = "consolidatedOutstanding";

    // The store of the kind must be given; the other may be null.
    ConsolidatedLogController(Kind kind, DActivityLogsStore* activity,
                              DOutstandingLogsStore* outstanding, Ports ports,
                              QObject* parent = nullptr);
    static const QList<LogColumn>& consolidatedColumns();

    Kind kind() const { return m_kind; }
    const QList<ConsolidatedAccountGroup>& groups() const { return (ensureRows(), m_groups); }
    int dataLineCount() const { return (ensureRows(), m_dataLines); }
    // A row of the grid: true for an account's TOTAL line.
    bool isTotalRow(int row) const;

private:
    void recomputeRows(const LogRowFilter& filter) override;
    int cachedRowCount() const override { return int(m_rowIndex.size()); }
    LogCell cachedCell(int row, int column) const override;
    QList<LogTotal> cachedTotals() const override;

    Kind m_kind;
    QPointer<DActivityLogsStore> m_activity;
    QPointer<DOutstandingLogsStore> m_outstanding;
    QList<ConsolidatedAccountGroup> m_groups;
    // Per grid row: the group and the line in it (-1 for the TOTAL line).
    QList<QPair<int, int>> m_rowIndex;
    int m_dataLines = 0;
};

} // namespace app::order_status
