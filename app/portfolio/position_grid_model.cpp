/*
 * Serves position rows to a grid view and keeps the user's column order and widths. The
 * constructor restores the saved layout, and setRows then brings in texts that were already
 * formatted, which cellText looks up by column key. Width and order changes update the model,
 * notify the view and end in saveGridLayout. Widths are held by key rather than by position, so
 * they follow a column when it moves.
 */
#include "app/portfolio/position_grid_model.h"

#include <algorithm>

namespace app::portfolio {

// The keys tie three places together: the texts that accountPositionHoldingsRow inserts, the saved
// widths and the saved order. A key changed here alone shows "-" in its column and loses the saved
// layout for it. The list order is the default column order.
const QList<PositionGridColumn>& accountPositionColumns() {
    static const QList<PositionGridColumn> columns{
        {QStringLiteral("Symbol"), QStringLiteral("symbol"), false, false, 96},
        {QStringLiteral("Market"), QStringLiteral("market"), false, false, 70},
        {QStringLiteral("LTP"), QStringLiteral("ltp"), true, false, 100},
        {QStringLiteral("Vol"), QStringLiteral("vol"), true, false, 100},
        {QStringLiteral("Cost"), QStringLiteral("cost"), true, false, 100},
        {QStringLiteral("Inv Val"), QStringLiteral("invVal"), true, false, 110},
        {QStringLiteral("Mkt Value"), QStringLiteral("mktValue"), true, false, 110},
        {QStringLiteral("Pend Buy"), QStringLiteral("pendBuy"), true, false, 130},
        {QStringLiteral("Bought"), QStringLiteral("buy"), true, false, 130},
        {QStringLiteral("Pend Sell"), QStringLiteral("pendSell"), true, false, 130},
        {QStringLiteral("Sold"), QStringLiteral("sell"), true, false, 130},
        {QStringLiteral("Today P/L"), QStringLiteral("todayPL"), true, true, 140},
        {QStringLiteral("Total P/L"), QStringLiteral("totalPL"), true, true, 140},
        {QStringLiteral("Unreal P/L"), QStringLiteral("unrealPL"), true, true, 140},
        {QStringLiteral("Real P/L"), QStringLiteral("realPL"), true, true, 140},
    };
    return columns;
}

PositionGridModel::PositionGridModel(QList<PositionGridColumn> columns, QString tableKey,
                                     ui_kit::columns::ColumnLayoutStore* store, QObject* parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns))
    , m_tableKey(std::move(tableKey))
    , m_store(store) {
    // Without a store the model works with the default order and widths, and nothing is saved.
    if (!m_store)
        return;
    m_widths = m_store->readTableColumnWidths(m_tableKey);
    for (double& w : m_widths)
        w = std::clamp(w, kMinWidth, kMaxWidth); // a stored width keeps the drag's limits
    const QStringList order = m_store->readTableColumnOrder(m_tableKey);
    if (order.isEmpty())
        return;
    // Saved columns by their saved rank; the others after them, in their default order.
    QList<QPair<int, PositionGridColumn>> ranked;
    for (int i = 0; i < m_columns.size(); ++i) {
        // With a saved order of "ltp", "symbol", those two rank 0 and 1, while "market", at
        // default place 1, ranks 2 + 1 = 3. Adding the saved size puts unsaved columns behind
        // saved ones. A saved key that no longer has a column is simply not looked up.
        const int saved = order.indexOf(m_columns[i].key);
        ranked.append({saved >= 0 ? saved : int(order.size()) + i, m_columns[i]});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_columns.clear();
    for (const auto& r : ranked)
        m_columns.append(r.second);
}

int PositionGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PositionGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

// A key missing from the row and a key with empty text both show "-". Row and column must be in
// range, since at() does not tolerate a bad index.
QString PositionGridModel::cellText(int row, int column) const {
    const QString t = m_rows.at(row).value(m_columns.at(column).key);
    return t.isEmpty() ? QStringLiteral("-") : t;
}

QVariant PositionGridModel::data(const QModelIndex& index, int role) const {
    // Turns away invalid indexes and children of a cell before at() is reached below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PositionGridColumn& c = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return cellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return int((c.numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case SignRole:
        // The sign is read back from the shown text, so "-1,250.00 (-3.10%)" gives -1. Columns
        // without sign colouring report 0.
        return c.signColoured ? signOfCellText(cellText(index.row(), index.column())) : 0;
    case ColumnKeyRole:
        return c.key;
    default:
        return {};
    }
}

