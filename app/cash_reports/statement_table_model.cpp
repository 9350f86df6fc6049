/*
 * Serves ready-formatted cells to a Qt table view and sums amount texts for totals. The columns
 * are fixed at construction and supply titles and alignment, while the rows are replaced as a
 * whole and supply text and tone.
 */
#include "app/cash_reports/statement_table_model.h"

#include "app/core/format/number_format.h"
#include "app/portfolio/position_rows.h"

namespace app::cash_reports {

StatementTableModel::StatementTableModel(QList<StatementColumn> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns)) {}

void StatementTableModel::setRows(QList<QList<StatementCell>> rows) {
    // A reply replaces every row at once; this is no per-tick path.
    beginResetModel();
    // The swap must sit between the two reset calls, so that views drop their old indexes and read
    // the new sizes.
    m_rows = std::move(rows);
    endResetModel();
}

// A valid parent is a cell, and cells of a flat table have no children, so the count is 0 there.
int StatementTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int StatementTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant StatementTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QList<StatementCell>& row = m_rows.at(index.row());
    // A row may hold fewer cells than there are columns; the missing ones show blank instead of
    // being read past the end.
    if (index.column() >= row.size())
        return {};
    const StatementCell& cell = row.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return cell.text;
    case Qt::TextAlignmentRole:
        return int(m_columns.at(index.column()).alignment | Qt::AlignVCenter);
    case ToneRole:
        return int(cell.tone);
    default:
        return {};
    }
}

QVariant StatementTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns.at(section).title;
    if (role == Qt::TextAlignmentRole)
        return int(m_columns.at(section).alignment | Qt::AlignVCenter);
    return {};
}

// "1,000.50", "abc" and "2.25" add up as 1000.5 + 0 + 2.25 and give "1,002.75". An empty list
// gives the formatted zero.
QString statementTotal(const QStringList& amounts) {
    double sum = 0;
    for (const QString& a : amounts)
        sum += core::parseDecimalLenient(a).value_or(0.0);
    // The 'f' format keeps large sums out of exponent notation before they are grouped.
    return portfolio::formatPositionAmount(QString::number(sum, 'f', 2));
}

} // namespace app::cash_reports
