// Orders through the terminal's own order path (the ticket's controller, the window's message
// socket, the order follow-up's stores) against a sandbox, while the message socket is cut at
// random moments and the sandbox is restarted twice. Now and then the outstanding log's "Cancel
// All" cancels a random few of the working orders in its bulk messages, also across cuts. Each
// order is told to the user as exactly one outcome (not sent, answered, or no answer yet); the
// sandbox's book holds each order at most once and every sent and answered one exactly once
// unless a bulk cancel that reached the sandbox named it; each order's cancel outcome follows the
// answers about that order alone; the terminal's outstanding orders end up the same as the
// book's; no order text reaches the sandbox twice. Across each restart the working orders stay
// the same in the book and in the outstanding orders, the account's cash and realised profit stay
// as they were, and an order placed before the restart can still be cancelled after it.
// VELMORA_CHAOS_ORDERS sets the number of orders (30 unless told); VELMORA_CHAOS_SEED the
// random seed (printed, so a failing run can be repeated); VELMORA_CHAOS_PORT the first port.
#include "app/core/net/api_request.h"
#include "app/desktop/bulk_cancel_port.h"
#include "app/desktop/order_follow_up_wiring.h"
#include "app/order_status/desktop_order_status_handler.h"
#include "app/order_status/logs/outstanding_log_controller.h"
#include "app/order_status/order_follow_up.h"
#include "app/order_status/outstanding_store.h"
#include "app/orders/d_order_controller.h"
#include "app/orders/desktop_order_entry.h"
#include "app/orders/order_reference_data.h"
#include "app/orders/order_ticket_set.h"
#include "app/watch/reference_data.h"
#include "integration_live/live_window.h"
#include "orders/fake_credential_store.h"

#include <QRandomGenerator>
#include <QTcpServer>
#include <QWebSocket>
#include <QtTest>
#include <map>

using app::connections::ServerKind;
using app::connections::SocketState;
using app::order_status::CancelOutcome;
using app::order_status::OrderFollowUp;
using app::order_status::OutstandingLogController;
using app::order_status::OutstandingOrderRow;
using app::orders::DOrderController;
using livetest::kWaitMs;

namespace {

constexpr int kDefaultOrders = 30;
constexpr int kCancelEvery = 7; // orders between two bulk cancels
constexpr int kSymbols = 20;
// REST, then feed, message and chart on the next three ports; VELMORA_CHAOS_PORT moves them, so
// that a long run and the short one can go at once.
constexpr int kDefaultHttpPort = 8750;

bool portsFree(int first, int count) {
    for (int p = first; p < first + count; ++p) {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, quint16(p)))
            return false;
    }
    return true;
}

// The restarted sandbox must come back on the same ports, so they are fixed for the run: the
// first four free ones from the default up (another run or a demo sandbox may hold some).
int httpPort() {
    static const int port = [] {
        if (qEnvironmentVariableIsSet("VELMORA_CHAOS_PORT"))
            return qEnvironmentVariableIntValue("VELMORA_CHAOS_PORT");
        for (int first = kDefaultHttpPort; first < kDefaultHttpPort + 400; first += 4)
            if (portsFree(first, 4))
                return first;
        return kDefaultHttpPort;
    }();
    return port;
}
constexpr auto kAccount = "C10001";
constexpr auto kPin = "1234";

enum class Outcome { NotSent, Answered, NoAnswerYet, Untold };

enum class Cut { None, BeforeSend, AfterSend, WhileWaiting };

struct Placed {
    QString symbol;
    qint64 volume = 0; // with the symbol, names the order in the book and the stores
    Outcome outcome = Outcome::Untold;
    Cut cut = Cut::None;
};

QString outcomeName(Outcome o) {
    switch (o) {
    case Outcome::NotSent:
        return QStringLiteral("not sent");
    case Outcome::Answered:
        return QStringLiteral("answered");
    case Outcome::NoAnswerYet:
        return QStringLiteral("no answer yet");
    case Outcome::Untold:
        return QStringLiteral("untold");
    }
    return {};
}

QString orderKey(const QString& symbol, qint64 volume) {
    return symbol + QLatin1Char('/') + QString::number(volume);
}

QStringList sandboxArguments() {
    return {QStringLiteral("--market-open"), QStringLiteral("--speed"),
            QStringLiteral("0.001"),         QStringLiteral("--port"),
            QString::number(httpPort()),     QStringLiteral("--socket-port"),
            QString::number(httpPort() + 1)};
}

