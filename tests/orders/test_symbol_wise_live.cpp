// The dealer's bulk Take Up and Liquidation against a sandbox on loopback: the item inventory
// of a symbol, one order per ticked client on the real message socket, and the exchange
// refusing the inactive account D20006 while the other client's order stands in the book.
#include "app/order_status/desktop_order_status_handler.h"
#include "app/order_status/message_window.h"
#include "app/orders/desktop_order_entry.h"
#include "app/orders/message_socket_order_sender.h"
#include "app/orders/order_reference_data.h"
#include "app/orders/symbol_wise_bulk_order_controller.h"
#include "app/watch/live_watch_adapters.h"
#include "app/watch/reference_data.h"
#include "fake_credential_store.h"
#include "integration_live/live_window.h"

#include <QtTest>

using app::connections::FeedMessage;
using app::orders::SymbolWiseBulkOrderController;
using livetest::kWaitMs;
using livetest::LiveWindow;
using Outcome = SymbolWiseBulkOrderController::Outcome;

// One sandbox process, started once, serves both data rows, and its log keeps the orders of both.
// The rows use different symbols, so filtering the log by symbol picks out one row's orders.
class TestSymbolWiseLive : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QString error;
        // An empty config path means the sandbox did not start; the error text then becomes the
        // failure message.
        m_config = livetest::startSandbox(
            m_dir, m_sandbox, QStringList{"--market-open", "--seed", "7", "--speed", "0.001"},
            &error);
        QVERIFY2(!m_config.isEmpty(), qPrintable(error));
    }
    void cleanupTestCase() { m_sandbox.reset(); }

    void bulkOrdersWithOneClientRefused_data() {
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("other"); // the active client ticked beside D20006
        QTest::newRow("liquidation") << "SELL"
                                     << "THALL"
                                     << "D20021";
        QTest::newRow("take up") << "BUY"
                                 << "OGDC"
                                 << "D20001";
    }
    void bulkOrdersWithOneClientRefused() {
        QFETCH(QString, side);
        QFETCH(QString, symbol);
        QFETCH(QString, other);
        // The side is part of the file name, so the rows keep separate preferences:
        // prefs-SELL.json and prefs-BUY.json.
        LiveWindow w(m_config, m_dir.filePath(QStringLiteral("prefs-%1.json").arg(side)));
        QVERIFY(w.signInAndConnect(QStringLiteral("DEALER01"), QStringLiteral("Velmora#2026")));
        app::order_status::MessageWindowQueue messages(w.clock);
        app::order_status::DesktopOrderStatusHandler handler(
            messages, nullptr, nullptr, [] { return QStringLiteral("DEALER01"); });
        // The exchange's answers reach the controller through this route: "pm" frames go to the
        // handler, which is also the controller's orderEvents port. Without it both rows would
        // stay at Sent until the wait below times out.
        w.connections->manager().dispatcher().on("pm", [&](const FeedMessage& m) {
            handler.handleOrderStatusDesktop(m.data.toString());
        });
        app::orders::DesktopOrderEntry entry(w.app, *w.connections,
                                             std::make_unique<FakeCredentialStore>());
        auto reference = app::watch::sessionReferenceData(w.app);
        // The load has to finish before the symbols port reads the master's list.
        QCoro::waitFor(reference->loader().loadAll());
        app::watch::RestWatchApi api(w.app);

        app::orders::SymbolWiseBulkPorts ports;
        ports.api = &api;
        ports.privatePrefix = w.app.config().apiPrivatePrefix;
        ports.symbols = [reference] { return reference->master().symbolList().symbols; };
        // The band comes from the order entry's own reference data, not from the watch reference
        // loaded above. The pair is ordered lower, then upper, and the price choice below relies
        // on that.
        ports.band = [&entry](const QString& market, const QString& s) {
            const auto b = entry.reference().priceBand(market, s);
            return std::make_pair(b.lower, b.upper);
        };
        ports.sender = [&entry]() -> app::orders::OrderSender* { return &entry.sender(); };
        ports.clock = &w.clock;
        ports.orderEvents = &handler;
        // The ports are moved away here, so they must be complete by now. Their lambdas refer to
        // entry, which is declared earlier and therefore outlives the controller.
        SymbolWiseBulkOrderController c(std::move(ports));
        c.start();
        c.selectOperationMode(side);
        // The symbol goes in as "thall" or "ogdc", while the log check compares with the
        // upper-case code, so the orders must carry the upper-case form.
        c.setSymbolText(symbol.toLower());
        QCoro::waitFor(c.loadSymbolWisePosition());
        QCOMPARE(c.errorText(), QString());
        QVERIFY(c.isLoaded());
        QStringList clients;
        for (const auto& r : c.positionReply().rows)
            clients << r.clientCode;
        // Both clients must be among the loaded rows before they can be ticked; on failure the
        // codes that did load are printed.
        QVERIFY2(clients.contains("D20006") && clients.contains(other),
                 qPrintable(clients.join(',')));

        // At the band edge where the order rests: the upper cap for a sell, the lower lock for
        // a buy; a small share of the cash keeps the buy within the account's means.
        const auto band = c.priceBandOfSymbol(symbol);
        c.setUptoPriceText(side == u"SELL" ? band.second : band.first);
        c.setVolPercentText(side == u"SELL" ? QStringLiteral("100") : QStringLiteral("1"));
        c.applyVolumePercent();
        QCOMPARE(c.errorText(), QString());
        c.toggleClientTick(QStringLiteral("D20006"));
        c.toggleClientTick(other);
        c.setPinText(QStringLiteral("4321"));
        // The task is kept in a local so that the sending state and the total can be checked while
        // it is still running, before the wait consumes it.
        auto send = c.sendSymbolWiseBulkOrders();
        QVERIFY(c.isSending());
        QCOMPARE(c.sendTotal(), 2);
        QCoro::waitFor(std::move(send));
        QVERIFY(!c.isSending());
        QCOMPARE(c.errorText(), QString());

        // Each order went once; the exchange's answers land on their own rows.
        QTRY_VERIFY_WITH_TIMEOUT(c.outcomeOf("D20006") && c.outcomeOf(other) &&
                                     c.outcomeOf("D20006")->kind != Outcome::Sent &&
                                     c.outcomeOf(other)->kind != Outcome::Sent,
                                 kWaitMs);
        // The wait above has seen both outcomes present and past Sent; a timeout there leaves the
        // test, so these dereferences are not reached with an outcome missing.
        QCOMPARE(c.outcomeOf("D20006")->kind, Outcome::Refused);
        QVERIFY(!c.outcomeOf("D20006")->reason.isEmpty());
        QCOMPARE(c.outcomeOf(other)->kind, Outcome::Accepted);

        QFile log(m_sandbox->logFile());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QStringList sentFor;
        // The text after the last newline is empty and parses to an empty object, which fails the
        // channel test and is skipped.
        for (const QByteArray& line : log.readAll().split('\n')) {
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            // The frame is stored as a string that itself holds JSON, so it needs a second parse.
            const QJsonObject frame =
                QJsonDocument::fromJson(o.value("frame").toString().toUtf8()).object();
            const QJsonObject d = frame.value("d").toObject();
            if (o.value("channel").toString() == "message" && frame.value("a") == "order" &&
                d.value("55") == symbol)
                sentFor << d.value("448").toString() + u'/' + d.value("54").toString();
        }
        const QString code = side == u"SELL" ? QStringLiteral("2") : QStringLiteral("1");
        // Exactly two entries, one per client, show that no order was repeated: for the sell they
        // are D20021/2 and D20006/2. The refused client's order is in the log too, so it was sent
        // and not held back locally.
        QCOMPARE(sentFor.size(), 2);
        QVERIFY(sentFor.contains(other + u'/' + code));
        QVERIFY(sentFor.contains("D20006/" + code));
    }

private:
    // Declared before the sandbox, so the directory is destroyed after it.
    QTemporaryDir m_dir;
    std::unique_ptr<sandboxtest::SandboxProcess> m_sandbox;
    QString m_config;
};

QTEST_GUILESS_MAIN(TestSymbolWiseLive)
#include "test_symbol_wise_live.moc"
