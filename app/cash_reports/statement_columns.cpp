/*
 * Turns ledger entries into what a statement grid shows: column definitions, one list of cells per
 * entry, and totals. Cells and columns are matched by position alone, so both lists must change
 * together. Amounts pass through the same formatter in the rows and in the totals.
 */
#include "app/cash_reports/statement_columns.h"

#include "app/portfolio/position_rows.h"

namespace app::cash_reports {

using portfolio::formatPositionAmount;

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid.
const QList<StatementColumn>& accountStatementColumns() {
    static const QList<StatementColumn> columns{
        {QStringLiteral("Voucher #"), 110, Qt::AlignLeft},
        {QStringLiteral("Date"), 110, Qt::AlignLeft},
        {QStringLiteral("Narration"), 320, Qt::AlignLeft},
        {QStringLiteral("Cheque #"), 110, Qt::AlignLeft},
        {QStringLiteral("Debit"), 120, Qt::AlignRight},
        {QStringLiteral("Credit"), 120, Qt::AlignRight},
        {QStringLiteral("Balance"), 130, Qt::AlignRight},
        {QStringLiteral("Ref #"), 100, Qt::AlignLeft},
    };
    return columns;
}

QList<StatementCell> ledgerCells(const LedgerEntry& e) {
    // Debit and credit keep their colour whatever the value, "0.00" included.
    return {{e.voucherNo},
            {e.voucherDate},
            {e.narration},
            {e.chequeNo},
            {formatPositionAmount(e.debit), CellTone::debit},
            {formatPositionAmount(e.credit), CellTone::credit},
            {formatPositionAmount(e.balance)},
            {e.refNo}};
}

QList<QList<StatementCell>> ledgerCellRows(const QList<LedgerEntry>& rows) {
    QList<QList<StatementCell>> out;
    out.reserve(rows.size());
    for (const LedgerEntry& e : rows)
        out.append(ledgerCells(e));
    return out;
}

// Debits and credits are summed over all rows, while the balance is taken from the last row, so
// the result depends on row order. Debits "1,000.00" and "250.50" total "1,250.50".
LedgerTotals ledgerTotals(const QList<LedgerEntry>& rows) {
    QStringList debits;
    QStringList credits;
    for (const LedgerEntry& e : rows) {
        debits.append(e.debit);
        credits.append(e.credit);
    }
    LedgerTotals t{int(rows.size()), statementTotal(debits), statementTotal(credits), {}};
    // The guard is needed because last() must not be called on an empty list; without rows the
    // balance stays unset.
    if (!rows.isEmpty())
        t.balance = formatPositionAmount(rows.last().balance);
    return t;
}

} // namespace app::cash_reports
