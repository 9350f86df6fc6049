#pragma once

#include "app/accounts/client_directory.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace app::accounts {

// The Account List grid: the directory rows that match the search, ten fixed columns. It follows
// the controller; a new directory or search resets it (neither changes per tick).
class AccountListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Roles { ShariahRole = Qt::UserRole + 1, WidthRole };

    explicit AccountListModel(AccountDirectoryController* controller, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    const ClientDirectoryEntry& entryAt(int row) const { return m_rows.at(row); }

private:
    void refresh();

    QPointer<AccountDirectoryController> m_controller;
    QList<ClientDirectoryEntry> m_rows;
    int m_version = -1;
    QString m_search;
};

} // namespace app::accounts
