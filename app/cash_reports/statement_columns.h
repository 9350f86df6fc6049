#pragma once

#include "app/cash_reports/ledger.h"
#include "app/cash_reports/statement_table_model.h"

namespace app::cash_reports {

// The Account Statement's eight columns and one ledger row as its cells.
const QList<StatementColumn>& accountStatementColumns();
QList<StatementCell> ledgerCells(const LedgerEntry& e);
QList<QList<StatementCell>> ledgerCellRows(const QList<LedgerEntry>& rows);

struct LedgerTotals {
    int records = 0;
    QString debit;
    QString credit;
    std::optional<QString> balance; // the last row's, when there is one
};
LedgerTotals ledgerTotals(const QList<LedgerEntry>& rows);

} // namespace app::cash_reports
