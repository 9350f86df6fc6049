// Two users, one after the other, in one run of the window: the second must meet a terminal that
// works for it and holds nothing of the first (sockets on a fresh token, tickets, accounts, PINs).

#include "app/connections/live_connections.h"
#include "app/connections/socket_connection_manager.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/ui/app_root_widget.h"
#include "app/orders/d_order_controller.h"
#include "app/orders/order_ticket_set.h"
#include "app/session/desktop_session_controller.h"
#include "app/session/session_context.h"
#include "app/session/ui/desktop_sign_in_page.h"
#include "app/session/ui/sign_in_widgets.h"
#include "app/terminal/ui/root_view.h"
#include "app/ui_kit/ui/feedback/toast_host.h"
#include "app/workspace/order_opening.h"
#include "engine/api/clock.h"
#include "integration_live/live_window.h"
#include "sandbox/sandbox_harness.h"
#include "support/fake_app_host.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace app::connections;

namespace {

constexpr auto kPassword = "Velmora#2026";
constexpr int kNetworkWaitMs = 15000;

} // namespace

class TestSecondSignIn : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<sandboxtest::SandboxProcess> m_sandbox;
    QString m_config;

    QList<QJsonObject> sandboxLog() const {
        QList<QJsonObject> out;
        QFile f(m_sandbox->logFile());
        if (!f.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (const QJsonObject o = QJsonDocument::fromJson(line).object(); !o.isEmpty())
                out << o;
        return out;
    }
    int requestsTo(const QString& pathEnd) const {
        int n = 0;
        for (const QJsonObject& o : sandboxLog())
            if (o.value(QLatin1String("path")).toString().endsWith(pathEnd))
                ++n;
        return n;
    }

private Q_SLOTS:
    void initTestCase() {
        qunsetenv("VELMORA_CONFIG");
        QVERIFY(m_dir.isValid());
        QString error;
        m_config = livetest::startSandbox(m_dir, m_sandbox,
                                          QStringList{"--speed", "0.001", "--market-open"}, &error);
        QVERIFY2(!m_config.isEmpty(), qPrintable(error));
    }

    void cleanupTestCase() {
        if (m_sandbox)
            m_sandbox->stop();
    }

    void secondUserGetsAFreshSession();
};

namespace {

struct Window {
    engine::FakeClock clock;
    testing::FakeAppHost host;
    app::core::AppInstance instance{&host, clock};
    app::core::ui::RootView* root = nullptr;
    QList<ServerKind> authenticated;

    Window(const QString& config, const QString& prefs) {
        instance.openPreferenceStore(prefs);
        instance.loadConfig(config);
        // Laid out in the window as the application lays it out: pages take the whole width.
        root = app::core::ui::placeRootView(instance, host.view());
        root->start(QString(), std::nullopt);
        host.view()->resize(1600, 900);
        host.view()->show();
        liveConnectionsOf(instance).manager().dispatcher().on(
            QStringLiteral("authStatus"), [this](const FeedMessage& m) {
                if (m.data.toObject().value(QStringLiteral("success")).toBool())
                    authenticated.append(m.server);
            });
    }
    QString route() const { return root->currentRoute(); }
    // The signed-in page's Buy ticket (made with the page's order entry).
    app::orders::DOrderController* buyTicket() {
        auto* set = dynamic_cast<app::orders::OrderTicketSet*>(
            registry().tryFind<app::workspace::OrderTickets>().get());
        return set ? &set->defaultController() : nullptr;
    }
    bool accountsLoaded(app::orders::DOrderController* t) {
        t->loadOrderWindowClients();
        return QTest::qWaitFor([t] { return t->accountCodesLoaded(); }, kNetworkWaitMs);
    }
    app::core::ServiceRegistry& registry() { return instance.registry(); }

