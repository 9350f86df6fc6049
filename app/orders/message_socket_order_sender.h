#pragma once

#include "app/orders/order_sender.h"

#include <QPointer>
#include <QString>

namespace app::connections {
class SocketManagerBase;
}

namespace app::orders {

// Order texts over the window's message-server socket. A text is handed over only when that
// socket is open now (a text queued behind a running handshake could leave after the user gave
// up on it), and, when the API origin is https, only when the socket is wss. The socket layer
// writes the send log line through its masker, so the PIN and order hash never reach a log.
class MessageSocketOrderSender : public OrderSender {
public:
    MessageSocketOrderSender(connections::SocketManagerBase& manager, QString apiOrigin);

    bool isConnected() const override;
    bool sendOrderText(const QString& text) override;

    // True when the origin is https, so every order text must travel over wss.
    bool requiresSecureLink() const { return m_secureOnly; }

private:
    bool linkAcceptable() const;

    QPointer<connections::SocketManagerBase> m_manager;
    bool m_secureOnly;
};

} // namespace app::orders
