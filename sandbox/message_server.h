#pragma once

#include "sandbox/socket_server.h"

namespace sandbox {

class MarketSimulator;
class OrderEngine;

// The message (trading) socket: orders, cancels, bulk cancels, order-status "pm" frames and
// market-status "ht" lines.
class MessageServer : public SocketServer {
    Q_OBJECT
public:
    MessageServer(OrderEngine& engine, MarketSimulator& market, SessionStore& sessions,
                  RequestLog& log, QObject* parent = nullptr);

protected:
    void onAuthenticated(SocketClient& client) override;
    bool onMessage(SocketClient& client, const QString& action, const QString& mode,
                   const QJsonObject& message, const QString& raw) override;

private:
    QString marketStatusFrame() const;
    OrderEngine& engine_;
    MarketSimulator& market_;
};

} // namespace sandbox
