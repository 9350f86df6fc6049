// Desktop sign-in, device binding by e-mail and sign-out, driven through the real controllers,
// the real HTTP client and the session's adapters against a sandbox started on a free port.

#include "app/core/app_instance.h"
#include "app/core/log/dev_log.h"
#include "app/core/net/shared_http_client.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/app_root.h"
#include "app/core/root/ui/app_root_widget.h"
#include "app/core/root/ui/navigator_view.h"
#include "app/core/root/ui/placeholder_page.h"
#include "app/core/ui/root_view.h"
#include "app/session/account_security_controller.h"
#include "app/session/desktop_session_controller.h"
#include "app/session/desktop_sign_in_controller.h"
#include "app/session/session_context.h"
#include "app/session/session_repositories.h"
#include "app/session/ui/desktop_sign_in_page.h"
#include "app/session/ui/sign_in_widgets.h"
#include "app/session/verify_email_controller.h"
#include "app/ui_kit/ui/feedback/toast_host.h"
#include "app/workspace/ui/desktop_terminal_page.h"
#include "engine/api/clock.h"
#include "sandbox/sandbox_harness.h"
#include "support/fake_app_host.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QTemporaryDir>
#include <QTest>

using namespace app::session;

namespace {

constexpr auto kPassword = "Velmora#2026";
constexpr int kNetworkWaitMs = 10000;

QStringList g_qtLines; // every Qt message of the test run, for the secrets check

void captureMessages(QtMsgType, const QMessageLogContext&, const QString& text) {
    g_qtLines << text;
}

// Answers every question with its confirm button and keeps what was shown.
class RecordingNotifier final : public Notifier {
public:
    QStringList toasts, dialogs;
    void showToast(const QString& m, int, ToastTone) override { toasts << m; }
    QCoro::Task<bool> confirm(QString title, QString message, QString, QString) override {
        dialogs << title + QLatin1Char('|') + message;
        co_return true;
    }
    QCoro::Task<> inform(QString title, QString message, QString) override {
        dialogs << title + QLatin1Char('|') + message;
        co_return;
    }
    void showLoadingOverlay() override {}
    void hideLoadingOverlay() override {}
};

// A free coroutine: its arguments live in its frame (a capturing lambda's would not).
QCoro::Task<> fetchClientList(std::shared_ptr<ClientListRepository> repo, QString path,
                              ClientListResponse* out, bool* done) {
    const ClientListResponse reply = co_await repo->getClientList(path);
    *out = reply;
    *done = true;
}

bool writeJson(const QString& path, const QJsonObject& o) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(QJsonDocument(o).toJson()) > 0;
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

} // namespace

class TestSignInSandbox : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<sandboxtest::SandboxProcess> m_sandbox;
    QString m_config;
    int m_terminals = 0;

    std::unique_ptr<Terminal> newTerminal() {
        const QString prefs = m_dir.filePath(QStringLiteral("prefs-%1.json").arg(++m_terminals));
        return std::make_unique<Terminal>(m_config, prefs);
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
        const QJsonObject deployment{{"apiPublicPrefix", "/api/v1/public"},
                                     {"apiPrivatePrefix", "/api/v1/private"},
                                     {"fixedHeaderName", "x-client-channel"},
                                     {"deviceIdentityKey", "integration-device-key"}};
        const QString sandboxConfig = m_dir.filePath(QStringLiteral("sandbox.json"));
        QVERIFY(writeJson(sandboxConfig, deployment));
        m_sandbox = std::make_unique<sandboxtest::SandboxProcess>(
            QStringList{"--config", sandboxConfig, "--speed", "0.001"});
        const QString data = m_dir.filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(data));
        QVERIFY2(m_sandbox->start(data), qPrintable(m_sandbox->error()));
        const QString origin = QStringLiteral("127.0.0.1:%1").arg(m_sandbox->httpPort());
        QJsonObject client = deployment;
        client.insert("apiOrigin", QString(QStringLiteral("http://") + origin));
        client.insert("internetProbe", origin);
        client.insert("trustedCaFile", QString());
        client.insert("developerTools", false);
        m_config = m_dir.filePath(QStringLiteral("velmora.json"));
        QVERIFY(writeJson(m_config, client));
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
        engine::FakeClock clock;
        testing::FakeAppHost host;
        app::core::AppInstance instance(&host, clock);
        instance.openPreferenceStore(
            m_dir.filePath(QStringLiteral("prefs-%1.json").arg(++m_terminals)));
        instance.loadConfig(m_config);
        auto* root = new app::core::ui::RootView(instance, host.view());
        root->start(QString(), std::nullopt);
        host.view()->resize(1600, 900);
        host.view()->show();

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

QTEST_MAIN(TestSignInSandbox)
#include "test_sign_in_sandbox.moc"
