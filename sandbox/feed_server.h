/*
 * Declares the feed server on top of SocketServer: the two overrides react to a client, and the
 * private methods turn trades, timer ticks and messages into frames.
 */
#pragma once

#include "sandbox/socket_server.h"

namespace sandbox {

class MarketSimulator;

// The feed socket: quotes ("mmf"/"mf"), short rows ("mmf2"/"mf2"), depth ("mmo"/"mo",
// "mmp"/"mp"), index rows ("es"), breadth ("mktSummary") and top movers.
class FeedServer : public SocketServer {
    Q_OBJECT
public:
    FeedServer(MarketSimulator& market, SessionStore& sessions, RequestLog& log,
               QObject* parent = nullptr);

protected:
    void onAuthenticated(SocketClient& client) override;
    bool onMessage(SocketClient& client, const QString& action, const QString& mode,
                   const QJsonObject& message, const QString& raw) override;

private:
    void onTrade(int symbol);
    // A null client means a broadcast to everyone.
    void sendIndices(SocketClient* only);
    // The ok flag tells a refused list from one that merely matched no symbol.
    QList<int> keysToSymbols(const QJsonValue& list, bool& ok) const;
    void sendQuoteList(SocketClient& client, const QList<int>& symbols, bool shortRows,
                       const QJsonValue& id);
    QList<int> symbolsOfType(const QString& type, const QString& value) const;
    QList<int> symbolsOfMarket(const QString& market) const;

    // Not owned: the simulator must outlive this object, whose timers and handlers read it.
    MarketSimulator& market_;
    QTimer indexTimer_;
    QTimer summaryTimer_;
};

} // namespace sandbox
