#include "app/orders/order_dispatch.h"

#include "app/orders/order_log.h"
#include "app/orders/order_sender.h"

namespace app::orders {

DispatchResult dispatchBuilt(OrderSender* sender, const BuiltMessage& message,
                             const QString& logLine) {
    if (!message.ok()) {
        qCInfo(lcOrders).noquote() << message.error;
        return {DispatchResult::Refused, message.error};
    }
    if (!logLine.isEmpty())
        qCInfo(lcOrders).noquote() << logLine;
    if (!sender || !sender->isConnected() || !sender->sendOrderText(message.text))
        return {DispatchResult::NotSent, QString::fromLatin1(kNotSentText)};
    return {DispatchResult::Sent, QString()};
}

// Nothing of the order (account, symbol, quantity, ids, hash, PIN) goes to the log, not even
// masked: the developer log is read by more people than the order's owner.
DispatchResult dispatchOrder(OrderSender* sender, const SendOrderEntity& order, bool stopLimit) {
    const BuiltMessage m = stopLimit ? OrderMessageBuilder::stopLimitOrder(order)
                                     : OrderMessageBuilder::newOrder(order);
    return dispatchBuilt(sender, m, QString());
}

DispatchResult dispatchCancel(OrderSender* sender, const CancelOrderEntity& cancel) {
    return dispatchBuilt(sender, OrderMessageBuilder::cancelOrder(cancel), QString());
}

} // namespace app::orders