    // Types into the sign-in card as a user would and presses Enter.
    bool signIn(const QString& user) {
        auto* page = root->findChild<app::session::ui::DesktopSignInPage*>();
        if (!page)
            return false;
        QLineEdit* userId = page->userIdField()->input();
        QLineEdit* password = page->passwordField()->input();
        userId->clear();
        password->clear();
        QTest::keyClicks(userId, user);
        QTest::keyClicks(password, QLatin1String(kPassword));
        QTest::keyClick(password, Qt::Key_Return);
        if (!QTest::qWaitFor([&] { return route() == QStringLiteral("/DBase"); }, kNetworkWaitMs))
            return false;
        host.runFrameCallbacks(); // the terminal's first frame starts its home start
        return true;
    }
    bool allAuthenticatedSince(qsizetype before) {
        auto& m = liveConnectionsOf(instance).manager();
        return QTest::qWaitFor(
            [&] {
                return authenticated.size() >= before + 3 &&
                       m.stateOf(ServerKind::Feed) == SocketState::Connected &&
                       m.stateOf(ServerKind::Message) == SocketState::Connected &&
                       m.stateOf(ServerKind::Chart) == SocketState::Connected;
            },
            kNetworkWaitMs);
    }
    bool signOut() {
        app::session::desktopSessionFor(registry())->logoutDesktop();
        if (!QTest::qWaitFor([&] { return route() == QStringLiteral("/DLogin"); }, kNetworkWaitMs))
            return false;
        // The user takes a while to sign in again: every delayed step of the sign-out has run.
        clock.advance(60000);
        QTest::qWait(100);
        return true;
    }
};

} // namespace

void TestSecondSignIn::secondUserGetsAFreshSession() {
    Window w(m_config, m_dir.filePath(QStringLiteral("prefs.json")));
    QVERIFY(w.signIn(QStringLiteral("CUST01")));
    QVERIFY(w.allAuthenticatedSince(0));
    QCOMPARE(requestsTo(QStringLiteral("/auth/socket-token")), 1);
    // The first user fills a ticket: account, PIN, quantity.
    app::orders::DOrderController* first = w.buyTicket();
    QVERIFY(first);
    QVERIFY(w.accountsLoaded(first));
    first->setAccountText(QStringLiteral("C10001"));
    first->setPinText(QStringLiteral("1234"));
    first->setVolumeText(QStringLiteral("500"));
    std::weak_ptr<app::workspace::OrderTickets> firstTickets =
        w.registry().tryFind<app::workspace::OrderTickets>();

    QVERIFY(w.signOut());
    // Sign-out ends the user's tickets with everything they held.
    QVERIFY(firstTickets.expired());
    QTest::qWait(200);
    auto& manager = liveConnectionsOf(w.instance).manager();
    for (ServerKind k : {ServerKind::Feed, ServerKind::Message, ServerKind::Chart})
        QCOMPARE(manager.stateOf(k), SocketState::Disconnected);

    for (const QString& user : {QStringLiteral("DEALER01"), QStringLiteral("CUST01")}) {
        const int tokensBefore = requestsTo(QStringLiteral("/auth/socket-token"));
        const qsizetype authBefore = w.authenticated.size();
        QVERIFY2(w.signIn(user), qPrintable(user));
        // A new session asks a new token: the one of the session that ended is revoked.
        QVERIFY2(w.allAuthenticatedSince(authBefore), qPrintable(user));
        QCOMPARE(requestsTo(QStringLiteral("/auth/socket-token")), tokensBefore + 1);
        app::orders::DOrderController* ticket = w.buyTicket();
        QVERIFY(ticket);
        QVERIFY(ticket->accountText().isEmpty());
        QVERIFY(ticket->pinText().isEmpty());
        QVERIFY(ticket->volumeText().isEmpty());
        QVERIFY(w.accountsLoaded(ticket));
        if (user == QStringLiteral("DEALER01")) {
            // The dealer's own clients, asked in the dealer's session.
            QVERIFY(ticket->accountCodes().contains(QStringLiteral("D20001")));
            QVERIFY(!ticket->accountCodes().contains(QStringLiteral("C10001")));
            ticket->setAccountText(QStringLiteral("D20001"));
            QVERIFY(!ticket->validateDOrderAccount());
            // What the sockets tell the user reaches the signed-in page.
            Q_EMIT liveConnectionsOf(w.instance).toast(QStringLiteral("Socket Token refused"));
            QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    for (auto* t : w.host.view()->findChildren<app::ui_kit::ui::ToastWidget*>())
                        if (QString(t->shownTitle() + t->shownLines().join(' '))
                                .contains(QStringLiteral("Socket Token refused")))
                            return true;
                    return false;
                }(),
                kNetworkWaitMs);
        }
        if (user == QStringLiteral("CUST01"))
            break;
        QVERIFY(w.signOut());
    }
}

QTEST_MAIN(TestSecondSignIn)
#include "test_second_sign_in.moc"
