// Order entry end to end against a sandbox on loopback: sign-in, the window's sockets, the
// order entry's own reference, account and buying-power loads, and a limit order typed into the
// ticket that goes out on the real message socket and is answered by the exchange; then one with
// a wrong PIN that the exchange refuses. No log line of either carries the PIN.
#include "app/order_status/order_status_fields.h"
#include "app/order_status/order_status_parser.h"
#include "app/orders/d_order_controller.h"
#include "app/orders/desktop_order_entry.h"
#include "app/orders/message_socket_order_sender.h"
#include "app/orders/order_reference_data.h"
#include "app/orders/order_ticket_set.h"
#include "app/watch/reference_data.h"
#include "fake_credential_store.h"
#include "integration_live/live_window.h"

#include <QtTest>

using app::connections::FeedMessage;
using app::order_status::OrderField;
using app::orders::DOrderController;
using livetest::kWaitMs;
using livetest::LiveWindow;

class TestOrderEntryLive : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QString error;
        m_config =
            livetest::startSandbox(m_dir, m_sandbox,
                                   QStringList{QStringLiteral("--market-open"),
                                               QStringLiteral("--seed"), QStringLiteral("7")},
                                   &error);
        QVERIFY2(!m_config.isEmpty(), qPrintable(error));
    }
    void cleanupTestCase() { m_sandbox.reset(); }

    void limitOrderIsAnsweredOverTheMessageSocket() {
        LiveWindow w(m_config, m_dir.filePath("prefs.json"));
        w.app.preferences().setString(QStringLiteral("user_id"), QStringLiteral("CUST01"));
        QVERIFY(w.signInAndConnect(QStringLiteral("CUST01"), QStringLiteral("Velmora#2026")));
        QStringList pm, refusals;
        auto& dispatcher = w.connections->manager().dispatcher();
        dispatcher.on("pm", [&](const FeedMessage& m) { pm << m.data.toString(); });
        dispatcher.on("or", [&](const FeedMessage& m) {
            refusals << m.data.toObject().value("msg").toString();
        });

        app::orders::DesktopOrderEntry entry(w.app, *w.connections,
                                             std::make_unique<FakeCredentialStore>());
        QVERIFY(!entry.sender().requiresSecureLink()); // plain http on loopback
        DOrderController& c = entry.tickets().defaultController();
        // The session's tables, as the home start loads them.
        QCoro::waitFor(app::watch::sessionReferenceData(w.app)->loader().loadAll());
        QVERIFY(entry.reference().isLoaded());
        QTRY_VERIFY_WITH_TIMEOUT(c.accountCodesLoaded(), kWaitMs);
        QVERIFY(!c.accountCodes().isEmpty());
        const QString account = c.accountCodes().first();

        c.applyOrderTicketSide(QStringLiteral("BUY"));
        c.setMarket(QStringLiteral("REG"));
        c.setAccountText(account.toLower());
        c.setScripText(QStringLiteral("ogdc"));
        c.onOrderTicketSymbolChanged();
        // The feed answers the ticket's own subscription, and the back office its buying power.
        QTRY_VERIFY_WITH_TIMEOUT(
            c.quote().symbolCode == u"OGDC" && c.quote().lastTradePrice.toDouble() > 0, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(c.buyingPower().success, kWaitMs);
        const QString lower = entry.reference().priceBand("REG", "OGDC").lower;
        QVERIFY(lower.toDouble() > 0);

        // At the lower lock a buy rests in the book: the exchange answers "new".
        c.setVolumeText(QStringLiteral("10"));
        c.setPriceText(QString::number(lower.toDouble(), 'f', 2));
        c.setPinText(QStringLiteral("1234"));
        c.sendDOrder();
        QCOMPARE(c.errorText(), QString());
        QVERIFY(c.sending());
        QTRY_VERIFY_WITH_TIMEOUT(!c.sending(), kWaitMs);
        QCOMPARE(c.noticeText(), QString()); // answered, not timed out
        QVERIFY(!pm.isEmpty());
        const auto answer = app::order_status::parseTagValueOrderMessage(QStringView(pm.last()));
        QCOMPARE(answer.value(OrderField::Symbol), QStringLiteral("OGDC"));
        QCOMPARE(answer.value(OrderField::ClientCode).toUpper(), account.toUpper());
        QCOMPARE(c.volumeText(), QString()); // cleared for the next order

        // A wrong PIN: the exchange refuses and the wait ends on the refusal.
        c.setVolumeText(QStringLiteral("10"));
        c.setPriceText(QString::number(lower.toDouble(), 'f', 2));
        c.setPinText(QStringLiteral("9999"));
        const qsizetype before = pm.size();
        c.sendDOrder();
        QVERIFY(c.sending());
        QTRY_VERIFY_WITH_TIMEOUT(!c.sending(), kWaitMs);
        QCOMPARE(refusals.value(0), QStringLiteral("Invalid PIN"));
        QCOMPARE(pm.size(), before);

        // What the sandbox received is the order text with the PIN; the window's logs are masked.
        QFile log(m_sandbox->logFile());
        QVERIFY(log.open(QIODevice::ReadOnly));
        int orders = 0;
        for (const QByteArray& line : log.readAll().split('\n')) {
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            const QJsonObject frame =
                QJsonDocument::fromJson(o.value("frame").toString().toUtf8()).object();
            if (o.value("channel").toString() == "message" && frame.value("a") == "order" &&
                frame.value("d").toObject().value("55") == "OGDC")
                ++orders;
        }
        QCOMPARE(orders, 2);
        for (const auto& e : w.connections->manager().log().entries())
            QVERIFY2(!e.text.contains(QStringLiteral("\"pin\": \"1234\"")) &&
                         !e.text.contains(QStringLiteral("\"pin\": \"9999\"")),
                     qPrintable(e.text));
    }

    // F5 and a market sell that the exchange fills, then F4: the buy opens as Limit. A wrong PIN
    // on it keeps the ticket as typed, with the PIN cleared and the reason in the ticket; the
    // right PIN then sends the limit buy at the typed price.
    void buyAfterAMarketSellAndARefusedTicket() {
        LiveWindow w(m_config, m_dir.filePath("prefs-sides.json"));
        w.app.preferences().setString(QStringLiteral("user_id"), QStringLiteral("CUST01"));
        QVERIFY(w.signInAndConnect(QStringLiteral("CUST01"), QStringLiteral("Velmora#2026")));
        QStringList pm;
        w.connections->manager().dispatcher().on(
            "pm", [&](const FeedMessage& m) { pm << m.data.toString(); });
        app::orders::DesktopOrderEntry entry(w.app, *w.connections,
                                             std::make_unique<FakeCredentialStore>());
        QCoro::waitFor(app::watch::sessionReferenceData(w.app)->loader().loadAll());
        app::orders::OrderTicket& ticket = entry.tickets().defaultTicket();
        DOrderController& c = entry.tickets().defaultController();
        QTRY_VERIFY_WITH_TIMEOUT(c.accountCodesLoaded(), kWaitMs);

        ticket.applyOrderTicketSide(QStringLiteral("SELL"));
        c.setOrderType(QStringLiteral("MKT"));
        c.setMarket(QStringLiteral("REG"));
        c.setAccountText(QStringLiteral("C10001")); // holds 100 APL
        c.setScripText(QStringLiteral("APL"));
        c.onOrderTicketSymbolChanged();
        c.setVolumeText(QStringLiteral("5"));
        c.setPinText(QStringLiteral("1234"));
        c.sendDOrder();
        QCOMPARE(c.errorText(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!c.sending(), kWaitMs);
        QCOMPARE(c.noticeText(), QString());
        const auto sold = app::order_status::parseTagValueOrderMessage(QStringView(pm.last()));
        QCOMPARE(sold.value(OrderField::Symbol), QStringLiteral("APL"));
        QCOMPARE(sold.value(OrderField::OrderType), QStringLiteral("1"));

        ticket.applyOrderTicketSide(QStringLiteral("BUY"));
        QCOMPARE(c.orderType(), QStringLiteral("Limit"));
        const QString lower = entry.reference().priceBand("REG", "APL").lower;
        QVERIFY(lower.toDouble() > 0);
        const QString price = QString::number(lower.toDouble(), 'f', 2);
        c.setVolumeText(QStringLiteral("5"));
        c.setPriceText(price);
        c.setPinText(QStringLiteral("9999"));
        QList<app::orders::OrderFormField> focus;
        QObject::connect(&c, &DOrderController::focusRequested,
                         [&](app::orders::OrderFormField f) { focus << f; });
        c.sendDOrder();
        QTRY_VERIFY_WITH_TIMEOUT(!c.sending(), kWaitMs);
        QCOMPARE(c.errorText(), QStringLiteral("Invalid PIN"));
        QVERIFY(focus.last() == app::orders::OrderFormField::Pin);
        QCOMPARE(c.volumeText(), QStringLiteral("5"));
        QCOMPARE(c.priceText(), price);
        QCOMPARE(c.accountText(), QStringLiteral("C10001"));
        QCOMPARE(c.pinText(), QString());

        c.setPinText(QStringLiteral("1234"));
        c.sendDOrder();
        QTRY_VERIFY_WITH_TIMEOUT(!c.sending(), kWaitMs);
        QCOMPARE(c.errorText(), QString());
        const auto bought = app::order_status::parseTagValueOrderMessage(QStringView(pm.last()));
        QCOMPARE(bought.value(OrderField::Symbol), QStringLiteral("APL"));
        QCOMPARE(bought.value(OrderField::Side), QStringLiteral("1"));
        QCOMPARE(bought.value(OrderField::OrderType), QStringLiteral("2"));
        QCOMPARE(bought.value(OrderField::Price).toDouble(), lower.toDouble());
    }

    // A ticket holds its symbol while a form shows it; when the last form closes it lets it go,
    // unless the market watch still shows that symbol.
    void closedTicketLetsItsSymbolGo() {
        LiveWindow w(m_config, m_dir.filePath("prefs-close.json"));
        QVERIFY(w.signInAndConnect(QStringLiteral("CUST01"), QStringLiteral("Velmora#2026")));
        app::orders::DesktopOrderEntry entry(w.app, *w.connections,
                                             std::make_unique<FakeCredentialStore>());
        entry.setShownElsewhere([] { return QSet<QString>{QStringLiteral("PPL")}; });
        auto& subs = w.connections->subscriptions();
        DOrderController& c = entry.tickets().defaultController();
        const QString owner = c.feedId();
        c.setMarket(QStringLiteral("REG"));
        c.setScripText(QStringLiteral("OGDC"));
        c.setFormShown(true); // the ticket panel
        c.setFormShown(true); // and the Detailed window over the same ticket
        QCOMPARE(subs.keysOf(owner), QStringList{QStringLiteral("REG_OGDC")});
        c.setFormShown(false);
        QCOMPARE(subs.keysOf(owner), QStringList{QStringLiteral("REG_OGDC")});
        c.setFormShown(false);
        QVERIFY(subs.keysOf(owner).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(unsubscribedOnFeed().contains(QStringLiteral("REG_OGDC")),
                                 kWaitMs);
        // While no form shows it the ticket asks nothing; it does again once one shows.
        c.setScripText(QStringLiteral("PPL"));
        c.onOrderTicketSymbolChanged();
        QVERIFY(subs.keysOf(owner).isEmpty());
        c.setFormShown(true);
        QCOMPARE(subs.keysOf(owner), QStringList{QStringLiteral("REG_PPL")});
        // The watch shows PPL: closing the ticket keeps its ticks coming.
        c.setFormShown(false);
        QVERIFY(subs.keysOf(owner).isEmpty());
        c.setScripText(QStringLiteral("OGDC"));
        c.setFormShown(true);
        c.setFormShown(false); // a barrier: this release reaches the feed after PPL's would have
        QTRY_COMPARE_WITH_TIMEOUT(unsubscribedOnFeed().count(QStringLiteral("REG_OGDC")), 2,
                                  kWaitMs);
        QVERIFY(!unsubscribedOnFeed().contains(QStringLiteral("REG_PPL")));
    }

private:
    // Every key the feed server was asked to unsubscribe, in order.
    QStringList unsubscribedOnFeed() const {
        QStringList keys;
        QFile log(m_sandbox->logFile());
        if (!log.open(QIODevice::ReadOnly))
            return keys;
        for (const QByteArray& line : log.readAll().split('\n')) {
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            const QJsonObject frame =
                QJsonDocument::fromJson(o.value("frame").toString().toUtf8()).object();
            if (o.value("channel").toString() == "feed" && frame.value("a") == "unSubMf")
                for (const QJsonValue& k : frame.value("d").toArray())
                    keys.append(k.toString());
        }
        return keys;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<sandboxtest::SandboxProcess> m_sandbox;
    QString m_config;
};

QTEST_MAIN(TestOrderEntryLive)
#include "test_order_entry_live.moc"
