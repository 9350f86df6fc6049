/*
 * Sends cancel requests for outstanding orders, one at a time or in bulk. A single cancel turns
 * its row into an entity and dispatches it; a bulk cancel splits the rows into two id lists and
 * sends one message for each list that is not empty. Failures come back as text in the result's
 * error field. The clock is passed in, and the messages' times and hashes are made from it.
 */
#include "app/orders/cancel_orders.h"

#include "app/orders/order_log.h"
#include "app/orders/order_message_builder.h"
#include "app/orders/order_sender.h"
#include "app/orders/order_stamp.h"
#include "app/orders/remembered_pin.h"
#include "engine/api/clock.h"

namespace app::orders {

using app::order_status::OutstandingOrderRow;

CancelOrderEntity cancelOrderEntityFromRow(const OutstandingOrderRow& row, const QString& pin,
                                           const engine::Clock& clock) {
    CancelOrderEntity c;
    c.clientCode = row.clientCode;
    c.exchOrderId = row.exchangeOrderId;
    c.houseOrderId = row.houseOrderId;
    c.orderSide = row.sideCode;
    c.scripCode = row.symbol;
    c.marketCode = row.market;
    c.pinCode = pin.trimmed();
    // A row without a side text falls back to the side code, so the field is empty only when both
    // are.
    c.houseOrderSide = row.sideText.isEmpty() ? row.sideCode : row.sideText;
    c.utcTime = utcEpochSecondsNow(clock);
    c.msd5HasKey = orderHashNow(clock);
    return c;
}

// The PIN is checked before the connection. A PIN error leaves closeDialog false, so the dialog
// can stay open for another try.
CancelSubmit submitCancelOrder(const OutstandingOrderRow& row, const QString& pinText,
                               OrderSender* sender, const engine::Clock& clock) {
    CancelSubmit r;
    const QString pin = pinText.trimmed();
    if (pin.isEmpty()) {
        r.error = QStringLiteral("PIN is required.");
        return r;
    }
    if (pin.size() != 4) {
        r.error = QStringLiteral("PIN must be 4 digits.");
        return r;
    }
    // From here on the dialog closes even when the cancel could not be sent; the error text tells
    // the two outcomes apart.
    r.closeDialog = true;
    if (!sender) {
        r.error = QStringLiteral("Not connected \u2014 cancel not sent");
        return r;
    }
    r.dispatch = dispatchCancel(sender, cancelOrderEntityFromRow(row, pin, clock));
    if (!r.dispatch.sent())
        r.error = r.dispatch.error;
    return r;
}

// Turning remember off is passed on whatever the PIN's length. With remember on, a PIN such as
// "12" leaves the remembered one untouched, and the answer is true at once.
void applyRememberPinAfterCancel(RememberedPin& pin, const QString& panelPinText, bool remember,
                                 QObject* context, std::function<void(bool)> answer) {
    const QString p = panelPinText.trimmed();
    if (!remember || p.size() == 4) {
        pin.rememberOrForgetPin(p, remember, context, std::move(answer));
        // Must return here: answer has been moved from and may not be called below.
        return;
    }
    if (answer)
        answer(true);
}

BulkCancelPlan planBulkCancel(const QList<OutstandingOrderRow>& selected) {
    BulkCancelPlan plan;
    for (const OutstandingOrderRow& row : selected) {
        // Both ids must carry their suffix: "77SLO" with house id "9SL" is a stop-limit order, but
        // "77SLO" with "9" goes to the regular list.
        const bool stopLimit = row.exchangeOrderId.endsWith(QStringLiteral("SLO")) &&
                               row.houseOrderId.endsWith(QStringLiteral("SL"));
        (stopLimit ? plan.stopLimitIds : plan.regularIds) << row.exchangeOrderId;
    }
    return plan;
}

BulkCancelResult cancelSelectedOrders(const QList<OutstandingOrderRow>& selected,
                                      const QString& pin, OrderSender* sender,
                                      const engine::Clock& clock) {
    BulkCancelResult r;
    if (selected.isEmpty()) {
        r.error = QStringLiteral("No orders selected");
        return r;
    }
    if (!sender) {
        r.error = QStringLiteral("Not connected \u2014 cancel not sent");
        return r;
    }
    const BulkCancelPlan plan = planBulkCancel(selected);
    const QString utc = utcEpochSecondsNow(clock);
    QString regularHash;
    // Sends one message for a kind, or none when it has no ids, so the result holds at most two.
    const auto send = [&](BulkCancelKind kind, const QStringList& ids) {
        if (ids.isEmpty())
            return;
        QString hash = orderHashNow(clock);
        // Both messages leave within the same millisecond as a rule, and the hash is made from
        // the time of day: the second one takes the next millisecond's so that the server can
        // tell the two apart in its logs.
        if (kind == BulkCancelKind::StopLimit && hash == regularHash)
            hash = orderHashFor(clock.now().toLocalTime().time().addMSecs(1));
        if (kind == BulkCancelKind::Regular)
            regularHash = hash;
        const BuiltMessage m = OrderMessageBuilder::bulkCancel(kind, ids, pin, utc, hash);
        const QString what = kind == BulkCancelKind::StopLimit ? QStringLiteral("bulkSlo")
                                                               : QStringLiteral("bulkOrder");
        const DispatchResult d = dispatchBuilt(sender, m,
                                               QStringLiteral("CancelOrders : ") + what +
                                                   QStringLiteral(" of %1 orders").arg(ids.size()));
        // Every attempt is recorded, failed ones too, while sentTexts takes only those that went
        // out. A failure does not stop the other message and the first error is kept, so error can
        // be set although one message was sent.
        r.messages.append({kind, ids, d});
        if (d.sent())
            r.sentTexts << m.text;
        else if (r.error.isEmpty())
            r.error = d.error;
    };
    // Regular orders must go first: the stop-limit message compares its hash with the one this
    // call leaves in regularHash.
    send(BulkCancelKind::Regular, plan.regularIds);
    send(BulkCancelKind::StopLimit, plan.stopLimitIds);
    return r;
}

} // namespace app::orders