QVariant PositionGridModel::headerData(int section, Qt::Orientation o, int role) const {
    // Vertical headers and sections out of range fall back to Qt's default answer.
    if (o != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, o, role);
    switch (role) {
    case Qt::DisplayRole:
        return m_columns.at(section).title.toUpper();
    case ColumnKeyRole:
        return m_columns.at(section).key;
    case WidthRole:
        return tableColumnWidth(section);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

// A change in row count resets the model, which drops a view's selection and scroll state. With an
// equal count the rows are replaced in place, so a selection stays on its row number even if
// another symbol now stands there.
void PositionGridModel::setRows(const QList<PositionRow>& rows) {
    if (rows.size() != m_rows.size()) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
        return;
    }
    // Same shape (a price refresh): report only the rows whose texts changed.
    for (int r = 0; r < rows.size(); ++r) {
        if (rows[r] == m_rows[r])
            continue;
        // The row is stored before the signal, because a view may read the new texts while
        // handling it. No role list is given, so the sign role is refreshed along with the text.
        m_rows[r] = rows[r];
        Q_EMIT dataChanged(index(r, 0), index(r, int(m_columns.size()) - 1));
    }
}

QStringList PositionGridModel::columnKeys() const {
    QStringList keys;
    for (const auto& c : m_columns)
        keys.append(c.key);
    return keys;
}

double PositionGridModel::tableColumnWidth(int column) const {
    const PositionGridColumn& c = m_columns.at(column);
    return m_widths.value(c.key, c.defaultWidth);
}

void PositionGridModel::setColumnWidth(int column, double width) {
    if (column < 0 || column >= m_columns.size())
        return;
    // A width of 30 is stored as 50 and one of 500 as 420. It is stored before the signal, so a
    // header that asks for WidthRole in response gets the new value.
    m_widths.insert(m_columns.at(column).key, std::clamp(width, kMinWidth, kMaxWidth));
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
    saveGridLayout();
}

void PositionGridModel::resizeColumn(int column, double dx) {
    if (column < 0 || column >= m_columns.size())
        return;
    setColumnWidth(column, tableColumnWidth(column) + dx);
}

void PositionGridModel::moveColumn(int from, int to) {
    const int n = int(m_columns.size());
    if (from < 0 || from >= n || from == to)
        return;
    // `to` counts columns as they stand before the move. Moving 1 to 4 gives target 3, because
    // taking out column 1 shifts column 4 to place 3; moving 4 to 1 gives 1. A `to` equal to the
    // column count means the end.
    const int target = std::clamp(to - (from < to ? 1 : 0), 0, n - 1);
    if (target != from) {
        // Qt numbers the destination before the removal, so a move to the right needs target + 1.
        // Qt refuses a move that leaves the column where it is, hence the check above, which
        // catches for example 1 to 2.
        beginMoveColumns({}, from, from, {}, target > from ? target + 1 : target);
        m_columns.move(from, target);
        endMoveColumns();
    }
    saveGridLayout();
}

// Measures one cell text, the one with the most characters, rather than measuring them one by one.
// With no rows the title alone decides.
void PositionGridModel::autoFitColumn(int column,
                                      const std::function<double(const QString&)>& measureBold) {
    if (column < 0 || column >= m_columns.size() || !measureBold)
        return;
    double cellNeed = 0;
    if (!m_rows.isEmpty()) {
        QString longest;
        for (int r = 0; r < m_rows.size(); ++r) {
            const QString t = cellText(r, column);
            if (t.size() > longest.size())
                longest = t;
        }
        cellNeed = measureBold(longest) + 32;
    }
    // The title is measured in upper case because headerData shows it that way. With a longest
    // text of 80 and a title of 60, the needs are 112 and 100, and the width becomes 116.
    // setColumnWidth still applies the limits and saves.
    const double titleNeed = measureBold(m_columns.at(column).title.toUpper()) + 32 + 8;
    setColumnWidth(column, std::max(cellNeed, titleNeed) + 4);
}

// Widths and order are written together. The store is a plain pointer that the model does not own,
// so it must outlive the model.
void PositionGridModel::saveGridLayout() {
    if (!m_store)
        return;
    m_store->saveTableColumnWidths(m_tableKey, m_widths);
    m_store->saveTableColumnOrder(m_tableKey, columnKeys());
}

} // namespace app::portfolio
