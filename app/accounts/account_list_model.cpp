/*
 * Shows the controller's filtered directory rows as a flat, read-only table. The model holds its
 * own copy of the rows, taken at construction and compared with the controller's on each changed
 * signal, so views read a stable list between resets. Column titles and fields come from
 * accountListColumns, while widths are asked of the controller.
 */
#include "app/accounts/account_list_model.h"

namespace app::accounts {

AccountListModel::AccountListModel(AccountDirectoryController* controller, QObject* parent)
    : QAbstractTableModel(parent)
    , m_controller(controller) {
    if (controller) {
        connect(controller, &AccountDirectoryController::changed, this, &AccountListModel::refresh);
        m_rows = controller->filteredDirectoryRows();
        m_version = controller->version();
        m_search = controller->searchText();
    }
}

void AccountListModel::refresh() {
    if (!m_controller)
        return;
    const auto rows = m_controller->filteredDirectoryRows();
    // A reset makes views drop their selection, so it is kept for rows that really differ.
    if (rows == m_rows) {
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1); // widths may have moved
        return;
    }
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int AccountListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int AccountListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(accountListColumns().size());
}

QVariant AccountListModel::data(const QModelIndex& index, int role) const {
    // Rejects invalid, foreign and out-of-range indexes, which keeps the at() calls below within
    // bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ClientDirectoryEntry& e = m_rows.at(index.row());
    const AccountListColumn& c = accountListColumns().at(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // The column holds a pointer to a member of the entry, so the column table alone decides
        // which text a cell shows.
        return e.*c.field;
    case ShariahRole:
        // True only in the column with index 8, and only for a status of "Y" or "y".
        return index.column() == 8 && e.shariaStatus.toUpper() == QLatin1String("Y");
    default:
        return {};
    }
}

QVariant AccountListModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, o, role);
    if (role == Qt::DisplayRole)
        return accountListColumns().at(section).title.toUpper();
    if (role == WidthRole && m_controller)
        return m_controller->accountListColumnWidth(section);
    return {};
}

} // namespace app::accounts
