/*
 * Puts the controller's position reply into a Qt table, one row per client, and keeps no copy of
 * the figures. Each cell is worked out on demand: a view's call to data goes through rowAt to the
 * controller's row and through columns to the column's key, and the key picks the figure. Edits go
 * the other way, from setData into the controller. The model's own state is the row count and
 * operation side it last announced, and the controller's two signals bring these up to date and
 * tell the views what to redraw.
 */
#include "app/orders/symbol_wise_grid_model.h"

#include "app/orders/symbol_wise_bulk_order_controller.h"
#include "app/portfolio/position_rows.h"

namespace app::orders {

namespace {

// Reads an amount whether or not it carries commas, then formats it again without a fraction, so
// the count and money columns share one look.
QString whole(const QString& text) {
    return formatWholeNumber(parseAmountIgnoringCommas(text));
}

int signOf(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

} // namespace

// Row count and side are taken from the controller at once, so a reply loaded before the model
// existed shows without waiting for a signal.
SymbolWiseGridModel::SymbolWiseGridModel(SymbolWiseBulkOrderController& controller, QObject* parent)
    : QAbstractTableModel(parent)
    , m_c(&controller)
    , m_rows(int(controller.positionReply().rows.size()))
    , m_side(controller.operationSide()) {
    connect(&controller, &SymbolWiseBulkOrderController::rowsChanged, this,
            &SymbolWiseGridModel::onRowsChanged);
    connect(&controller, &SymbolWiseBulkOrderController::figuresChanged, this,
            &SymbolWiseGridModel::onFiguresChanged);
}

// Builds the list anew on each call, because three labels come from the controller and can change
// with the operation. List order is the column order on screen: "avail" is 6, volume 7, tick 9 and
// outcome 16. Other methods find a column by key, so one can be moved without touching them, but
// onFiguresChanged repaints from "avail" to the end, so a column that changes with the figures
// must stay at or after it.
QList<SymbolWiseColumn> SymbolWiseGridModel::columns() const {
    const QString maximum = m_c ? m_c->bulkMaximumLabel() : QString();
    const QString volume = m_c ? m_c->bulkVolumeLabel() : QString();
    const QString value = m_c ? m_c->bulkValueLabel() : QString();
    return {
        {QStringLiteral("client"), QStringLiteral("Client"), 84, false, true, false},
        {QStringLiteral("netQty"), QStringLiteral("Net Qty"), 76, true, false, false},
        {QStringLiteral("item"), QStringLiteral("Item"), 70, false, true, false},
        {QStringLiteral("cash"), QStringLiteral("Available Cash"), 100, true, false, false},
        {QStringLiteral("price"), QStringLiteral("Current Price"), 84, true, false, false},
        {QStringLiteral("mtm"), QStringLiteral("MTM Profit/Loss"), 100, true, false, true},
        {QStringLiteral("avail"), maximum, 104, true, false, false},
        {kVolumeKey, volume, 104, true, false, false},
        {QStringLiteral("value"), value, 100, true, false, false},
        {kTickKey, QString(), kTickWidth, false, false, false},
        {QStringLiteral("inventory"), QStringLiteral("Inventory"), 76, true, false, false},
        {QStringLiteral("pendBuy"), QStringLiteral("Pending Buy"), 84, true, false, false},
        {QStringLiteral("pendSell"), QStringLiteral("Pending Sell"), 84, true, false, false},
        {QStringLiteral("open"), QStringLiteral("Open"), 64, true, false, false},
        {QStringLiteral("session"), QStringLiteral("Session"), 70, true, false, false},
        {QStringLiteral("realized"), QStringLiteral("Realized P/L"), 92, true, false, true},
        {kOutcomeKey, QStringLiteral("Order"), 160, false, false, false},
    };
}

int SymbolWiseGridModel::columnOf(const QString& key) const {
    const QList<SymbolWiseColumn> cols = columns();
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].key == key)
            return i;
    return -1;
}

