/*
 * Turns trading requests into order engine calls and sends the results back by two routes. Replies
 * returned by the engine go to the requesting socket alone, while order events arrive through the
 * userFrame signal and go to the sockets of the user concerned. A phase change in the market is
 * broadcast with the same frame that answers a status request.
 */
#include "sandbox/message_server.h"

#include "sandbox/market_simulator.h"
#include "sandbox/order_engine.h"
#include "sandbox/order_text.h"

#include <QDateTime>

namespace sandbox {

namespace {

// A phase code not listed here, including an empty one, reads as closed.
QString phaseNotice(const QString& phase) {
    if (phase == QLatin1String("T"))
        return QStringLiteral("Regular market is opened");
    if (phase == QLatin1String("O"))
        return QStringLiteral("Regular market is in pre-open");
    if (phase == QLatin1String("C"))
        return QStringLiteral("Regular market is in pre-close");
    if (phase == QLatin1String("A"))
        return QStringLiteral("Regular market is in post-close");
    return QStringLiteral("Regular market is closed");
}

} // namespace

MessageServer::MessageServer(OrderEngine& engine, MarketSimulator& market, SessionStore& sessions,
                             RequestLog& log, QObject* parent)
    : SocketServer(QStringLiteral("message"), sessions, log, parent)
    , engine_(engine)
    , market_(market) {
    connect(&engine_, &OrderEngine::userFrame, this,
            [this](const QString& userId, const QString& frame) {
                // A user may be signed in on several sockets; each of them gets the frame.
                for (SocketClient* c : clients())
                    if (c->userId == userId)
                        send(*c, frame);
            });
    connect(&market_, &MarketSimulator::phaseChanged, this,
            [this]() { broadcast(marketStatusFrame()); });
}

QString MessageServer::marketStatusFrame() const {
    // Read once, so the date and the time in the line cannot come from different sides of
    // midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QString text = QStringLiteral("REG|") + market_.phase() + QLatin1Char('|') +
                         phaseNotice(market_.phase()) + QLatin1Char('|') +
                         now.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('|') +
                         now.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("|PSX");
    return frameOf(QStringLiteral("ht"),
                   QStringLiteral("{\"m\":") + jsonString(text) + QStringLiteral(",\"r\":false}"));
}

void MessageServer::onAuthenticated(SocketClient& client) {
    send(client, frameOf(QStringLiteral("hm"), QStringLiteral("\"1\"")));
}

// Returns false for an action not handled here, and true once a request has been answered or
// passed to the engine.
bool MessageServer::onMessage(SocketClient& client, const QString& action, const QString&,
                              const QJsonObject&, const QString& raw) {
    if (action == QLatin1String("mktStatus")) {
        send(client, marketStatusFrame());
        return true;
    }
    if (action != QLatin1String("order") && action != QLatin1String("slo") &&
        action != QLatin1String("bulkOrder") && action != QLatin1String("bulkSlo"))
        return false;
    // Text of the wrong shape still yields a request; its reject code makes handle() return an
    // "mr" reply.
    const OrderRequest request = parseOrderRequest(raw.toUtf8());
    for (const QString& reply : engine_.handle(client.userId, request))
        send(client, reply);
    return true;
}

} // namespace sandbox
