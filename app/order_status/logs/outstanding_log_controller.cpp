/*
 * Shows the working orders of a store as a filtered table with check boxes and cancels the ticked
 * ones in bulk with a PIN. recomputeRows copies the accepted store rows into m_rows, and the
 * cells, the totals and the cancel all read that copy. A cancel goes from confirmCancelAll through
 * the confirm port to cancelSelectedOrders, which records an outcome per exchange order id. Later
 * order events reach applyOrderEvent, which moves those outcomes on.
 */
#include "app/order_status/logs/outstanding_log_controller.h"

#include "app/order_status/activity_store.h"
#include "app/order_status/desktop_order_status_handler.h"
#include "app/order_status/logs/activity_log_controller.h"
#include "app/order_status/number_text.h"
#include "app/order_status/order_status_fields.h"

namespace app::order_status {

namespace {

// The order must match outstandingColumns, since cachedCell casts a column number to this type: a
// column added or moved in one has to be changed in the other.
enum Column {
    Trader,
    Market,
    Scrip,
    Time,
    OrderNo,
    Type,
    Price,
    TotalVol,
    Filled,
    Remaining,
    ExchNo,
    Account
};

} // namespace

QString outstandingRowKey(const OutstandingOrderRow& row) {
    return row.houseOrderId + u'|' + row.exchangeOrderId;
}

QString cancelOutcomeWord(CancelOutcome::State state) {
    switch (state) {
    case CancelOutcome::Sent:
        return QStringLiteral("cancel sent");
    case CancelOutcome::Cancelled:
        return QStringLiteral("cancelled");
    case CancelOutcome::Refused:
        return QStringLiteral("refused");
    case CancelOutcome::NotSent:
        return QStringLiteral("not sent");
    }
    return {};
}

OutstandingLogController::OutstandingLogController(DOutstandingLogsStore& store, Ports ports,
                                                   CancelPorts cancel, QObject* parent)
    : LogWindowController(QLatin1String(kLayoutKey), outstandingColumns(), true, std::move(ports),
                          parent)
    , m_store(&store)
    , m_cancel(std::move(cancel)) {
    followStore(store);
    // A ticked order may have gone.
    connect(&store, &DOutstandingLogsStore::versionChanged, this,
            &LogWindowController::selectionChanged);
}

const QList<LogColumn>& OutstandingLogController::outstandingColumns() {
    static const QList<LogColumn> columns{
        {QStringLiteral("Trader"), 120},      {QStringLiteral("Market"), 78},
        {QStringLiteral("Scrip"), 100},       {QStringLiteral("Time"), 158},
        {QStringLiteral("Order #"), 100},     {QStringLiteral("Type"), 92},
        {QStringLiteral("Price"), 90, true},  {QStringLiteral("Total Vol"), 96, true},
        {QStringLiteral("Filled"), 90, true}, {QStringLiteral("Remaining"), 96, true},
        {QStringLiteral("Exch #"), 110},      {QStringLiteral("Account"), 100}};
    return columns;
}

void OutstandingLogController::recomputeRows(const LogRowFilter& filter) {
    m_rows.clear();
    m_buy = m_sell = 0;
    // The store is held by a QPointer, so once it is destroyed the log comes out empty with zero
    // counts.
    if (!m_store)
        return;
    for (const OutstandingOrderRow& r : m_store->rows()) {
        if (!filter.accepts(r.clientCode, r.symbol, r.terminalNo, r.market, r.sideText))
            continue;
        m_rows << r;
        // A row whose side text passes neither test is still listed and counted in the row total,
        // but in neither side's count.
        m_buy += isBuySideText(r.sideText);
        m_sell += isSellSideText(r.sideText);
    }
}

LogCell OutstandingLogController::cachedCell(int row, int column) const {
    const OutstandingOrderRow& r = m_rows.at(row);
    if (column < kLeadingOrderColumns)
        return leadingOrderCellOf(column, r);
    const SideTone tone = sideToneOf(r.sideText);
    switch (Column(column)) {
    case Price:
        return {shownAmount(r.price), false, tone};
    case TotalVol:
        return {shownQuantity(r.orderedQty)};
    case Filled:
        return {shownQuantity(r.cumQty)};
    case Remaining:
        return {shownQuantity(r.remainingQty)};
    case ExchNo:
        return {r.exchangeOrderId};
    case Account:
        return {r.clientCode};
    default:
        break;
    }
    return {};
}

QList<LogTotal> OutstandingLogController::cachedTotals() const {
    return sideRecordTotals(int(m_rows.size()), m_buy, m_sell);
}

void OutstandingLogController::refreshLogWindow() {
    // Ticks and outcomes are emptied and announced before the base class refreshes, so watchers
    // have dropped the old ones by the time the refresh starts.
    m_selected.clear();
    m_outcomes.clear();
    m_outcomeOrder.clear();
    Q_EMIT selectionChanged();
    Q_EMIT outcomesChanged();
    LogWindowController::refreshLogWindow();
}

bool OutstandingLogController::isRowChecked(int row) const {
    return m_selected.contains(outstandingRowKey(rowAt(row)));
}

void OutstandingLogController::setRowChecked(int row, bool ticked) {
    // Ticks are kept by row key and not by row number, so a tick stays with its order when a new
    // order or another filter moves the rows.
    const QString key = outstandingRowKey(rowAt(row));
    if (ticked)
        m_selected.insert(key);
    else
        m_selected.remove(key);
    Q_EMIT selectionChanged();
}

bool OutstandingLogController::allShownTicked() const {
    ensureRows();
    return !m_rows.isEmpty() && m_selected.size() == m_rows.size();
}

void OutstandingLogController::toggleSelectAll() {
    // A partial selection is completed first: with 5 rows shown and 2 of them ticked, this call
    // ticks the other 3 and the next one clears all 5.
    if (allShownTicked()) {
        m_selected.clear();
    } else {
        for (const OutstandingOrderRow& r : m_rows)
            m_selected.insert(outstandingRowKey(r));
    }
    Q_EMIT selectionChanged();
}

void OutstandingLogController::setPinText(const QString& pin) {
    if (pin == m_pin)
        return;
    m_pin = pin;
    Q_EMIT pinChanged();
}

void OutstandingLogController::setRememberPin(bool remember) {
    if (remember == m_remember)
        return;
    m_remember = remember;
    Q_EMIT pinChanged();
}

void OutstandingLogController::toast(const QString& text) const {
    if (m_cancel.statusToast)
        m_cancel.statusToast(text);
}

void OutstandingLogController::confirmCancelAll() {
    const QString pin = m_pin;
    if (pin.size() != 4) {
        toast(QStringLiteral("Enter your 4-digit PIN to cancel"));
        return;
    }
    // The answer may come after this controller is destroyed, so the callback holds a QPointer and
    // then does nothing. The PIN is copied, so text typed while the question is open does not
    // change what is sent.
    QPointer<OutstandingLogController> self(this);
    auto yes = [self, pin] {
        if (self)
            self->cancelSelectedOrders(pin);
    };
    if (m_cancel.confirm)
        m_cancel.confirm(int(m_selected.size()), std::move(yes));
}

void OutstandingLogController::cancelSelectedOrders(const QString& pin) {
    ensureRows();
    QList<OutstandingOrderRow> selected;
    // Walking m_rows instead of the key set keeps the shown order and leaves out ticks whose row
    // has gone or is filtered away.
    for (const OutstandingOrderRow& r : m_rows)
        if (m_selected.contains(outstandingRowKey(r)))
            selected << r;
    if (selected.isEmpty()) {
        toast(QStringLiteral("No orders selected"));
        return;
    }
    // A missing connected port counts as connected, while a missing sendBulk counts as not
    // connected. Returning here leaves the ticks and the earlier outcomes as they were.
    if (!m_cancel.sendBulk || (m_cancel.connected && !m_cancel.connected())) {
        toast(QStringLiteral("Not connected \u2014 cancel not sent"));
        return;
    }
    bool anySent = false;
    for (const CancelBatch& batch : m_cancel.sendBulk(selected, pin)) {
        anySent = anySent || batch.outcome.state == CancelOutcome::Sent;
        for (const QString& id : batch.exchangeOrderIds) {
            const auto known = m_outcomes.constFind(id);
            // An id gets its place in the line order only the first time. If it was refused and is
            // cancelled again, the new outcome replaces the old one on the same line.
            if (known == m_outcomes.cend())
                m_outcomeOrder << id;
            else if (known->state == CancelOutcome::Cancelled)
                continue; // the store has not dropped the row yet; the order is gone
            m_outcomes.insert(id, batch.outcome);
        }
    }
    // One batch with the state Sent is enough. When every batch was refused or not sent, what is
    // remembered stays untouched.
    if (anySent && m_cancel.applyRemember)
        m_cancel.applyRemember(m_pin, m_remember);
    Q_EMIT outcomesChanged();
}

QStringList OutstandingLogController::cancelOutcomeLines() const {
    QStringList lines;
    // QHash has no stable order, so the send order is kept in m_outcomeOrder. The list and the
    // hash are filled and cleared together, so each id here has an outcome.
    for (const QString& id : m_outcomeOrder) {
        const CancelOutcome& o = m_outcomes[id];
        QString line = id + QStringLiteral(": ") + cancelOutcomeWord(o.state);
        if (!o.error.isEmpty())
            line += QStringLiteral(" (") + o.error + u')';
        lines << line;
    }
    return lines;
}

void OutstandingLogController::applyOrderEvent(const OrderStatusFields& event) {
    const QString id = event.value(OrderField::ExchOrderId);
    // Events about orders that were not cancelled from here find no entry and are ignored, so no
    // outcome line appears for them.
    auto it = m_outcomes.find(id);
    if (it == m_outcomes.end() || it->state == CancelOutcome::Cancelled)
        return;
    // The refusal is tested first, so an event with this exec type is never taken for a cancelled
    // step, even if its order status is "4".
    if (event.value(OrderField::ExecType) == fields::kCancelRefused) {
        // Only a cancel that went out waits for this answer; one that never left keeps its own
        // reason.
        if (it->state != CancelOutcome::Sent)
            return;
        it->state = CancelOutcome::Refused;
        it->error = event.value(OrderField::Msg);
    } else if (event.value(OrderField::OrderStatus) == u"4" ||
               event.value(OrderField::ExecType) == u"4") {
        it->state = CancelOutcome::Cancelled;
        it->error.clear();
    } else {
        return;
    }
    Q_EMIT outcomesChanged();
}

void OutstandingLogController::followOrderAnswers(DesktopOrderStatusHandler& handler) {
    connect(&handler, &DesktopOrderStatusHandler::orderEventReceived, this,
            &OutstandingLogController::applyOrderEvent);
}

void OutstandingLogController::openCancelOrderPanel(int row) {
    if (m_cancel.openCancelPanel)
        m_cancel.openCancelPanel(rowAt(row));
}

} // namespace app::order_status