// Both bounds matter: m_rows is what the views were last told, while the reply may already hold
// another number of rows before rowsChanged arrives. The pointer leads into the controller's own
// reply, so use it at once and never keep it. A non-null result also proves that m_c is alive,
// which callers rely on.
const SymbolWisePositionRow* SymbolWiseGridModel::rowAt(int row) const {
    if (!m_c || row < 0 || row >= m_rows || row >= m_c->positionReply().rows.size())
        return nullptr;
    return &m_c->positionReply().rows[row];
}

// Keys are compared one after another; a column added to columns() without a branch here shows
// "-".
QString SymbolWiseGridModel::cellText(int row, int column) const {
    const SymbolWisePositionRow* r = rowAt(row);
    const QList<SymbolWiseColumn> cols = columns();
    if (!r || column < 0 || column >= cols.size())
        return {};
    const QString& key = cols[column].key;
    QString t;
    if (key == u"client")
        t = r->clientCode;
    else if (key == u"netQty")
        t = whole(r->netQty);
    else if (key == u"item")
        t = r->itemSymbol.isEmpty() ? m_c->loadedSymbol() : r->itemSymbol;
    else if (key == u"cash")
        t = whole(r->availableCash);
    else if (key == u"price")
        t = portfolio::formatPositionAmount(r->marketRate);
    else if (key == u"mtm")
        t = whole(r->unrealizedMtmAmount);
    else if (key == u"avail")
        t = formatWholeNumber(double(m_c->maximumBulkVolumeForClient(*r)));
    else if (key == kVolumeKey)
        t = formatWholeNumber(double(m_c->bulkOrderVolumeForClient(*r)));
    else if (key == u"value")
        t = formatWholeNumber(m_c->bulkOrderValueForClient(*r));
    else if (key == kTickKey)
        return {};
    else if (key == u"inventory")
        t = whole(r->cdcQty);
    else if (key == u"pendBuy")
        t = whole(r->pendingBuyQty);
    else if (key == u"pendSell")
        t = whole(r->pendingSellQty);
    else if (key == u"open")
        t = whole(r->openPosQty);
    else if (key == u"session")
        t = whole(r->curQty);
    else if (key == u"realized")
        t = whole(r->realizedGainLoss);
    else if (key == kOutcomeKey) {
        // A client without an outcome yields an empty text, which the last line turns into "-".
        const auto o = m_c->outcomeOf(r->clientCode);
        return o ? SymbolWiseBulkOrderController::outcomeText(*o) : QString();
    }
    return t.isEmpty() ? QStringLiteral("-") : t;
}

int SymbolWiseGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int SymbolWiseGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns().size());
}

// An invalid index has row -1, so rowAt already turns it away; the column is checked before at(),
// which must not run past the list.
QVariant SymbolWiseGridModel::data(const QModelIndex& index, int role) const {
    const SymbolWisePositionRow* r = rowAt(index.row());
    if (!r || index.column() >= columnCount())
        return {};
    const SymbolWiseColumn col = columns().at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), index.column());
    // The editor gets plain digits where the display has grouped ones, for example 1500 against
    // 1,500. setData takes either form.
    case Qt::EditRole:
        if (col.key == kVolumeKey)
            return QString::number(m_c->bulkOrderVolumeForClient(*r));
        return cellText(index.row(), index.column());
    case Qt::CheckStateRole:
        if (col.key == kTickKey)
            return m_c->tickedClients().contains(r->clientCode) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return int((col.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::AccessibleTextRole:
        return QString(col.label + u' ' + cellText(index.row(), index.column()));
    case BoldRole:
        return col.bold;
    // The sign comes from the row's raw text, not from the rounded one on show, so a small gain
    // such as 0.3 still counts as 1.
    case SignRole:
        if (col.key == u"mtm")
            return signOf(parseAmountIgnoringCommas(r->unrealizedMtmAmount));
        if (col.key == u"realized")
            return signOf(parseAmountIgnoringCommas(r->realizedGainLoss));
        // An accepted order gives 1, one merely sent gives 0 like no outcome at all, and every
        // other kind gives -1.
        if (col.key == kOutcomeKey) {
            const auto o = m_c->outcomeOf(r->clientCode);
            if (!o)
                return 0;
            return o->kind == SymbolWiseBulkOrderController::Outcome::Accepted ? 1
                   : o->kind == SymbolWiseBulkOrderController::Outcome::Sent   ? 0
                                                                               : -1;
        }
        return 0;
    case ColumnKeyRole:
        return col.key;
    default:
        return {};
    }
}

