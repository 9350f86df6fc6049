#pragma once

#include "app/orders/order_entities.h"
#include "app/orders/order_message_builder.h"

namespace app::orders {

class OrderSender;

// What became of one send: refused by the builder's checks, not accepted by the socket, or
// handed to the open socket. Only a hand-over counts as sent.
struct DispatchResult {
    enum Outcome { Refused, NotSent, Sent };
    Outcome outcome = NotSent;
    QString error;
    bool sent() const { return outcome == Sent; }
};

// Builds the message of a record and hands the text to the sender. The record itself is never
// logged; a builder's refusal is, by its reason alone.
DispatchResult dispatchOrder(OrderSender* sender, const SendOrderEntity& order, bool stopLimit);
DispatchResult dispatchCancel(OrderSender* sender, const CancelOrderEntity& cancel);
DispatchResult dispatchBuilt(OrderSender* sender, const BuiltMessage& message,
                             const QString& logLine);

inline constexpr auto kNotSentText = "not sent";

} // namespace app::orders
