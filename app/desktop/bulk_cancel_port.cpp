/*
 * Makes a closure that cancels the given rows through the window's order sender and turns each
 * message's dispatch result into a batch. The closure holds plain pointers to the app and the
 * connections, so both must outlive it.
 */
#include "app/desktop/bulk_cancel_port.h"

#include "app/core/app_instance.h"
#include "app/desktop/order_follow_up_wiring.h"
#include "app/orders/cancel_orders.h"

namespace app::desktop {

using order_status::CancelBatch;
using order_status::CancelOutcome;

namespace {

CancelOutcome outcomeOf(const orders::DispatchResult& d) {
    switch (d.outcome) {
    case orders::DispatchResult::Sent:
        return {CancelOutcome::Sent, {}};
    case orders::DispatchResult::Refused:
        return {CancelOutcome::Refused, d.error};
    case orders::DispatchResult::NotSent:
        return {CancelOutcome::NotSent, d.error};
    }
    return {};
}

} // namespace

BulkCancelSend bulkCancelSender(core::AppInstance& app, connections::LiveConnections& live) {
    core::AppInstance* a = &app;
    connections::LiveConnections* l = &live;
    return [a, l](const QList<order_status::OutstandingOrderRow>& rows, const QString& pin) {
        // The sender is looked up on each call rather than captured, so one registered after the
        // closure was made is still picked up.
        const orders::BulkCancelResult r =
            orders::cancelSelectedOrders(rows, pin, windowOrderSender(*a, *l), a->clock());
        QList<CancelBatch> out;
        for (const orders::BulkCancelMessage& m : r.messages)
            out.append({m.exchangeOrderIds, outcomeOf(m.dispatch)});
        // Refused before any message was built (no socket, no rows): every row shares it.
        if (out.isEmpty() && !r.error.isEmpty()) {
            // For two rows and no message, the result is one NotSent batch with both ids and the
            // error; with no rows, the batch has no ids but still carries the error.
            CancelBatch all{{}, {CancelOutcome::NotSent, r.error}};
            for (const order_status::OutstandingOrderRow& row : rows)
                all.exchangeOrderIds << row.exchangeOrderId;
            out.append(all);
        }
        return out;
    };
}

} // namespace app::desktop
