#pragma once

#include "app/orders/order_sender.h"

#include <QStringList>

// Records what order entry hands to the message socket; `accept` and `connected` play the socket.
class FakeOrderSender : public app::orders::OrderSender {
public:
    bool isConnected() const override { return connected; }
    bool sendOrderText(const QString& text) override {
        if (!accept)
            return false;
        texts << text;
        return true;
    }
    bool connected = true;
    bool accept = true;
    QStringList texts;
};