// Aborts the window's message socket as a dropped network link would: no close handshake.
void cutMessageSocket(app::connections::LiveConnections& live) {
    auto& link = live.manager().connection(ServerKind::Message);
    if (auto* socket = link.findChild<QWebSocket*>())
        socket->abort();
}

bool messageSocketOpen(app::connections::LiveConnections& live) {
    return live.manager().stateOf(ServerKind::Message) == SocketState::Connected;
}

} // namespace

class TestOrderChaos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { m_sandbox.reset(); }
    void everyOrderEndsExactlyOnce();

private:
    bool restartSandbox();
    // The sandbox's working orders of the account by order key, read through the window's REST
    // source; none when the read failed.
    std::optional<std::map<QString, int>> bookByKey(OrderFollowUp& followUp);
    // The account's money figures as the sandbox reports them to the window (ledger, realised
    // profit, what it may still trade and draw); empty when the read failed.
    QJsonObject accountMoney(livetest::LiveWindow& w);
    // The message-socket frames the sandbox received, as its request log has them.
    QList<QJsonObject> messageFramesReceived() const;
    // Order texts the sandbox received, by order key.
    std::map<QString, int> receivedByKey() const;
    // How many bulk-cancel frames the sandbox received named each exchange id.
    QHash<QString, int> bulkCancelsReceived() const;

    QTemporaryDir m_dir;
    std::unique_ptr<sandboxtest::SandboxProcess> m_sandbox;
    QString m_config;
};

void TestOrderChaos::initTestCase() {
    QVERIFY(m_dir.isValid());
    QString error;
    m_config = livetest::startSandbox(m_dir, m_sandbox, sandboxArguments(), &error);
    QVERIFY2(!m_config.isEmpty(), qPrintable(error));
    QCOMPARE(m_sandbox->messagePort(), quint16(httpPort() + 2));
}

bool TestOrderChaos::restartSandbox() {
    m_sandbox->stop();
    m_sandbox = std::make_unique<sandboxtest::SandboxProcess>(sandboxArguments());
    // Its storage (sessions, tokens, working orders) and request log carry over.
    return m_sandbox->start(m_dir.filePath(QStringLiteral("data")));
}

std::optional<std::map<QString, int>> TestOrderChaos::bookByKey(OrderFollowUp& followUp) {
    bool done = false;
    QJsonObject reply;
    QString error;
    followUp.source()->fetchOutstandingOrders(app::order_status::outstandingSnapshotQuery(),
                                              [&](const QJsonObject& r, const QString& e) {
                                                  reply = r;
                                                  error = e;
                                                  done = true;
                                              });
    if (!QTest::qWaitFor([&] { return done; }, kWaitMs) || !error.isEmpty())
        return std::nullopt;
    const auto parsed = app::order_status::parseOutstandingOrdersResponse(reply);
    if (!parsed.success)
        return std::nullopt;
    std::map<QString, int> out;
    for (const OutstandingOrderRow& r : parsed.rows)
        if (r.clientCode.compare(QLatin1String(kAccount), Qt::CaseInsensitive) == 0)
            ++out[orderKey(r.symbol, r.orderedQty.toLongLong())];
    return out;
}

QJsonObject TestOrderChaos::accountMoney(livetest::LiveWindow& w) {
    auto& http = w.app.http();
    const QJsonObject reply = QCoro::waitFor(
        app::core::apiGet(http, http.fixedRequestHeaders(),
                          w.app.config().privatePath(QStringLiteral("/client/position")),
                          QJsonObject{{QStringLiteral("clientCode"), QLatin1String(kAccount)}}));
    const QJsonObject data = reply.value(QStringLiteral("data")).toObject();
    QJsonObject out;
    for (const char* key : {"ledgerBalance", "realizedPlAmt", "tradableAmount", "drawableAmount"})
        if (data.contains(QLatin1String(key)))
            out.insert(QLatin1String(key), data.value(QLatin1String(key)));
    return out;
}

QList<QJsonObject> TestOrderChaos::messageFramesReceived() const {
    QList<QJsonObject> out;
    QFile log(m_sandbox->logFile());
    if (!log.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& line : log.readAll().split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.value("channel").toString() == u"message")
            out << QJsonDocument::fromJson(o.value("frame").toString().toUtf8()).object();
    }
    return out;
}

