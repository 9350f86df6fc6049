/*
 * Hands order texts to the message-server socket after one check of the link as it stands at that
 * moment. The connected query and the send both go through that check, so they refuse for the same
 * reasons. Whether wss is required is settled once, at construction.
 */
#include "app/orders/message_socket_order_sender.h"

#include "app/connections/socket_connection_manager.h"
#include "app/orders/order_log.h"

#include <QUrl>

namespace app::orders {

namespace {
bool isHttpsOrigin(const QString& origin) {
    return QUrl(origin.trimmed()).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) ==
           0;
}
} // namespace

MessageSocketOrderSender::MessageSocketOrderSender(connections::SocketManagerBase& manager,
                                                   QString apiOrigin)
    : m_manager(&manager)
    , m_secureOnly(isHttpsOrigin(apiOrigin)) {}

bool MessageSocketOrderSender::linkAcceptable() const {
    // The QPointer turns null when the manager is destroyed, so a sender that outlives it reports
    // no link instead of touching freed memory.
    if (!m_manager)
        return false;
    connections::SocketConnection& link = m_manager->connection(connections::ServerKind::Message);
    if (!link.isOpen())
        return false;
    if (m_secureOnly &&
        link.url().scheme().compare(QLatin1String("wss"), Qt::CaseInsensitive) != 0) {
        qCInfo(lcOrders).noquote()
            << QStringLiteral("DOrder send refused: the message link is not wss under https");
        return false;
    }
    return true;
}

bool MessageSocketOrderSender::isConnected() const {
    return linkAcceptable();
}

bool MessageSocketOrderSender::sendOrderText(const QString& text) {
    if (!linkAcceptable())
        return false;
    return m_manager->sendOnMessageServer(text);
}

} // namespace app::orders
