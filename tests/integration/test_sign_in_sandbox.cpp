// Desktop sign-in, device binding by e-mail and sign-out, driven through the real controllers,
// the real HTTP client and the session's adapters against a sandbox started on a free port.

#include "app/accounts/account_codes.h"
#include "app/cash_reports/fund_deposit.h"
#include "app/cash_reports/statement_columns.h"
#include "app/cash_reports/ui/account_statement_window.h"
#include "app/cash_reports/ui/fund_deposit_view.h"
#include "app/cash_reports/ui/funds_split_view.h"
#include "app/cash_reports/ui/statement_grid.h"
#include "app/core/app_instance.h"
#include "app/core/log/dev_log.h"
#include "app/core/net/shared_http_client.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/app_root.h"
#include "app/core/root/ui/app_root_widget.h"
#include "app/core/root/ui/navigator_view.h"
#include "app/core/root/ui/placeholder_page.h"
#include "app/desktop/ui/market_watch_panel_body.h"
#include "app/market/top_movers_columns.h"
#include "app/orders/ui/d_order_form.h"
#include "app/portfolio/ui/account_position_panel.h"
#include "app/services/cash_panels_context.h"
#include "app/session/account_security_controller.h"
#include "app/session/desktop_session_controller.h"
#include "app/session/desktop_sign_in_controller.h"
#include "app/session/session_context.h"
#include "app/session/session_repositories.h"
#include "app/session/ui/desktop_sign_in_page.h"
#include "app/session/ui/sign_in_widgets.h"
#include "app/session/verify_email_controller.h"
#include "app/terminal/route_bindings.h"
#include "app/terminal/ui/root_view.h"
#include "app/ui_kit/ui/feedback/loading_overlay.h"
#include "app/ui_kit/ui/feedback/toast_host.h"
#include "app/watch/reference_data.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/ui/desktop_terminal_page.h"
#include "engine/api/clock.h"
#include "integration/no_keyring.h"
#include "integration/recording_notifier.h"
#include "integration/web_engine_main.h"
#include "integration_live/live_window.h"
#include "sandbox/sandbox_harness.h"
#include "support/accessible_names.h"
#include "support/fake_app_host.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <unistd.h>

using namespace app::session;

namespace {

constexpr auto kPassword = "Velmora#2026";
constexpr int kNetworkWaitMs = 10000;

QStringList g_qtLines; // every Qt message of the test run, for the secrets check

void captureMessages(QtMsgType, const QMessageLogContext&, const QString& text) {
    g_qtLines << text;
}

using integrationtest::RecordingNotifier;

// A free coroutine: its arguments live in its frame (a capturing lambda's would not).
QCoro::Task<> fetchClientList(std::shared_ptr<ClientListRepository> repo, QString path,
                              ClientListResponse* out, bool* done) {
    const ClientListResponse reply = co_await repo->getClientList(path);
    *out = reply;
    *done = true;
}

// One terminal window against the sandbox: its own instance, preferences, cookies and registry.
struct Terminal {
    engine::FakeClock clock;
    testing::FakeAppHost host;
    app::core::AppInstance instance{&host, clock};
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    QStringList devLines;

    Terminal(const QString& configFile, const QString& prefsFile) {
        instance.setLog(app::core::DevLog(
            [this](const app::core::DevLogEntry& e) { devLines << e.text; }, &clock));
        instance.openPreferenceStore(prefsFile);
        instance.loadConfig(configFile);
        instance.setRouteBindings(app::terminal::routeBindings());
        instance.startRoot(QString(), std::nullopt);
        installSessionContext(instance, notifier);
    }
    app::core::ServiceRegistry& registry() { return instance.registry(); }
    app::core::Navigator& nav() { return instance.root()->navigator(); }
    QString route() { return nav().currentRouteName(); }
    SessionStore& store() { return registry().find<SessionContext>()->store(); }

