#pragma once

#include <QString>

namespace app::orders {

// The message socket as order entry sees it. The connections side implements it: `sendOrderText`
// hands the text to the open message-server socket and reports whether that socket accepted it
// (false when there is no open socket, or when the secure-link rule refuses the socket). The text
// is the exact wire text and holds the PIN: an implementation masks it before any log line.
class OrderSender {
public:
    virtual ~OrderSender() = default;
    virtual bool isConnected() const = 0;
    virtual bool sendOrderText(const QString& text) = 0;
};

} // namespace app::orders
