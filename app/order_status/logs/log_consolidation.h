#pragma once

#include "app/order_status/logs/log_window_state.h"

#include <QList>
#include <QString>

namespace app::order_status {

// One order or execution as the consolidated windows add it up.
struct ConsolidatedSourceRow {
    QString account, symbol, market, side;
    double quantity = 0;
    double rate = 0;
    QString trader;
};

// One account, symbol and market: quantities without decimals, rates with two, amounts with four.
struct ConsolidatedLine {
    QString account, symbol, market;
    QString buyQty, sellQty, netQty, buyRate, sellRate, netRate, buyAmt, sellAmt, netAmt;
    bool operator==(const ConsolidatedLine&) const = default;
};

// One account's lines and its TOTAL (quantities without decimals, amounts with two).
struct ConsolidatedAccountGroup {
    QString account;
    QList<ConsolidatedLine> lines;
    QString buyQty, buyAmt, sellQty, sellAmt, netQty, netAmt;
    bool operator==(const ConsolidatedAccountGroup&) const = default;
};

// Groups the rows that pass the filter by account, then by symbol and market (both in plain
// code-unit order); rows with no positive quantity are left out.
QList<ConsolidatedAccountGroup> consolidateLogRows(const QList<ConsolidatedSourceRow>& rows,
                                                   const LogRowFilter& filter);

} // namespace app::order_status
