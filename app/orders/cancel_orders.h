#pragma once

#include <functional>

#include "app/order_status/outstanding_store.h"
#include "app/orders/order_dispatch.h"
#include "app/orders/order_entities.h"

#include <QList>
#include <QString>

namespace engine {
class Clock;
}

class QObject;

namespace app::orders {

class OrderSender;
class RememberedPin;

// The cancel request of one working order, filled from its outstanding row: time stamp first,
// then the hash, both read from the clock now.
CancelOrderEntity cancelOrderEntityFromRow(const app::order_status::OutstandingOrderRow& row,
                                           const QString& pin, const engine::Clock& clock);

// The Cancel Order dialog's submit: the PIN field's text is trimmed; an empty one gives
// "PIN is required.", one of another length than 4 "PIN must be 4 digits."; otherwise the cancel
// is handed to the message socket. Without a socket the result reads
// "Not connected — cancel not sent" and nothing is sent. The dialog closes unless the PIN was
// refused (`closeDialog`).
struct CancelSubmit {
    QString error;
    bool closeDialog = false;
    DispatchResult dispatch;
};
CancelSubmit submitCancelOrder(const app::order_status::OutstandingOrderRow& row,
                               const QString& pinText, OrderSender* sender,
                               const engine::Clock& clock);

// After a cancel went out, the outstanding panel's own PIN field and "Remember" box decide what
// is remembered: the box off forgets the PIN, on with a 4-character PIN remembers it. `answer`
// hears false when the credential store refused the change (see RememberedPin for `context`).
void applyRememberPinAfterCancel(RememberedPin& pin, const QString& panelPinText, bool remember,
                                 QObject* context = nullptr, std::function<void(bool)> answer = {});

// Bulk cancel of the selected working orders: rows whose exchange id ends with "SLO" and whose
// house id ends with "SL" go in the stop-limit message, the others in the regular one; the
// regular message goes first, both with one time stamp and each with its own hash.
struct BulkCancelPlan {
    QStringList regularIds;
    QStringList stopLimitIds;
};
BulkCancelPlan planBulkCancel(const QList<app::order_status::OutstandingOrderRow>& selected);
// What became of one of the (at most two) bulk messages: the ids it carried and its hand-over.
struct BulkCancelMessage {
    BulkCancelKind kind = BulkCancelKind::Regular;
    QStringList exchangeOrderIds;
    DispatchResult dispatch;
};
// The texts handed over, every message tried with what became of it, or the first refusal
// ("No orders selected", "Not connected — cancel not sent", a builder refusal). The two messages
// stand alone: the stop-limit one is tried even when the regular one was refused.
struct BulkCancelResult {
    QString error;
    QStringList sentTexts;
    QList<BulkCancelMessage> messages;
};
BulkCancelResult cancelSelectedOrders(const QList<app::order_status::OutstandingOrderRow>& selected,
                                      const QString& pin, OrderSender* sender,
                                      const engine::Clock& clock);

} // namespace app::orders
