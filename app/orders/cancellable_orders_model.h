#pragma once

#include "app/order_status/outstanding_store.h"

#include <QAbstractTableModel>
#include <QList>

namespace app::orders {

// The working orders the Cancel Order window offers to pick from: one row per order, newest
// first. The rows are replaced as a whole when the store's version moves (a few dozen orders at
// most, once per 150 ms batch).
class CancellableOrdersModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { OrderNo, Side, Symbol, Remaining, Price, Account, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setOrders(const QList<app::order_status::OutstandingOrderRow>& rows);
    const app::order_status::OutstandingOrderRow& orderAt(int row) const { return m_rows.at(row); }
    // The row of an exchange order id; -1 when not listed.
    int rowOfExchangeId(const QString& id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    QList<app::order_status::OutstandingOrderRow> m_rows;
};

// "Buy" for the buy sides ("BUY", "LBUY"), "Sell" for every other side text.
bool isBuySideText(const QString& sideText);

} // namespace app::orders