    // Types the credentials into the sign-in screen and presses Enter.
    std::shared_ptr<DesktopSignInController> signIn(const QString& userId) {
        auto c = showDesktopSignIn(registry(), QStringLiteral("1.0.15"));
        c->setUserIdText(userId);
        c->editPasswordText(QLatin1String(kPassword));
        c->loginDesktop();
        return c;
    }
};

// The whole window over the pages that buildPageFactories gives, shown at 1600 x 900.
struct TerminalWindow {
    engine::FakeClock clock;
    testing::FakeAppHost host;
    app::core::AppInstance instance{&host, clock};
    app::terminal::ui::RootView* root = nullptr;

    TerminalWindow(const QString& prefsFile, const QString& configFile) {
        instance.openPreferenceStore(prefsFile);
        instance.loadConfig(configFile);
        // Laid out in the window as the application lays it out: pages take the whole width.
        root = app::terminal::ui::placeRootView(instance, host.view());
        root->start(QString(), std::nullopt);
        host.view()->resize(1600, 900);
        host.view()->show();
    }
};

} // namespace

class TestSignInSandbox : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<sandboxtest::SandboxProcess> m_sandbox;
    QString m_config;
    int m_terminals = 0;

    QString newPrefsFile() {
        return m_dir.filePath(QStringLiteral("prefs-%1.json").arg(++m_terminals));
    }
    std::unique_ptr<Terminal> newTerminal() {
        return std::make_unique<Terminal>(m_config, newPrefsFile());
    }

    QList<QJsonObject> sandboxRequests(const QString& pathEnd) const {
        QList<QJsonObject> out;
        QFile f(m_sandbox->logFile());
        if (!f.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            if (o.value(QLatin1String("path")).toString().endsWith(pathEnd))
                out << o;
        }
        return out;
    }

    // The device is bound once the e-mail step was sent and the next poll asks.
    void bindByEmail(Terminal& t, const QString& userId) {
        QCOMPARE(t.route(), QStringLiteral("/DVerifyEmail"));
        QCOMPARE(t.nav().currentArguments().toString(), userId);
        auto verify = showVerifyEmail(t.registry(), t.nav().currentArguments());
        QTRY_VERIFY_WITH_TIMEOUT(verify->polling(), kNetworkWaitMs);
        QCOMPARE(verify->countdown(), VerifyEmailController::kCountdownStart);
        t.clock.advance(VerifyEmailController::kPollMs);
        QTRY_COMPARE_WITH_TIMEOUT(t.route(), QStringLiteral("/DVerified"), kNetworkWaitMs);
        QVERIFY(t.store().readUserEntity()->deviceBinded);
        // The screen closed with its route: no poll keeps running.
        QVERIFY(!verify->polling());
        showVerified(t.registry())->continueToNext();
        QCOMPARE(t.route(), QStringLiteral("/DBase"));
    }

