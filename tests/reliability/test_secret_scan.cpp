// A whole session of the desktop terminal against a sandbox, as a user runs it: sign-in with
// "Remember me", orders confirmed with the PIN (remembered too), a cash withdrawal and sign-out.
// Afterwards no file under the local application data folder, no line the process logged (Qt
// messages, the socket log) and no line of the sandbox's request log holds the password, the
// PIN, the socket token or an order hash. Runs inside a D-Bus session with an unlocked keyring,
// so that remembering really happens.
#include "app/cash_reports/cash_withdrawal_controller.h"
#include "app/connections/live_connections.h"
#include "app/connections/socket_connection_manager.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/orders/d_order_controller.h"
#include "app/orders/order_stamp.h"
#include "app/orders/remembered_pin.h"
#include "app/orders/ui/d_order_form.h"
#include "app/session/desktop_session_controller.h"
#include "app/session/keychain_credential_store.h"
#include "app/session/session_context.h"
#include "app/session/session_store.h"
#include "app/session/ui/desktop_sign_in_page.h"
#include "app/session/ui/sign_in_widgets.h"
#include "app/terminal/ui/app_main.h"
#include "app/terminal/ui/root_view.h"
#include "app/watch/reference_data.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "engine/api/clock.h"
#include "integration_live/live_window.h"
#include "support/fake_app_host.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>
#include <cstdio>

using namespace app;

namespace {

constexpr auto kUser = "cust01";
constexpr auto kPassword = "Velmora#2026";
constexpr auto kPin = "1234";
constexpr int kWaitMs = 15000;

QFile* g_qtLog = nullptr; // every Qt message of the run, as a log file on disk would hold it

void writeMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (g_qtLog)
        g_qtLog->write(text.toUtf8() + '\n');
}

// One secret and the pattern that finds it in a text. The PIN is four digits, so only a run of
// exactly those digits counts (a price of 1234.5 is not a PIN).
struct Secret {
    QString name;
    QRegularExpression pattern;
};

Secret exact(const QString& name, const QString& value) {
    return {name, QRegularExpression(QRegularExpression::escape(value))};
}

// Every place the scan covers that holds the secret, as "file: line".
QStringList findings(const QStringList& files, const QList<Secret>& secrets) {
    QStringList out;
    for (const QString& path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            out << path + QStringLiteral(": unreadable");
            continue;
        }
        const QString text = QString::fromUtf8(f.readAll());
        for (const Secret& s : secrets) {
            const QRegularExpressionMatch m = s.pattern.match(text);
            if (m.hasMatch())
                out << QStringLiteral("%1 in %2: …%3…")
                           .arg(s.name, path, text.mid(qMax(0, m.capturedStart() - 60), 140));
        }
    }
    return out;
}

QStringList filesUnder(const QString& folder) {
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    return out;
}

} // namespace

class TestSecretScan : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void fullSessionLeavesNoSecretInAnyFile();

private:
    bool signIn(testing::FakeAppHost& host, terminal::ui::RootView* root);
    void placeOrders(QWidget* window, core::AppInstance& instance);
    void withdraw(core::AppInstance& instance);

    QTemporaryDir m_dir;
    std::unique_ptr<sandboxtest::SandboxProcess> m_sandbox;
    QString m_localAppData;
    QString m_qtLogPath;
    QFile m_qtLog;
    QStringList m_hashes;
};