std::map<QString, int> TestOrderChaos::receivedByKey() const {
    std::map<QString, int> out;
    for (const QJsonObject& frame : messageFramesReceived()) {
        const QJsonObject d = frame.value("d").toObject();
        if (frame.value("a").toString() == u"order")
            ++out[orderKey(d.value("55").toString(), d.value("38").toString().toLongLong())];
    }
    return out;
}

QHash<QString, int> TestOrderChaos::bulkCancelsReceived() const {
    QHash<QString, int> out;
    for (const QJsonObject& frame : messageFramesReceived())
        if (frame.value("a").toString().startsWith(u"bulk"))
            for (const QString& id :
                 frame.value("d").toObject().value("hOrderIds").toString().split(u','))
                ++out[id];
    return out;
}

void TestOrderChaos::everyOrderEndsExactlyOnce() {
    const int orders = qEnvironmentVariableIsSet("VELMORA_CHAOS_ORDERS")
                           ? qEnvironmentVariableIntValue("VELMORA_CHAOS_ORDERS")
                           : kDefaultOrders;
    const quint32 seed = qEnvironmentVariableIsSet("VELMORA_CHAOS_SEED")
                             ? qgetenv("VELMORA_CHAOS_SEED").toUInt()
                             : quint32(QDateTime::currentMSecsSinceEpoch());
    qInfo("chaos run: %d orders, seed %u", orders, seed);
    QRandomGenerator random(seed);

    livetest::LiveWindow w(m_config, m_dir.filePath(QStringLiteral("prefs.json")));
    w.app.preferences().setString(QStringLiteral("user_id"), QStringLiteral("CUST01"));
    QVERIFY(w.signInAndConnect(QStringLiteral("CUST01"), QStringLiteral("Velmora#2026")));
    std::shared_ptr<OrderFollowUp> followUp = app::desktop::orderFollowUpOf(w.app, *w.connections);
    QTRY_VERIFY_WITH_TIMEOUT(followUp->outstanding().ready(), kWaitMs);
    app::orders::DesktopOrderEntry entry(w.app, *w.connections,
                                         std::make_unique<FakeCredentialStore>());
    DOrderController& c = entry.tickets().defaultController();
    QCoro::waitFor(app::watch::sessionReferenceData(w.app)->loader().loadAll());
    QVERIFY(entry.reference().isLoaded());
    QTRY_VERIFY_WITH_TIMEOUT(c.accountCodesLoaded(), kWaitMs);

    // Buys at the lower lock of the cheapest regular symbols rest in the still book until the
    // end of the run, well inside the account's buying power.
    QList<QPair<double, QString>> cheapest;
    for (const QJsonObject& b :
         sandboxtest::rowsOf(m_sandbox->request("GET", "/api/v1/public/exchange/cap-lock-rs").body))
        if (b.value("market_code").toString() == u"01" && b.value("lval").toString().toDouble() > 0)
            cheapest.append(
                {b.value("uval").toString().toDouble(), b.value("symbol_code").toString()});
    std::sort(cheapest.begin(), cheapest.end());
    QStringList symbols;
    QHash<QString, QString> lowerLock;
    for (const auto& [price, s] : cheapest.mid(0, kSymbols)) {
        const QString lower = entry.reference().priceBand(QStringLiteral("REG"), s).lower;
        if (lower.toDouble() > 0) {
            symbols << s;
            lowerLock.insert(s, lower);
        }
    }
    QVERIFY(symbols.size() >= kSymbols / 2);

    // The outstanding log's Cancel All over the window's own store and socket; the answers that
    // reach the window about each order are counted beside it.
    OutstandingLogController::CancelPorts cancelPorts;
    cancelPorts.connected = [&w] {
        app::orders::OrderSender* s = app::desktop::windowOrderSender(w.app, *w.connections);
        return s && s->isConnected();
    };
    cancelPorts.sendBulk = app::desktop::bulkCancelSender(w.app, *w.connections);
    QString lastCancelToast;
    cancelPorts.statusToast = [&lastCancelToast](const QString& t) { lastCancelToast = t; };
    OutstandingLogController log(followUp->outstanding(), {}, cancelPorts);
    log.followOrderAnswers(followUp->handler());
    QHash<QString, int> cancelAnswers;
    QObject::connect(&followUp->handler(),
                     &app::order_status::DesktopOrderStatusHandler::orderEventReceived, &log,
                     [&cancelAnswers](const app::order_status::OrderStatusFields& e) {
                         using app::order_status::OrderField;
                         const QString exec = e.value(OrderField::ExecType);
                         if (exec == u"4" || exec == app::order_status::fields::kCancelRefused)
                             ++cancelAnswers[e.value(OrderField::ExchOrderId)];
                     });
    QHash<QString, QString> keyOfExchangeId;
    int bulkPresses = 0;
    const auto cancelSome = [&] {
        const QList<OutstandingOrderRow> rows = log.filterOutstandingRows();
        for (int r = 0; r < rows.size(); ++r) {
            const bool tick = random.bounded(3) == 0;
            log.setRowChecked(r, tick);
            if (tick)
                keyOfExchangeId.insert(
                    rows.at(r).exchangeOrderId,
                    orderKey(rows.at(r).symbol, rows.at(r).orderedQty.toLongLong()));
        }
        const int roll = int(random.bounded(100));
        if (roll < 15)
            cutMessageSocket(*w.connections);
        log.cancelSelectedOrders(QLatin1String(kPin));
        ++bulkPresses;
        if (roll >= 15 && roll < 30)
            cutMessageSocket(*w.connections);
    };

    const auto storeByKey = [&] {
        std::map<QString, int> out;
        for (const OutstandingOrderRow& r : followUp->outstanding().rows())
            if (r.clientCode.compare(QLatin1String(kAccount), Qt::CaseInsensitive) == 0)
                ++out[orderKey(r.symbol, r.orderedQty.toLongLong())];
        return out;
    };
    // A restart of the back office changes nothing of the account: the same working orders in
    // the book and in the window, the same money, and an order from before it still cancels.
    const auto restartKeepsTheAccount = [&]() -> bool {
        if (!QTest::qWaitFor([&] { return messageSocketOpen(*w.connections); }, 4 * kWaitMs))
            return false;
        QTest::qWait(300); // answers still on their way land first
        const auto before = bookByKey(*followUp);
        if (!before || !QTest::qWaitFor([&] { return storeByKey() == *before; }, kWaitMs)) {
            qWarning("restart: the window's outstanding orders never matched the book before it");
            return false;
        }
        const QJsonObject moneyBefore = accountMoney(w);
        if (moneyBefore.size() != 4 || !restartSandbox() ||
            !QTest::qWaitFor([&] { return messageSocketOpen(*w.connections); }, 4 * kWaitMs))
            return false;
        const auto after = bookByKey(*followUp);
        if (!after || *after != *before) {
            qWarning("restart: the book changed (%d working orders before, %d after)",
                     int(before->size()), after ? int(after->size()) : -1);
            return false;
        }
        if (!QTest::qWaitFor([&] { return storeByKey() == *after; }, kWaitMs)) {
            qWarning("restart: the window's outstanding orders left the book");
            return false;
        }
        const QJsonObject moneyAfter = accountMoney(w);
        if (moneyAfter != moneyBefore) {
            qWarning("restart: money changed: %s -> %s",
                     QJsonDocument(moneyBefore).toJson(QJsonDocument::Compact).constData(),
                     QJsonDocument(moneyAfter).toJson(QJsonDocument::Compact).constData());
            return false;
        }
        // The oldest working order is cancelled through the outstanding log, alone, once the
        // window's order path is signed in on the new link.
        if (!QTest::qWaitFor(cancelPorts.connected, 4 * kWaitMs)) {
            qWarning("restart: the window's order sender never came back");
            return false;
        }
        const QList<OutstandingOrderRow> rows = log.filterOutstandingRows();
        if (rows.isEmpty())
            return true;
        for (int r = 0; r < rows.size(); ++r)
            log.setRowChecked(r, r == 0);
        const QString id = rows.first().exchangeOrderId;
        const QString key = orderKey(rows.first().symbol, rows.first().orderedQty.toLongLong());
        keyOfExchangeId.insert(id, key);
        log.cancelSelectedOrders(QLatin1String(kPin));
        ++bulkPresses;
        const bool cancelled = QTest::qWaitFor(
            [&] {
                return log.cancelOutcomes().contains(id) &&
                       log.cancelOutcomes().value(id).state == CancelOutcome::Cancelled;
            },
            kWaitMs);
        const auto last = bookByKey(*followUp);
        if (!cancelled || !last || last->count(key)) {
            const QString state =
                log.cancelOutcomes().contains(id)
                    ? app::order_status::cancelOutcomeWord(log.cancelOutcomes().value(id).state)
                    : QStringLiteral("no cancel outcome (%1)").arg(lastCancelToast);
            qWarning("restart: the working order %s (%s) did not cancel after it: %s, %s",
                     qPrintable(key), qPrintable(id), qPrintable(state),
                     last && last->count(key) ? "still in the book" : "not in the book");
            return false;
        }
        return true;
    };

    QList<Placed> placed;
    const QSet<int> restarts{orders / 3, 2 * orders / 3};
    for (int i = 0; i < orders; ++i) {
        if (restarts.contains(i)) {
            QVERIFY(restartKeepsTheAccount());
            QTRY_VERIFY_WITH_TIMEOUT(messageSocketOpen(*w.connections), 4 * kWaitMs);
        }
        Placed p;
        p.symbol = symbols.at(i % symbols.size());
        p.volume = 1 + i / symbols.size();
        const int roll = int(random.bounded(100));
        p.cut = roll < 8    ? Cut::BeforeSend
                : roll < 16 ? Cut::AfterSend
                : roll < 22 ? Cut::WhileWaiting
                            : Cut::None;

        c.applyOrderTicketSide(QStringLiteral("BUY"));
        c.setMarket(QStringLiteral("REG"));
        c.setAccountText(QLatin1String(kAccount));
        c.setScripText(p.symbol);
        c.onOrderTicketSymbolChanged();
        c.setOrderType(QStringLiteral("LMT"));
        c.setVolumeText(QString::number(p.volume));
        c.setPriceText(QString::number(lowerLock.value(p.symbol).toDouble(), 'f', 2));
        c.setPinText(QLatin1String(kPin));
        if (p.cut == Cut::BeforeSend)
            cutMessageSocket(*w.connections);
        c.sendDOrder();
        if (p.cut == Cut::AfterSend)
            cutMessageSocket(*w.connections);
        if (p.cut == Cut::WhileWaiting) {
            QTest::qWait(int(random.bounded(40)));
            cutMessageSocket(*w.connections);
        }
        if (!c.errorText().isEmpty()) {
            p.outcome = Outcome::NotSent;
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!c.sending(), DOrderController::kAckTimeoutMs + kWaitMs);
            p.outcome = c.noticeText().isEmpty() ? Outcome::Answered
                        : c.noticeText().startsWith(QStringLiteral("No answer to the order yet"))
                            ? Outcome::NoAnswerYet
                            : Outcome::Untold;
        }
        QVERIFY2(p.outcome != Outcome::Untold,
                 qPrintable(QStringLiteral("order %1: error \"%2\", notice \"%3\"")
                                .arg(i)
                                .arg(c.errorText(), c.noticeText())));
        placed.append(p);
        QVERIFY2(m_sandbox->isRunning(),
                 qPrintable(QStringLiteral("the sandbox stopped at order %1: %2")
                                .arg(i)
                                .arg(m_sandbox->exitText())));
        // After a cut the user often waits for the link to come back; sometimes not.
        if (p.cut != Cut::None && random.bounded(2) == 0)
            QTRY_VERIFY_WITH_TIMEOUT(messageSocketOpen(*w.connections), 4 * kWaitMs);
        if (i % kCancelEvery == kCancelEvery - 1)
            cancelSome();
    }

    QTRY_VERIFY_WITH_TIMEOUT(messageSocketOpen(*w.connections), 4 * kWaitMs);
    // The answers to the last bulk cancel are let in before the book is read.
    QTest::qWait(500);
    const auto book = bookByKey(*followUp);
    QVERIFY(book);
    const auto received = receivedByKey();
    const QHash<QString, int> cancelsReceived = bulkCancelsReceived();
    QSet<QString> cancelledKeys; // orders that a bulk cancel reaching the sandbox named
    for (auto it = cancelsReceived.cbegin(); it != cancelsReceived.cend(); ++it)
        if (keyOfExchangeId.contains(it.key()))
            cancelledKeys.insert(keyOfExchangeId.value(it.key()));
    QVERIFY2(bulkPresses == 0 || !cancelsReceived.isEmpty(), "no bulk cancel reached the sandbox");
    // Each order's outcome follows the answers about it: never more answers than the cancels
    // the sandbox received naming it, a cancelled one is gone from the book, and one still
    // waiting got no answer.
    QMap<QString, int> cancelTally;
    for (auto it = log.cancelOutcomes().cbegin(); it != log.cancelOutcomes().cend(); ++it) {
        const QString& id = it.key();
        const QString key = keyOfExchangeId.value(id);
        const QString where = QStringLiteral("cancel of %1 (%2): %3, %4 answers, %5 received")
                                  .arg(id, key, app::order_status::cancelOutcomeWord(it->state))
                                  .arg(cancelAnswers.value(id))
                                  .arg(cancelsReceived.value(id));
        cancelTally[app::order_status::cancelOutcomeWord(it->state)]++;
        QVERIFY2(cancelAnswers.value(id) <= cancelsReceived.value(id), qPrintable(where));
        if (it->state == CancelOutcome::Cancelled)
            QVERIFY2(!book->count(key) && cancelAnswers.value(id) >= 1, qPrintable(where));
        if (it->state == CancelOutcome::Sent)
            QVERIFY2(cancelAnswers.value(id) == 0, qPrintable(where));
    }
    for (auto it = cancelAnswers.cbegin(); it != cancelAnswers.cend(); ++it)
        QVERIFY2(
            log.cancelOutcomes().contains(it.key()),
            qPrintable(QStringLiteral("an answer about %1, which no cancel named").arg(it.key())));
    // The terminal's outstanding orders settle on the book once the link is back.
    const auto difference = [&] {
        QStringList out;
        const auto store = storeByKey();
        for (const auto& [key, n] : *book)
            if (!store.count(key) || store.at(key) != n)
                out << key + QStringLiteral(" in the book %1 times").arg(n);
        for (const auto& [key, n] : store)
            if (!book->count(key) || book->at(key) != n)
                out << key + QStringLiteral(" in the outstanding orders %1 times").arg(n);
        return out.join(QStringLiteral(", "));
    };
    QTRY_VERIFY2_WITH_TIMEOUT(storeByKey() == *book, qPrintable(difference()), kWaitMs);

    QMap<QString, int> tally;
    for (int i = 0; i < placed.size(); ++i) {
        const Placed& p = placed.at(i);
        tally[outcomeName(p.outcome)]++;
        const QString key = orderKey(p.symbol, p.volume);
        const int inBook = book->count(key) ? book->at(key) : 0;
        const int onWire = received.count(key) ? received.at(key) : 0;
        const QString where = QStringLiteral("order %1 %2 (%3): %4 in the book, %5 received")
                                  .arg(i)
                                  .arg(key)
                                  .arg(outcomeName(p.outcome))
                                  .arg(inBook)
                                  .arg(onWire);
        QVERIFY2(onWire <= 1, qPrintable(where));
        // The sandbox cancels every working order a bulk cancel names.
        QVERIFY2(inBook == (cancelledKeys.contains(key) ? 0 : onWire), qPrintable(where));
        switch (p.outcome) {
        case Outcome::NotSent:
            QVERIFY2(inBook == 0, qPrintable(where));
            break;
        case Outcome::Answered:
            QVERIFY2(inBook == (cancelledKeys.contains(key) ? 0 : 1), qPrintable(where));
            break;
        case Outcome::NoAnswerYet:
        case Outcome::Untold:
            break;
        }
    }
    qInfo("chaos run: %d orders; %d answered, %d not sent, %d no answer yet; %d in the book",
          int(placed.size()), tally.value(outcomeName(Outcome::Answered)),
          tally.value(outcomeName(Outcome::NotSent)),
          tally.value(outcomeName(Outcome::NoAnswerYet)), int(book->size()));
    qInfo("chaos run: %d bulk cancels of %d orders; %d cancelled, %d refused, %d not sent, %d "
          "without an answer",
          bulkPresses, int(log.cancelOutcomes().size()), cancelTally.value("cancelled"),
          cancelTally.value("refused"), cancelTally.value("not sent"),
          cancelTally.value("cancel sent"));
}

QTEST_MAIN(TestOrderChaos)
#include "test_order_chaos.moc"