private Q_SLOTS:
    void initTestCase() {
        qunsetenv("VELMORA_CONFIG");
        QVERIFY(m_dir.isValid());
        QString error;
        m_config =
            livetest::startSandbox(m_dir, m_sandbox, QStringList{"--speed", "0.001"}, &error);
        QVERIFY2(!m_config.isEmpty(), qPrintable(error));
        qInstallMessageHandler(captureMessages);
    }

    void cleanupTestCase() {
        qInstallMessageHandler(nullptr);
        // The capture works: the sign-in's device line was seen.
        QVERIFY(std::any_of(g_qtLines.begin(), g_qtLines.end(), [](const QString& l) {
            return l.contains(QLatin1String("DeviceID"));
        }));
        // Nothing the flows wrote, nor anything the sandbox logged, carries the password.
        for (const QString& line : std::as_const(g_qtLines))
            QVERIFY2(!line.contains(QLatin1String(kPassword)), qPrintable(line));
        QFile log(m_sandbox->logFile());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.size() > 0);
        QVERIFY(!log.readAll().contains(kPassword));
        m_sandbox->stop();
    }

    // The customer's device is bound: sign-in lands on the terminal and its cookie serves the
    // signed-in calls; sign-out tells the server and returns to the sign-in screen.
    void customerSignsInAndOut() {
        auto t = newTerminal();
        QCOMPARE(t->route(), QStringLiteral("/DLogin"));
        t->signIn(QStringLiteral("cust01"));
        QTRY_COMPARE_WITH_TIMEOUT(t->route(), QStringLiteral("/DBase"), kNetworkWaitMs);
        QVERIFY(t->notifier->dialogs.isEmpty());

        const std::optional<UserEntity> record = t->store().readUserEntity();
        QVERIFY(record && record->success && record->deviceBinded);
        QCOMPARE(record->csVersion, QStringLiteral("L3"));
        QCOMPARE(record->listenerPorts.size(), 3);
        QCOMPARE(t->store().currentUserIdText(), QStringLiteral("CUST01"));
        // No keyring on this machine: the password is not remembered, and the user is told.
        QVERIFY(t->notifier->toasts.contains(QLatin1String(signInTexts::notRemembered)));

        const auto cookies = t->instance.http().cookieStore()->storedCookies();
        QVERIFY(std::any_of(cookies.begin(), cookies.end(),
                            [](const auto& c) { return c.name() == "VELMORA_SESSION"; }));
        const QString clientList = t->instance.config().privatePath(QStringLiteral("/client/list"));
        auto accounts = t->registry().find<ClientListRepository>();
        ClientListResponse list;
        bool listed = false;
        fetchClientList(accounts, clientList, &list, &listed);
        QTRY_VERIFY_WITH_TIMEOUT(listed, kNetworkWaitMs);
        QVERIFY(list.success);
        QCOMPARE(list.codes, (QStringList{"C10001", "C10002"}));

        // An image this user's screens downloaded, in the HTTP client's cache.
        QTemporaryDir cacheDir;
        auto* cache = new QNetworkDiskCache;
        cache->setCacheDirectory(cacheDir.path());
        t->instance.http().networkAccess()->setCache(cache);
        const QUrl picture(QStringLiteral("http://127.0.0.1/img/avatar.png"));
        QNetworkCacheMetaData meta;
        meta.setUrl(picture);
        meta.setSaveToDisk(true);
        QIODevice* entry = cache->prepare(meta);
        QVERIFY(entry);
        entry->write("png");
        cache->insert(entry);
        QVERIFY(cache->metaData(picture).isValid());

        auto session = desktopSessionFor(t->registry());
        // The terminal's session watch puts its server watchers on the window's sockets.
        session->startSessionWatch();
        t->clock.advance(DesktopSessionController::kSessionWatchMs);
        QVERIFY(session->watchersInstalled());
        session->logoutDesktop();
        QTRY_COMPARE_WITH_TIMEOUT(t->route(), QStringLiteral("/DLogin"), kNetworkWaitMs);
        QVERIFY(session->sessionEnded());
        // Sign-out leaves no downloaded image for the next user.
        QVERIFY(!cache->metaData(picture).isValid());
        const QList<QJsonObject> logouts = sandboxRequests(QStringLiteral("/auth/logout"));
        QCOMPARE(logouts.size(), 1);
        QCOMPARE(logouts.first().value("method").toString(), QStringLiteral("POST"));
        // The server ended the session: the cookie no longer opens the signed-in calls.
        ClientListResponse after;
        bool done = false;
        fetchClientList(accounts, clientList, &after, &done);
        QTRY_VERIFY_WITH_TIMEOUT(done, kNetworkWaitMs);
        QVERIFY(!after.success);
        QVERIFY(!t->devLines.join(QLatin1Char('\n')).contains(QLatin1String(kPassword)));
    }

    // The whole window as a user meets it: the pages that buildPageFactories gives, typing into the
    // sign-in card and Enter, the terminal's route shown, the notice in the window's toast queue.
    void customerSignsInThroughTheWindow() {
        TerminalWindow w(newPrefsFile(), m_config);
        testing::FakeAppHost& host = w.host;
        app::core::AppInstance& instance = w.instance;
        app::terminal::ui::RootView* root = w.root;

        auto* page = root->findChild<ui::DesktopSignInPage*>();
        QVERIFY(page);
        QLineEdit* userId = page->userIdField()->input();
        QLineEdit* password = page->passwordField()->input();
        QTest::keyClicks(userId, QStringLiteral("cust01"));
        QTest::keyClicks(password, QLatin1String(kPassword));
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QTest::keyClick(password, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(root->currentRoute(), QStringLiteral("/DBase"), kNetworkWaitMs);

        auto* view = root->rootWidget()->navigatorView();
        // "/DBase" is the terminal itself.
        QVERIFY(qobject_cast<app::workspace::ui::DesktopTerminalPage*>(view->currentWidget()));
        auto* toasts = host.view()->window()->findChild<app::ui_kit::ui::ToastHost*>();
        QVERIFY(toasts && toasts->isToastShowing());
        QCOMPARE(toasts->currentWidget()->shownLines().join(QLatin1Char(' ')),
                 QLatin1String(signInTexts::notRemembered));
        QCOMPARE(instance.registry().find<SessionContext>()->store().currentUserIdText(),
                 QStringLiteral("CUST01"));

        // Every control of the signed-in terminal, with each panel of the catalogue opened in
        // turn, carries a name a screen reader can speak.
        auto ws = instance.registry().find<app::workspace::DesktopWorkspaceController>();
        QSet<QString> unnamed;
        for (int id = 1; id <= 36; ++id) {
            ws->showAndFocusPanel(QString::number(id));
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            for (const QString& w : testing::unnamedControls(host.view()->window()))
                unnamed.insert(w);
        }
        // A statement's columns without a saved width take their default scaled to the window
        // (1600 wide: below the design width, so smaller than the default).
        ws->showAndFocusPanel(QStringLiteral("32"));
        auto* statement =
            host.view()->window()->findChild<app::cash_reports::ui::AccountStatementWindow*>();
        QVERIFY(statement);
        const double widthFactor = root->rootWidget()->screenFactors().width;
        QVERIFY(widthFactor < 1.0);
        QTRY_COMPARE(statement->grid()->columnWidth(0),
                     qRound(app::cash_reports::accountStatementColumns().first().defaultWidth *
                            widthFactor));

        // The Fund Deposit panel opens the firm's deposit page in the embedded browser, whose
        // render widget is named too.
        ws->showAndFocusPanel(QStringLiteral("23"));
        const auto depositView = [&]() -> QWidget* {
            for (auto* d :
                 host.view()->window()->findChildren<app::cash_reports::ui::FundDepositView*>())
                if (d->webView() && d->webView()->focusProxy())
                    return d->webView();
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(depositView(), kNetworkWaitMs);
        // The address the back office named, as the view was given it.
        auto cash = instance.registry().find<app::services::CashPanelsContext>();
        QVERIFY(QUrl(cash->deposit().depositAddress()).path().endsWith(u"/fund-deposit"));
        for (const QString& w : testing::unnamedControls(host.view()->window()))
            unnamed.insert(w);

        // The Funds panel splits at the workspace's fraction; a drag of its divider moves the
        // fraction, which the panel keeps when it opens again.
        ws->showAndFocusPanel(QStringLiteral("29"));
        QTRY_VERIFY(host.view()->window()->findChild<app::cash_reports::ui::FundsSplitView*>());
        auto* funds = host.view()->window()->findChild<app::cash_reports::ui::FundsSplitView*>();
        QTRY_VERIFY(funds->isVisible() &&
                    funds->width() > app::cash_reports::ui::FundsSplitView::kDividerWidth);
        QCOMPARE(ws->fundsSplitFraction(), 0.35);
        const int across = funds->width() - app::cash_reports::ui::FundsSplitView::kDividerWidth;
        QCOMPARE(funds->leftPane()->width(),
                 app::cash_reports::ui::fundsLeftPaneWidth(0.35, across));
        QWidget* grip = funds->divider();
        QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(5, 5));
        QMouseEvent drag(QEvent::MouseMove, QPointF(5 + across / 10.0, 5),
                         grip->mapToGlobal(QPointF(5 + across / 10.0, 5)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grip, &drag);
        QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(5, 5));
        const double moved = ws->fundsSplitFraction();
        QVERIFY(std::abs(moved - 0.45) < 0.01);
        ws->togglePanel(QStringLiteral("29"));
        ws->showAndFocusPanel(QStringLiteral("29"));
        QTRY_VERIFY(host.view()->window()->findChild<app::cash_reports::ui::FundsSplitView*>());
        funds = host.view()->window()->findChild<app::cash_reports::ui::FundsSplitView*>();
        QTRY_VERIFY(funds->isVisible());
        QTRY_COMPARE(
            funds->leftPane()->width(),
            app::cash_reports::ui::fundsLeftPaneWidth(
                moved, funds->width() - app::cash_reports::ui::FundsSplitView::kDividerWidth));
        QCOMPARE(ws->fundsSplitFraction(), moved);

        QStringList list(unnamed.begin(), unnamed.end());
        list.sort();
        for (const QString& w : std::as_const(list))
            std::fprintf(stderr, "without an accessible name: %s\n", qPrintable(w)); // not captured
        QVERIFY2(list.isEmpty(), qPrintable(QStringLiteral("%1 controls without an accessible "
                                                           "name, listed above")
                                                .arg(list.size())));
    }

    // Each sign-in of one window runs the home start once, under the loading overlay: the market
    // types, the item list and the cap and lock prices are asked for once each, with the market
    // watch, a ticket and the Account Position open, and again once for the next sign-in.
    void eachSignInLoadsTheReferenceTablesOnce() {
        TerminalWindow w(newPrefsFile(), m_config);
        testing::FakeAppHost& host = w.host;
        app::core::AppInstance& instance = w.instance;
        app::terminal::ui::RootView* root = w.root;
        host.screens->displays = {{"0", "wide", QSizeF(2560, 1440), QRectF(0, 0, 2560, 1400), 1.0}};
        const QStringList tables{"/exchange/market-types", "/exchange/item-list",
                                 "/exchange/cap-lock-rs"};
        const auto counts = [&] {
            QList<int> out;
            for (const QString& t : tables)
                out << sandboxRequests(t).size();
            return out;
        };
        const QList<int> before = counts();
        std::weak_ptr<app::watch::ReferenceData> firstTables;
        for (int signIn = 1; signIn <= 2; ++signIn) {
            auto* page = root->findChild<ui::DesktopSignInPage*>();
            QVERIFY(page);
            QTest::keyClicks(page->userIdField()->input(), QStringLiteral("cust01"));
            QTest::keyClicks(page->passwordField()->input(), QLatin1String(kPassword));
            QTest::keyClick(page->passwordField()->input(), Qt::Key_Return);
            QTRY_COMPARE_WITH_TIMEOUT(root->currentRoute(), QStringLiteral("/DBase"),
                                      kNetworkWaitMs);
            auto ws = instance.registry().find<app::workspace::DesktopWorkspaceController>();
            // The controller start measured the display through the screen service and built
            // the top-30 movers columns.
            QCOMPARE(ws->screenSize(), QSizeF(2560, 1440));
            QCOMPARE(instance.registry().find<app::market::TopMoversColumns>()->columns.size(), 21);
            // The page's panels are laid out once the terminal has been shown.
            QTRY_VERIFY_WITH_TIMEOUT(ws->panel(QStringLiteral("13")), kNetworkWaitMs);
            for (const char* id : {"2", "13", "17"})
                if (!ws->isPanelVisible(QLatin1String(id)))
                    ws->togglePanel(QLatin1String(id));
            QWidget* window = host.view()->window();
            QTRY_VERIFY_WITH_TIMEOUT(window->findChild<app::desktop::ui::MarketWatchPanelBody*>(),
                                     kNetworkWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(window->findChild<app::orders::ui::DOrderForm*>(),
                                     kNetworkWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(window->findChild<app::portfolio::ui::AccountPositionPanel*>(),
                                     kNetworkWaitMs);
            // The first frame runs the home start: the overlay covers the market types.
            host.runFrameCallbacks();
            auto* overlays = window->findChild<app::ui_kit::ui::LoadingOverlayHolder*>();
            QVERIFY(overlays && overlays->isLoadingOverlayShown());
            QTRY_VERIFY_WITH_TIMEOUT(!overlays->isLoadingOverlayShown(), kNetworkWaitMs);
            auto tables = app::watch::currentReferenceData(instance.registry());
            QVERIFY(tables);
            QTRY_VERIFY_WITH_TIMEOUT(!tables->capLock().rates().data.isEmpty(), kNetworkWaitMs);
            QVERIFY(tables->master().isLoaded());
            if (signIn == 1)
                firstTables = tables;
            else
                QVERIFY(firstTables.expired()); // the first user's tables ended at sign-out
            tables.reset();
            // Late duplicates would come from the panels' own starts: let them all run.
            QTest::qWait(500);
            QList<int> expected;
            for (int b : before)
                expected << b + signIn;
            QCOMPARE(counts(), expected);
            desktopSessionFor(instance.registry())->logoutDesktop();
            QTRY_COMPARE_WITH_TIMEOUT(root->currentRoute(), QStringLiteral("/DLogin"),
                                      kNetworkWaitMs);
        }
    }

    // A device that is not bound, with no other bound device: the bind question, then the
    // e-mail step, whose first poll finds the device bound; the next sign-in goes straight in.
    void newDeviceBindsByEmail() {
        auto t = newTerminal();
        t->signIn(QStringLiteral("NEWDEV01"));
        QTRY_COMPARE_WITH_TIMEOUT(t->route(), QStringLiteral("/DVerifyEmail"), kNetworkWaitMs);
        QCOMPARE(t->notifier->dialogs, QStringList{"Device Binding|Do you want to bind?"});
        bindByEmail(*t, QStringLiteral("NEWDEV01"));
        QCOMPARE(sandboxRequests(QStringLiteral("/auth/device-bind-email")).size(), 1);

        desktopSessionFor(t->registry())->logoutDesktop();
        QTRY_COMPARE_WITH_TIMEOUT(t->route(), QStringLiteral("/DLogin"), kNetworkWaitMs);
        t->signIn(QStringLiteral("NEWDEV01"));
        QTRY_COMPARE_WITH_TIMEOUT(t->route(), QStringLiteral("/DBase"), kNetworkWaitMs);
        QCOMPARE(t->notifier->dialogs.size(), 1);
    }

    // Another device holds the binding: the binding screen removes it, then the e-mail step binds
    // this one.
    void boundElsewhereRemovesThenBinds() {
        auto t = newTerminal();
        t->signIn(QStringLiteral("BOUND01"));
        QTRY_COMPARE_WITH_TIMEOUT(t->route(), QStringLiteral("/DDeviceBindingConcurrent"),
                                  kNetworkWaitMs);
        QCOMPARE(t->nav().currentArguments(), QVariant(false));
        auto security = showAccountSecurity(t->registry(), t->nav().currentArguments());
        QVERIFY(!security->concurrentMode());
        QCOMPARE(security->shownDevices().size(), 1);
        const QString other = security->shownDevices().first().uniqueId;
        security->removeDevice(0);
        QTRY_VERIFY_WITH_TIMEOUT(security->canContinue(), kNetworkWaitMs);
        QVERIFY(security->shownDevices().isEmpty());
        const QList<QJsonObject> removals = sandboxRequests(QStringLiteral("/auth/device"));
        QCOMPARE(removals.size(), 1);
        QCOMPARE(removals.first().value("method").toString(), QStringLiteral("DELETE"));
        QVERIFY(!other.isEmpty());
        security->continueToNext();
        bindByEmail(*t, QStringLiteral("BOUND01"));
    }
};

// The terminal opens every panel, the Heat Map's web view among them: the web engine wants the
// same start as the program gives it (shared GL contexts before the application, and no
// sandbox for root).
int main(int argc, char** argv) {
    return integrationtest::runWithWebEngine<TestSignInSandbox>(argc, argv);
}
#include "test_sign_in_sandbox.moc"