void TestSecretScan::initTestCase() {
    QVERIFY(m_dir.isValid());
    QString error;
    const QString config = livetest::startSandbox(
        m_dir, m_sandbox, QStringList{"--market-open", "--speed", "0.001", "--seed", "7"}, &error);
    QVERIFY2(!config.isEmpty(), qPrintable(error));
    qputenv("VELMORA_CONFIG", config.toUtf8());
    m_localAppData = m_dir.filePath(QStringLiteral("local"));
    QVERIFY(QDir().mkpath(m_localAppData));
    m_qtLogPath = m_dir.filePath(QStringLiteral("qt-messages.log"));
    m_qtLog.setFileName(m_qtLogPath);
    QVERIFY(m_qtLog.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    g_qtLog = &m_qtLog;
    qInstallMessageHandler(writeMessage);
}

void TestSecretScan::cleanupTestCase() {
    qInstallMessageHandler(nullptr);
    g_qtLog = nullptr;
    m_sandbox.reset();
}

bool TestSecretScan::signIn(testing::FakeAppHost& host, terminal::ui::RootView* root) {
    auto* page = root->findChild<session::ui::DesktopSignInPage*>();
    if (!page)
        return false;
    if (!page->rememberBox()->isChecked())
        page->rememberBox()->click();
    QTest::keyClicks(page->userIdField()->input(), QLatin1String(kUser));
    QTest::keyClicks(page->passwordField()->input(), QLatin1String(kPassword));
    QTest::keyClick(page->passwordField()->input(), Qt::Key_Return);
    if (!QTest::qWaitFor([&] { return root->currentRoute() == u"/DBase"; }, kWaitMs))
        return false;
    host.runFrameCallbacks(); // the first frame runs the home start: tables, then the sockets
    auto& live =
        connections::liveConnectionsOf(*qobject_cast<core::AppInstance*>(host.application()));
    return QTest::qWaitFor(
        [&] {
            auto& m = live.manager();
            return m.stateOf(connections::ServerKind::Message) ==
                       connections::SocketState::Connected &&
                   m.stateOf(connections::ServerKind::Feed) == connections::SocketState::Connected;
        },
        kWaitMs);
}

void TestSecretScan::placeOrders(QWidget* window, core::AppInstance& instance) {
    auto ws = instance.registry().find<workspace::DesktopWorkspaceController>();
    // The order ticket.
    QTRY_VERIFY_WITH_TIMEOUT(ws->panel(QStringLiteral("13")), kWaitMs);
    if (!ws->isPanelVisible(QStringLiteral("13")))
        ws->togglePanel(QStringLiteral("13"));
    QTRY_VERIFY_WITH_TIMEOUT(window->findChild<orders::ui::DOrderForm*>(), kWaitMs);
    orders::DOrderController& c = window->findChild<orders::ui::DOrderForm*>()->controller();
    auto tables = watch::currentReferenceData(instance.registry());
    QVERIFY(tables);
    QTRY_VERIFY_WITH_TIMEOUT(!tables->capLock().rates().data.isEmpty(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(c.accountCodesLoaded(), kWaitMs);

    // Two buys at the lower lock that rest in the book; the first remembers the PIN, the second
    // is sent with the remembered one.
    for (int i = 0; i < 2; ++i) {
        c.applyOrderTicketSide(QStringLiteral("BUY"));
        c.setMarket(QStringLiteral("REG"));
        c.setAccountText(QStringLiteral("C10001"));
        c.setScripText(QStringLiteral("OGDC"));
        c.onOrderTicketSymbolChanged();
        c.setVolumeText(QStringLiteral("10"));
        c.setOrderType(QStringLiteral("LMT"));
        const QString lower =
            tables->capLock().findSymbolInfoByMarket(QStringLiteral("REG"), "OGDC").lval;
        QVERIFY(lower.toDouble() > 0);
        c.setPriceText(QString::number(lower.toDouble(), 'f', 2));
        if (i == 0) {
            c.setPinText(QLatin1String(kPin));
            c.setRememberPin(true);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(c.pinText(), QLatin1String(kPin), kWaitMs);
        }
        // The hash of every millisecond the send can fall in.
        const QTime before = instance.clock().now().time();
        c.sendDOrder();
        const QTime after = instance.clock().now().time();
        for (QTime t = before; t <= after; t = t.addMSecs(1))
            m_hashes << orders::orderHashFor(t);
        QVERIFY2(c.errorText().isEmpty(), qPrintable(c.errorText()));
        QTRY_VERIFY_WITH_TIMEOUT(!c.sending(), kWaitMs);
        QCOMPARE(c.noticeText(), QString()); // answered by the exchange
    }
}

// A static account list: the withdrawal window's gate reads the signed-in user's accounts.
class FixedAccounts final : public accounts::AccountCodeSource {
public:
    accounts::AccountCodeList accountCodes() const override {
        return {true, {QStringLiteral("C10001"), QStringLiteral("C10002")}, {}};
    }
};

void TestSecretScan::withdraw(core::AppInstance& instance) {
    FixedAccounts accounts;
    const core::AppConfig& config = instance.config();
    cash_reports::WithdrawalPaths paths{
        config.privatePath(QStringLiteral("/account/balance/available-cash")),
        config.privatePath(QStringLiteral("/account/balance/pending-withdrawal-request")),
        config.privatePath(QStringLiteral("/account/balance/pay-request")),
        config.privatePath(QStringLiteral("/account/balance/cancel-pay-request"))};
    QStringList toasts;
    cash_reports::CashWithdrawalDeps deps{
        std::make_shared<cash_reports::WithdrawalServiceImpl>(
            core::SharedHttpClientHolder{&instance.http()}, instance.log()),
        &accounts,
        instance.log(),
        paths,
        [&toasts](const QString& t) { toasts << t; },
        [&instance](const QString& path) {
            instance.http().copyCookiesToPath(instance.config().publicPath(QStringLiteral("/auth")),
                                              path);
        },
        false,
        {}};
    cash_reports::DCashWithdrawal w(deps);
    w.onStart();
    w.setAccount(QStringLiteral("C10001"));
    w.setPin(QLatin1String(kPin));
    QCoro::waitFor(w.loadAvailableCashDesktop());
    QVERIFY2(!w.availableText().isEmpty(), qPrintable(toasts.join(", ")));
    w.setAmount(QStringLiteral("100"));
    QCoro::waitFor(w.requestWithdrawalDesktop());
    QCOMPARE(w.requestCounter(), 1);
    QVERIFY2(toasts.isEmpty(), qPrintable(toasts.join(", ")));
    w.onClose();
}

void TestSecretScan::fullSessionLeavesNoSecretInAnyFile() {
    engine::SystemClock clock;
    testing::FakeAppHost host;
    core::AppInstance* instance = terminal::ui::startApplication(&host, clock, m_localAppData);
    QVERIFY(instance);
    auto* root = host.view()->findChild<terminal::ui::RootView*>();
    QVERIFY(root);
    host.view()->resize(1600, 900);
    host.view()->show();
    QVERIFY(signIn(host, root));

    // The socket token of this session, as the window sent it in "authStatus".
    const QString token = connections::liveConnectionsOf(*instance).manager().token();
    QVERIFY(token.size() >= 8);

    placeOrders(host.view()->window(), *instance);
    withdraw(*instance);
    // Both secrets really went to the keyring, so the scan also covers what remembering leaves.
    session::KeychainCredentialStore keyring;
    QCOMPARE(QCoro::waitFor(keyring.read(QLatin1String(session::keys::userPass))),
             std::optional<QString>(QLatin1String(kPassword)));
    QCOMPARE(QCoro::waitFor(keyring.read(orders::RememberedPin::entryName("CUST01"))),
             std::optional<QString>(QLatin1String(kPin)));

    QStringList socketLog;
    for (const auto& e : connections::liveConnectionsOf(*instance).manager().log().entries())
        socketLog << e.text;
    QVERIFY(!socketLog.isEmpty());
    session::desktopSessionFor(instance->registry())->logoutDesktop();
    QTRY_COMPARE_WITH_TIMEOUT(root->currentRoute(), QStringLiteral("/DLogin"), kWaitMs);
    QTest::qWait(200); // late log lines of the sign-out

    QFile socketLogFile(m_dir.filePath(QStringLiteral("socket.log")));
    QVERIFY(socketLogFile.open(QIODevice::WriteOnly));
    socketLogFile.write(socketLog.join(QLatin1Char('\n')).toUtf8());
    socketLogFile.close();

    QList<Secret> secrets{
        exact(QStringLiteral("password"), QLatin1String(kPassword)),
        {QStringLiteral("PIN"),
         QRegularExpression(QStringLiteral("(?<![0-9.])%1(?![0-9]|\\.[0-9])").arg(kPin))},
        exact(QStringLiteral("socket token"), token)};
    for (const QString& h : std::as_const(m_hashes))
        secrets << exact(QStringLiteral("order hash"), h);

    QStringList files = filesUnder(m_localAppData);
    QVERIFY2(files.contains(QDir(m_localAppData).filePath("Velmora/preferences.json")),
             qPrintable(files.join(", ")));
    files << m_qtLogPath << socketLogFile.fileName() << m_sandbox->logFile();
    // The scan sees what it looks for: the request log holds the orders, masked.
    QFile requests(m_sandbox->logFile());
    QVERIFY(requests.open(QIODevice::ReadOnly));
    QCOMPARE(requests.readAll().count("\"a\\\":\\\"order\\\""), 2);
    const QStringList found = findings(files, secrets);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    // Not through Qt: its messages go to the scanned log.
    std::fprintf(stderr, "secret scan: %d files, %d secrets (%d order hashes), nothing found\n",
                 int(files.size()), int(secrets.size()), int(m_hashes.size()));

    // The scan finds each kind where it is planted, the PIN among other digits too.
    QFile planted(m_dir.filePath(QStringLiteral("planted.txt")));
    QVERIFY(planted.open(QIODevice::WriteOnly));
    planted.write(QStringLiteral("price 1234.5 id 51234 pin=%1 \"%2\" %3 %4")
                      .arg(QLatin1String(kPin), QLatin1String(kPassword), token, m_hashes.first())
                      .toUtf8());
    planted.close();
    QCOMPARE(findings({planted.fileName()}, secrets).size(), 4);
}

QTEST_MAIN(TestSecretScan)
#include "test_secret_scan.moc"
