/*
 * Presents outstanding orders as a flat, read-only table for Qt views. The owner hands over the
 * whole list through setOrders, which signals either changed cells or a full reset; views then
 * pull texts and alignment back through data and headerData. The Column enum fixes the positions
 * that the cell switch, the alignment range and the header names share.
 */
#include "app/orders/cancellable_orders_model.h"

#include "app/orders/number_text.h"

namespace app::orders {

bool isBuySideText(const QString& sideText) {
    return sideText == u"BUY" || sideText == u"LBUY";
}

void CancellableOrdersModel::setOrders(const QList<app::order_status::OutstandingOrderRow>& rows) {
    if (rows == m_rows)
        return;
    // An equal row count updates in place, so views keep their selection; it stays with the row
    // number, not with the order. Three rows signal (0,0) to (2,5).
    if (rows.size() == m_rows.size() && !rows.isEmpty()) {
        m_rows = rows;
        Q_EMIT dataChanged(index(0, 0), index(int(m_rows.size()) - 1, ColumnCount - 1));
        return;
    }
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int CancellableOrdersModel::rowOfExchangeId(const QString& id) const {
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).exchangeOrderId == id)
            return i;
    return -1;
}

int CancellableOrdersModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CancellableOrdersModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CancellableOrdersModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const auto& r = m_rows.at(index.row());
    // The range test relies on Remaining and Price being neighbours in the enum.
    if (role == Qt::TextAlignmentRole)
        return index.column() >= Remaining && index.column() <= Price
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case OrderNo:
        return r.exchangeOrderId;
    case Side:
        return r.sideText.isEmpty() ? r.sideCode : r.sideText;
    case Symbol:
        return r.market.isEmpty() ? r.symbol : r.market + u' ' + r.symbol;
    case Remaining:
        // A quantity that cannot be formatted is shown as it came.
        return formatQuantityText(r.remainingQty).value_or(r.remainingQty);
    case Price:
        return formatAmountText(r.price).value_or(r.price);
    case Account:
        return r.clientCode;
    default:
        return {};
    }
}

QVariant CancellableOrdersModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // One name for each Column value, in enum order.
    static const char* names[] = {"Order #", "Side", "Symbol", "Remaining", "Rate", "Account"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(names[section]) : QVariant();
}

} // namespace app::orders
