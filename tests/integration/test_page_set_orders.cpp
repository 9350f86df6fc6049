// The page set's order road against a sandbox whose market stays open: a customer opens a
// symbol, fills the Order Details form (its buying power and depth come in), slides to send,
// reads the result dialog, finds the order in the Logs tab and cancels it from its card.

#include "app/connections/page_set_connections.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/app_root.h"
#include "app/page_set/logs_page_controller.h"
#include "app/page_set/page_set_home.h"
#include "app/page_set/ui/base_page.h"
#include "app/page_set/ui/logs_page.h"
#include "app/page_set/ui/navigation_bar.h"
#include "app/page_set/ui/order_details_logs_panel.h"
#include "app/page_set/ui/order_details_page.h"
#include "app/research/ui/symbol_page.h"
#include "app/session/client_list_service.h"
#include "app/ui_kit/ui/controls/order_event_card.h"
#include "app/watch/reference_data.h"
#include "integration/no_keyring.h"
#include "integration/page_set_window.h"
#include "integration_live/live_window.h"
#include "sandbox/sandbox_harness.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using integrationtest::PageSetWindow;

namespace {

constexpr int kNetworkWaitMs = 10000;

template <class W> W* named(QWidget* in, const QString& name) {
    for (W* w : in->findChildren<W*>())
        if (w->accessibleName() == name && w->isVisibleTo(in))
            return w;
    return nullptr;
}

// Replaces a field's text as typed keys.
void typeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// A drag of the thumb to the end of the track, as the mouse does it.
void slideToEnd(QWidget* slide) {
    const QPointF start(20, 20);
    QMouseEvent press(QEvent::MouseButtonPress, start, slide->mapToGlobal(start), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slide, &press);
    for (int x = 40; x <= 280; x += 40) {
        const QPointF at(x, 20);
        QMouseEvent move(QEvent::MouseMove, at, slide->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(slide, &move);
    }
    const QPointF end(280, 20);
    QMouseEvent release(QEvent::MouseButtonRelease, end, slide->mapToGlobal(end), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(slide, &release);
}

QString grabDir() {
    const QString out = QDir(QStringLiteral(VELMORA_TEST_GRAB_DIR)).filePath("page_set_orders");
    QDir().mkpath(out);
    return out;
}

} // namespace

class TestPageSetOrders : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<sandboxtest::SandboxProcess> m_sandbox;
    QString m_config;

    // The frames the terminal sent on one server.
    QList<QJsonObject> framesOn(const QString& server) const {
        QList<QJsonObject> out;
        for (const QJsonObject& o : integrationtest::sandboxLogEntries(m_sandbox->logFile()))
            if (o.value("event").toString() == u"frame" &&
                o.value("channel").toString().contains(server, Qt::CaseInsensitive))
                out << QJsonDocument::fromJson(o.value("frame").toString().toUtf8()).object();
        return out;
    }
    QList<QJsonObject> messageFrames() const { return framesOn("message"); }
    // The actions ("a") of the feed frames from `from` on, heartbeats left out, with the first
    // key of each subscription.
    QStringList feedActionsAfter(int from) const {
        QStringList out;
        const QList<QJsonObject> frames = framesOn("feed");
        for (int i = from; i < frames.size(); ++i) {
            const QString a = frames.at(i).value("a").toString();
            if (a == u"hb")
                continue;
            const QJsonValue d = frames.at(i).value("d");
            out << a + u' ' + (d.isArray() ? d.toArray().at(0).toString() : d.toString());
        }
        return out;
    }
    // The "d" of the first order message from frame `from` on that carries `key`.
    QJsonObject orderFrameAfter(int from, const QString& key) const {
        const QList<QJsonObject> frames = messageFrames();
        for (int i = from; i < frames.size(); ++i) {
            const QJsonObject d = frames.at(i).value("d").toObject();
            if (frames.at(i).value("a").toString() == u"order" && d.contains(key))
                return d;
        }
        return {};
    }
    int requestsTo(const QString& path) const {
        int n = 0;
        for (const QJsonObject& o : integrationtest::sandboxLogEntries(m_sandbox->logFile()))
            n += o.value("path").toString().endsWith(path) ? 1 : 0;
        return n;
    }

    // Signs the customer in and waits for the frame, both sockets and the account list.
    static void signInCustomer(PageSetWindow& w) {
        w.signIn(QStringLiteral("cust01"));
        QTRY_COMPARE_WITH_TIMEOUT(w.route(), QStringLiteral("/Base"), kNetworkWaitMs);
        auto home = w.instance.registry().find<app::page_set::PageSetHome>();
        QTRY_VERIFY_WITH_TIMEOUT(home->connections().links().messageLink(), kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(home->connections().links().feedLink(), kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(home->clientList().lastReply().codes.contains("C10001"),
                                 kNetworkWaitMs);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QString error;
        m_config = livetest::startSandbox(m_dir, m_sandbox,
                                          QStringList{"--speed", "0.001", "--market-open"}, &error);
        QVERIFY2(!m_config.isEmpty(), qPrintable(error));
    }
    void cleanupTestCase() { m_sandbox->stop(); }

    void limitBuyPlacedSeenInLogsAndCancelled() {
        PageSetWindow w(m_dir.filePath("prefs.json"), m_config);
        signInCustomer(w);
        if (QTest::currentTestFailed())
            return;
        auto home = w.instance.registry().find<app::page_set::PageSetHome>();
        QTRY_COMPARE_WITH_TIMEOUT(home->connections().links().marketPhase(),
                                  QStringLiteral("OPENED"), kNetworkWaitMs);
        // A buy at the lower lock rests in the book until it is cancelled.
        const livetest::CheapSymbol cheap = livetest::cheapestRegularSymbol(*m_sandbox);
        QVERIFY(!cheap.symbol.isEmpty());

        // The symbol page's Buy opens the form for the symbol.
        home->openRoute(QStringLiteral("/BuySell"), QString(QStringLiteral("REG_") + cheap.symbol));
        QTRY_COMPARE(w.route(), QStringLiteral("/BuySell"));
        auto* symbolPage = w.page<app::research::ui::SymbolPage>();
        QVERIFY(symbolPage);
        auto* buy = named<QAbstractButton>(symbolPage, QStringLiteral("Buy"));
        QVERIFY(buy);
        const QString key = QStringLiteral("REG_") + cheap.symbol;
        const QStringList stopAll{"unSubMf ", "unSubMf2 ", "unSubMo ", "unSubMp "};
        const QStringList ownFeeds{"subMf " + key, "subMo " + key, "subMp " + key};
        QTRY_VERIFY_WITH_TIMEOUT(feedActionsAfter(0).contains("subMo " + key), kNetworkWaitMs);
        const int feedBefore = int(framesOn("feed").size());
        buy->click();
        QTRY_COMPARE(w.route(), QStringLiteral("/OrderDetails"));
        // The symbol page's four feeds stop; the form asks for its symbol's feed and books.
        QTRY_COMPARE_WITH_TIMEOUT(feedActionsAfter(feedBefore), stopAll + ownFeeds, kNetworkWaitMs);
        auto* form = w.page<app::page_set::ui::OrderDetailsPage>();
        QVERIFY(form);

        // The account asks for its buying power; the book fills the depth beside the form.
        const int powerAsked = requestsTo("/client/power");
        typeInto(named<QLineEdit>(form, "Account"), QStringLiteral("C10001"));
        QTRY_COMPARE_WITH_TIMEOUT(requestsTo("/client/power"), powerAsked + 1, kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(form->buyingPowerCard().value(1) != "Balance|0.00",
                                 kNetworkWaitMs);
        const QStringList blank(10, QStringLiteral("0.00|0"));
        QTRY_VERIFY_WITH_TIMEOUT(form->depthList(false)->shownRows() != blank ||
                                     form->depthList(true)->shownRows() != blank,
                                 kNetworkWaitMs);

        typeInto(named<QLineEdit>(form, "Volume"), QStringLiteral("10"));
        typeInto(named<QLineEdit>(form, "Pin"), QStringLiteral("1234"));
        // A price above the day's band is refused before it goes out.
        QTRY_VERIFY_WITH_TIMEOUT(!home->referenceData()
                                      ->capLock()
                                      .findSymbolInfoByMarket("REG", cheap.symbol)
                                      .uval.isEmpty(),
                                 kNetworkWaitMs);
        typeInto(named<QLineEdit>(form, "Price"),
                 QString::number(cheap.upper.toDouble() + 1, 'f', 2));
        const int framesBeforeBand = int(messageFrames().size());
        slideToEnd(named<QWidget>(form, "Slide to send"));
        QVERIFY(w.notifier->toasts.contains("Error\nPrice Should be Between " + cheap.lower +
                                            " - " + cheap.upper));
        QTest::qWait(400); // the slide returns to its start
        QVERIFY(orderFrameAfter(framesBeforeBand, "38").isEmpty());
        typeInto(named<QLineEdit>(form, "Price"), cheap.lower);
        QVERIFY(form->buyingPowerCard().value(3) != "Order Amount~|0.00");
        w.host.view()->resize(520, 900);
        QTest::qWait(50); // the new size is laid out before the grab
        QVERIFY(w.host.view()->grab().save(grabDir() + "/order_details_filled.png"));
        const int framesBefore = int(messageFrames().size());
        slideToEnd(named<QWidget>(form, "Slide to send"));

        // The order goes out once; the exchange's acceptance comes back as the result dialog.
        QTRY_VERIFY_WITH_TIMEOUT(!orderFrameAfter(framesBefore, "38").isEmpty(), kNetworkWaitMs);
        const QJsonObject order = orderFrameAfter(framesBefore, "38");
        QCOMPARE(order.value("55").toString(), cheap.symbol);
        QCOMPARE(order.value("448").toString(), QStringLiteral("C10001"));
        QCOMPARE(order.value("38").toString(), QStringLiteral("10"));
        QWidget* window = w.host.view()->window();
        QTRY_VERIFY_WITH_TIMEOUT(
            !window->findChildren<app::page_set::ui::OrderResultDialog*>().isEmpty(),
            kNetworkWaitMs);
        auto* result = window->findChildren<app::page_set::ui::OrderResultDialog*>().first();
        QVERIFY(result->isVisible());
        QVERIFY(result->grab().save(grabDir() + "/result_dialog.png"));
        QVERIFY(window->grab().save(grabDir() + "/result_dialog_over_page.png"));
        // Every dialog this case opens is closed by it.
        for (auto* d : window->findChildren<app::page_set::ui::OrderResultDialog*>())
            d->close();

        // The logs under the form list the order, its steps as order event cards, and cancel it.
        app::page_set::ui::OrderLogsPanel* panel = form->logsPanel();
        QVERIFY(panel && panel->isVisibleTo(form));
        typeInto(panel->accountField(), QStringLiteral("C10001"));
        panel->getButton()->click();
        const auto oursBelow = [&]() -> app::page_set::ui::OutstandingOrderCard* {
            for (auto* card : panel->outstandingCards())
                if (card->lines().value(0).endsWith(u'\t' + cheap.symbol))
                    return card;
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(oursBelow(), kNetworkWaitMs);
        const QString firstId = oursBelow()->lines().value(2);
        panel->tabs()->setCurrentIndex(2);
        const auto stepsOfOurs = [&] {
            int n = 0;
            for (auto* card : panel->activityCards())
                n += card->accessibleName() == "BUY " + cheap.symbol + " order" ? 1 : 0;
            return n;
        };
        QTRY_VERIFY_WITH_TIMEOUT(stepsOfOurs() > 0, kNetworkWaitMs);
        QVERIFY(w.host.view()->grab().save(grabDir() + "/logs_under_form.png"));
        panel->tabs()->setCurrentIndex(0);
        QTRY_VERIFY_WITH_TIMEOUT(oursBelow(), kNetworkWaitMs);
        // A PIN typed on the form since: the cancel reloads the form's account and PIN.
        typeInto(named<QLineEdit>(form, "Pin"), QStringLiteral("9999"));
        oursBelow()->cancelButton()->click();
        auto* confirmBelow = panel->cancelDialog();
        QVERIFY(confirmBelow && confirmBelow->isVisible());
        typeInto(confirmBelow->pinField(), QStringLiteral("1234"));
        const int beforeFirstCancel = int(messageFrames().size());
        confirmBelow->yesButton()->click();
        QTRY_VERIFY(!panel->cancelDialog());
        QTRY_VERIFY_WITH_TIMEOUT(!orderFrameAfter(beforeFirstCancel, "37").isEmpty(),
                                 kNetworkWaitMs);
        QCOMPARE(orderFrameAfter(beforeFirstCancel, "37").value("37").toString(), firstId);
        // Nothing is remembered (the box was clear), so the form's PIN is empty again; the
        // account is the default one or, with none stored, the one typed.
        QCOMPARE(named<QLineEdit>(form, "Pin")->text(), QString());
        QCOMPARE(named<QLineEdit>(form, "Account")->text(),
                 home->clientList().defaultAccountForField().value_or(QStringLiteral("C10001")));
        QTRY_VERIFY_WITH_TIMEOUT(!oursBelow(), kNetworkWaitMs);
        for (auto* d : window->findChildren<app::page_set::ui::OrderResultDialog*>())
            d->close();

        // A second order for the Logs tab.
        typeInto(named<QLineEdit>(form, "Account"), QStringLiteral("C10001"));
        typeInto(named<QLineEdit>(form, "Pin"), QStringLiteral("1234"));
        const int framesBeforeSecond = int(messageFrames().size());
        slideToEnd(named<QWidget>(form, "Slide to send"));
        QTRY_VERIFY_WITH_TIMEOUT(!orderFrameAfter(framesBeforeSecond, "38").isEmpty(),
                                 kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(
            !window->findChildren<app::page_set::ui::OrderResultDialog*>().isEmpty(),
            kNetworkWaitMs);
        for (auto* d : window->findChildren<app::page_set::ui::OrderResultDialog*>())
            d->close();

        // Back on the frame, the Logs tab lists the order under the account.
        const int feedAtBack = int(framesOn("feed").size());
        named<QAbstractButton>(form, "Back")->click();
        QTRY_COMPARE(w.route(), QStringLiteral("/BuySell"));
        // Leaving stops the form's feeds and gives the symbol page its own back.
        QTRY_COMPARE_WITH_TIMEOUT(feedActionsAfter(feedAtBack), stopAll + ownFeeds, kNetworkWaitMs);
        w.instance.root()->navigator().pop();
        QTRY_COMPARE(w.route(), QStringLiteral("/Base"));
        auto* base = w.page<app::page_set::ui::BasePage>();
        base->navigationBar()->tabButton(3)->click();
        auto* logs = base->logsPage();
        QVERIFY(logs && logs->isVisible());
        typeInto(logs->accountField(), QStringLiteral("C10001"));
        logs->getButton()->click();
        const auto ours = [&]() -> app::page_set::ui::OutstandingOrderCard* {
            for (auto* card : logs->outstandingCards())
                if (card->lines().value(0).endsWith(u'\t' + cheap.symbol))
                    return card;
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(ours(), kNetworkWaitMs);
        const QString exchangeId = ours()->lines().value(2);
        QVERIFY(!exchangeId.isEmpty());
        // Another home tab empties the logs; coming back loads them again for the account.
        base->navigationBar()->tabButton(2)->click();
        QVERIFY(home->logsPage().outstanding().rows.isEmpty());
        QVERIFY(!ours());
        base->navigationBar()->tabButton(3)->click();
        QTRY_VERIFY_WITH_TIMEOUT(ours(), kNetworkWaitMs);
        QVERIFY(w.host.view()->grab().save(grabDir() + "/logs_outstanding.png"));

        // Its Cancel asks for the PIN, then sends the cancel of that order.
        ours()->cancelButton()->click();
        auto* confirm = logs->cancelDialog();
        QVERIFY(confirm && confirm->isVisible());
        QVERIFY(confirm->orderRows().contains("Symbol|" + cheap.symbol));
        typeInto(confirm->pinField(), QStringLiteral("1234"));
        QVERIFY(confirm->grab().save(grabDir() + "/cancel_confirmation.png"));
        const int beforeCancel = int(messageFrames().size());
        confirm->yesButton()->click();
        QTRY_VERIFY(!logs->cancelDialog());
        QTRY_VERIFY_WITH_TIMEOUT(!orderFrameAfter(beforeCancel, "37").isEmpty(), kNetworkWaitMs);
        const QJsonObject cancel = orderFrameAfter(beforeCancel, "37");
        QCOMPARE(cancel.value("37").toString(), exchangeId);
        // The exchange's cancelled notice takes the card off the list.
        QTRY_VERIFY_WITH_TIMEOUT(!ours(), kNetworkWaitMs);
        for (auto* d : window->findChildren<app::page_set::ui::OrderResultDialog*>())
            d->close();
        w.verifyAllNamed();
    }

    // A user with a default account: the form, the logs under it and the Logs tab start with
    // it, and the card asks for its buying power.
    void openingFillsTheDefaultAccount() {
        PageSetWindow w(m_dir.filePath("prefs_default.json"), m_config);
        signInCustomer(w);
        if (QTest::currentTestFailed())
            return;
        auto home = w.instance.registry().find<app::page_set::PageSetHome>();
        w.instance.preferences().setString("default_Account_" + home->record().username,
                                           QStringLiteral("C10001"));
        auto* base = w.page<app::page_set::ui::BasePage>();
        base->navigationBar()->tabButton(3)->click();
        QPointer<app::page_set::ui::LogsPage> logsTab = base->logsPage();
        QVERIFY(logsTab && logsTab->accountField()->text().isEmpty());

        const livetest::CheapSymbol cheap = livetest::cheapestRegularSymbol(*m_sandbox);
        home->openRoute(QStringLiteral("/BuySell"), QString(QStringLiteral("REG_") + cheap.symbol));
        QTRY_COMPARE(w.route(), QStringLiteral("/BuySell"));
        auto* buy = named<QAbstractButton>(w.page<app::research::ui::SymbolPage>(), "Buy");
        QVERIFY(buy);
        const int powerAsked = requestsTo("/client/power");
        buy->click();
        QTRY_COMPARE(w.route(), QStringLiteral("/OrderDetails"));
        auto* form = w.page<app::page_set::ui::OrderDetailsPage>();
        QVERIFY(form && form->logsPanel());
        QCOMPARE(named<QLineEdit>(form, "Account")->text(), QStringLiteral("C10001"));
        QCOMPARE(form->logsPanel()->accountField()->text(), QStringLiteral("C10001"));
        QVERIFY(logsTab);
        QCOMPARE(logsTab->accountField()->text(), QStringLiteral("C10001"));
        QTRY_COMPARE_WITH_TIMEOUT(requestsTo("/client/power"), powerAsked + 1, kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(form->buyingPowerCard().value(1) != "Balance|0.00",
                                 kNetworkWaitMs);
        named<QAbstractButton>(form, "Back")->click();
        QTRY_COMPARE(w.route(), QStringLiteral("/BuySell"));
    }
};

QTEST_MAIN(TestPageSetOrders)
#include "test_page_set_orders.moc"