QVariant SymbolWiseGridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const SymbolWiseColumn col = columns().at(section);
    if (role == Qt::DisplayRole)
        return col.label.toUpper();
    if (role == Qt::TextAlignmentRole)
        return int((col.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    // The header box sums up the ticks: checked when all clients are ticked, unchecked when none
    // is, partially checked in between.
    if (role == Qt::CheckStateRole && col.key == kTickKey && m_c) {
        if (m_c->areAllClientsTicked())
            return Qt::Checked;
        return m_c->tickedClients().isEmpty() ? Qt::Unchecked : Qt::PartiallyChecked;
    }
    if (role == ColumnKeyRole)
        return col.key;
    return {};
}

Qt::ItemFlags SymbolWiseGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const QString key = columns().at(index.column()).key;
    if (key == kVolumeKey)
        f |= Qt::ItemIsEditable;
    if (key == kTickKey)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

// Passes an edit on to the controller and emits no dataChanged itself; the repaint comes from
// onFiguresChanged when the controller signals it.
bool SymbolWiseGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const SymbolWisePositionRow* r = rowAt(index.row());
    if (!r)
        return false;
    const QString key = columns().at(index.column()).key;
    // The state in the value is not read: the call flips whatever tick the client has now.
    if (key == kTickKey && role == Qt::CheckStateRole) {
        m_c->toggleClientTick(r->clientCode);
        return true;
    }
    if (key == kVolumeKey && role == Qt::EditRole) {
        QString text = value.toString();
        // Grouping commas go first because toLongLong refuses them: "1,500" becomes 1500, while
        // "12.5" fails and leaves the volume alone.
        text.remove(u',');
        bool ok = false;
        const qint64 typed = text.trimmed().toLongLong(&ok);
        // An emptied or unreadable cell keeps the volume it had.
        if (!ok)
            return false;
        m_c->setBulkVolumeOverride(*r, typed);
        return true;
    }
    return false;
}

// The row count changes between begin and end of the reset, so views drop their old indexes before
// they see the new count. Storing the side here keeps the next onFiguresChanged from announcing
// the same change again.
void SymbolWiseGridModel::onRowsChanged() {
    beginResetModel();
    m_rows = m_c ? int(m_c->positionReply().rows.size()) : 0;
    m_side = m_c ? m_c->operationSide() : QString();
    endResetModel();
}

// A new side can rename several columns, so the whole header is redrawn; otherwise just the tick
// header is, since its box depends on the ticks.
void SymbolWiseGridModel::onFiguresChanged() {
    if (m_c && m_c->operationSide() != m_side) {
        m_side = m_c->operationSide();
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    } else {
        Q_EMIT headerDataChanged(Qt::Horizontal, columnOf(kTickKey), columnOf(kTickKey));
    }
    // Without rows the last index would be at row -1 and invalid, hence the guard. The range runs
    // from column 6 to 16; client, net quantity, cash, price and the others before it change only
    // with a reset.
    if (m_rows > 0)
        Q_EMIT dataChanged(index(0, columnOf(QStringLiteral("avail"))),
                           index(m_rows - 1, columnCount() - 1));
}

} // namespace app::orders
