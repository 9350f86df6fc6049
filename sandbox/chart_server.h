#pragma once

#include "sandbox/socket_server.h"

namespace sandbox {

class MarketSimulator;

// The chart socket: "candles" requests answered with the bar list "cr".
class ChartServer : public SocketServer {
    Q_OBJECT
public:
    ChartServer(MarketSimulator& market, SessionStore& sessions, RequestLog& log,
                QObject* parent = nullptr);

protected:
    void onAuthenticated(SocketClient&) override {}
    bool onMessage(SocketClient& client, const QString& action, const QString& mode,
                   const QJsonObject& message, const QString& raw) override;

private:
    MarketSimulator& market_;
};

} // namespace sandbox
