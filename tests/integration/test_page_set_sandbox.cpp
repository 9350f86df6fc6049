// The page set as a user meets it: the window opened on "/Login", typing and Enter, the binding,
// verification, forgotten-password and concurrent-session pages, and the signed-in frame with its
// tabs, side menu and sockets, against a sandbox started on a free port.

#include "app/cash_reports/cash_withdrawal_controller.h"
#include "app/cash_reports/ui/cash_withdrawal_page.h"
#include "app/connections/page_set_connections.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/app_root.h"
#include "app/session/client_list_service.h"
#include "app/session/pages/ui/device_pages.h"
#include "app/session/pages/ui/forget_password_page.h"
#include "app/session/pages/ui/login_top_section.h"
#include "app/session/pages/ui/navigation_bar.h"
#include "app/session/pages/ui/sign_in_page.h"
#include "app/session/pages/ui/verify_email_pages.h"
#include "app/session/session_context.h"
#include "app/session/ui/sign_in_widgets.h"
#include "app/session/verify_email_controller.h"
#include "app/terminal/pages/page_set_home.h"
#include "app/terminal/pages/page_set_watch_controller.h"
#include "app/terminal/pages/ui/account_page.h"
#include "app/terminal/pages/ui/base_page.h"
#include "app/terminal/pages/ui/base_page_header.h"
#include "app/terminal/pages/ui/side_menu.h"
#include "app/terminal/pages/ui/watch_list_page.h"
#include "app/terminal/ui/root_view.h"
#include "app/ui_kit/ui/controls/account_number_row.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/watch/reference_data.h"
#include "engine/api/clock.h"
#include "integration/recording_notifier.h"
#include "integration_live/live_window.h"
#include "sandbox/sandbox_harness.h"
#include "support/accessible_names.h"
#include "support/fake_app_host.h"

#include "app/ui_kit/ui/common/theme_colors.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>

#include <QTest>
#include <QToolButton>

using namespace app::session;

namespace {

constexpr auto kPassword = "Velmora#2026";
constexpr int kNetworkWaitMs = 10000;
// The sandbox sends a heartbeat every 15 s on each socket.
constexpr int kHeartbeatWaitMs = 25000;

using integrationtest::RecordingNotifier;

// One window started as `velmora --page-set` starts it, over the real pages.
struct PageSetWindow {
    engine::FakeClock clock;
    testing::FakeAppHost host;
    app::core::AppInstance instance{&host, clock};
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    app::core::ui::RootView* root = nullptr;

    PageSetWindow(const QString& prefsFile, const QString& configFile) {
        instance.openPreferenceStore(prefsFile);
        instance.loadConfig(configFile);
        installSessionContext(instance, notifier);
        root = new app::core::ui::RootView(instance, host.view());
        root->start(QStringLiteral("/Login"), std::nullopt);
        host.view()->resize(480, 900);
        host.view()->show();
        // Typing goes to the focused field: the window must be the active one.
        host.view()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.view()));
    }
    QString route() const { return root->currentRoute(); }
    template <class P> P* page() const { return root->findChild<P*>(); }

    // Every control of the window has a name a screen reader can speak.
    void verifyAllNamed() const {
        const QStringList unnamed = testing::unnamedControls(host.view()->window());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    }

    // Types the id and the password into the sign-in page, with Enter after each.
    void signIn(const QString& userId) {
        auto* page = this->page<ui::SignInPage>();
        QVERIFY(page);
        QLineEdit* id = page->userIdField()->input();
        id->setFocus();
        QTest::keyClicks(id, userId);
        QTest::keyClick(id, Qt::Key_Return);
        QLineEdit* password = page->passwordField()->input();
        QCOMPARE(QApplication::focusWidget(), password);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QTest::keyClicks(password, QLatin1String(kPassword));
        QTest::keyClick(password, Qt::Key_Return);
    }
};

} // namespace

class TestPageSetSandbox : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<sandboxtest::SandboxProcess> m_sandbox;
    QString m_config;
    int m_windows = 0;

    std::unique_ptr<PageSetWindow> newWindow() {
        return std::make_unique<PageSetWindow>(
            m_dir.filePath(QStringLiteral("prefs-%1.json").arg(++m_windows)), m_config);
    }

    QList<QJsonObject> sandboxLog() const {
        QList<QJsonObject> out;
        QFile f(m_sandbox->logFile());
        if (!f.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            if (!o.isEmpty())
                out << o;
        }
        return out;
    }
    // The frames the terminal sent on one server, in order.
    QStringList framesOn(const QString& channelPart) const {
        QStringList frames;
        for (const QJsonObject& o : sandboxLog()) {
            if (o.value("event").toString() == u"frame" &&
                o.value("channel").toString().contains(channelPart, Qt::CaseInsensitive))
                frames << o.value("frame").toString();
        }
        return frames;
    }
    static QList<QJsonObject> jsonFrames(const QStringList& frames) {
        QList<QJsonObject> out;
        for (const QString& f : frames)
            out << QJsonDocument::fromJson(f.toUtf8()).object();
        return out;
    }
    int requestsTo(const QString& pathEnd) const {
        int n = 0;
        for (const QJsonObject& o : sandboxLog())
            n += o.value("path").toString().endsWith(pathEnd);
        return n;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QString error;
        m_config =
            livetest::startSandbox(m_dir, m_sandbox, QStringList{"--speed", "0.001"}, &error);
        QVERIFY2(!m_config.isEmpty(), qPrintable(error));
    }
    void cleanupTestCase() { m_sandbox->stop(); }

    // The customer signs in with the keyboard and lands on the frame: the header names the user,
    // the feed answers the server's heartbeats, each tab change stops the old rows before the
    // new tab asks for its own, and the side menu's Logout ends the session.
    void customerSignsInAndUsesTheFrame() {
        auto w = newWindow();
        QCOMPARE(w->route(), QStringLiteral("/Login"));
        // The market summary above the form: the index figures and the day's leaders.
        auto* top = w->page<ui::SignInPage>()->topSection();
        QTRY_COMPARE_WITH_TIMEOUT(top->indexLines().size(), 3, kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!top->leaderLines().isEmpty(), kNetworkWaitMs);
        QStringList unnamed = testing::unnamedControls(w->host.view()->window());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
        w->signIn(QStringLiteral("cust01"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        auto* base = w->page<app::terminal::ui::BasePage>();
        QVERIFY(base);
        auto home = w->instance.registry().find<app::terminal::PageSetHome>();
        QTRY_VERIFY_WITH_TIMEOUT(home->connections().links().feedLink(), kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(home->connections().links().messageLink(), kNetworkWaitMs);
        QCOMPARE(home->record().username.toUpper(), QStringLiteral("CUST01"));
        QVERIFY(base->header()->connectionTipLines().join(' ').contains("Server connected"));
        // The bottom tabs not selected read on the bar: their text stands off its surface.
        {
            const QColor ink =
                base->navigationBar()->tabButton(2)->palette().color(QPalette::ButtonText);
            const QColor surface = app::ui_kit::ui::ThemeColors::of(base->navigationBar()).surface;
            const QColor shown = QColor::fromRgbF(
                ink.redF() * ink.alphaF() + surface.redF() * (1 - ink.alphaF()),
                ink.greenF() * ink.alphaF() + surface.greenF() * (1 - ink.alphaF()),
                ink.blueF() * ink.alphaF() + surface.blueF() * (1 - ink.alphaF()));
            QVERIFY2(std::abs(shown.lightness() - surface.lightness()) > 60,
                     qPrintable(ink.name(QColor::HexArgb) + " on " + surface.name()));
        }
        QTRY_COMPARE_WITH_TIMEOUT(home->clientList().lastReply().codes,
                                  (QStringList{"C10001", "C10002"}), kNetworkWaitMs);

        // Watchlist: both unsubscriptions first, then a Shariah tab asks for its index rows.
        const int before = framesOn("feed").size();
        base->navigationBar()->tabButton(1)->click();
        QCOMPARE(base->body()->currentIndex(), 1);
        base->watchTabs()->setCurrentIndex(1);
        QTRY_VERIFY_WITH_TIMEOUT(framesOn("feed").size() >= before + 4, kNetworkWaitMs);
        // The sandbox's log writes each frame's JSON anew; the exact texts are the unit tests'.
        const QList<QJsonObject> sent = jsonFrames(framesOn("feed").mid(before));
        QCOMPARE(sent.at(0), (QJsonObject{{"a", "unSubMf2"}, {"m", "d"}, {"d", QJsonArray{}}}));
        QCOMPARE(sent.at(1), (QJsonObject{{"a", "unSubMf"}, {"m", "d"}, {"d", QJsonArray{}}}));
        const QJsonObject shariah{{"a", "feedByType"},
                                  {"m", "g"},
                                  {"d", QJsonObject{{"type", "index"},
                                                    {"feed", "mf2"},
                                                    {"val", "KMIALLSHR"},
                                                    {"id", "customId"}}}};
        QVERIFY(sent.mid(2).contains(shariah));
        // Tapping the shown tab again sends nothing more.
        const int afterWatch = framesOn("feed").size();
        base->navigationBar()->tabButton(1)->click();
        QTest::qWait(300);
        QCOMPARE(framesOn("feed").size(), afterWatch);
        // Account: two accounts and no default, so nothing loads until one is typed; Enter gets
        // its summary.
        base->navigationBar()->tabButton(2)->click();
        QCOMPARE(base->body()->currentIndex(), 2);
        auto* account = base->accountPage();
        QLineEdit* field = account->accountRow()->accountField();
        QVERIFY(field->text().isEmpty());
        QCOMPARE(requestsTo("/client/position"), 0);
        QTest::keyClicks(field, QStringLiteral("C10001"));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!account->shownText("clientName").isEmpty(), kNetworkWaitMs);
        QCOMPARE(requestsTo("/client/position"), 1);

        // The server's heartbeats are answered on the server that sent them.
        const QJsonObject heartbeat{{"a", "hb"}, {"m", "c"}};
        QTRY_VERIFY_WITH_TIMEOUT(jsonFrames(framesOn("feed")).contains(heartbeat),
                                 kHeartbeatWaitMs);

        // Level L3 opens every module: all 19 entries.
        base->exploreButton()->click();
        auto* menu = base->sideMenu();
        QVERIFY(menu);
        QCOMPARE(menu->entryTitles().size(), 19);
        unnamed = testing::unnamedControls(w->host.view()->window());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
        menu->list()->setCurrentRow(menu->entryTitles().indexOf("Logout"));
        QTest::keyClick(menu->list(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Login"), kNetworkWaitMs);
        QVERIFY(w->notifier->dialogs.contains("Logout|Are you sure you want to logout?"));
        QTRY_COMPARE_WITH_TIMEOUT(requestsTo("/auth/logout"), 1, kNetworkWaitMs);
        QVERIFY(!home->connections().isSignedIn());

        // The next user of the same window starts from nothing: a new home, menu and header.
        QTRY_VERIFY(w->page<ui::SignInPage>());
        w->signIn(QStringLiteral("userla"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        auto next = w->instance.registry().find<app::terminal::PageSetHome>();
        QVERIFY(next != home);
        QCOMPARE(next->record().username.toUpper(), QStringLiteral("USERLA"));
        QCOMPARE(next->base().sideMenu().size(), 17);
        QCOMPARE(next->base().selectedTab(), 0);
        QVERIFY(next->connections().isSignedIn());
    }

    // The Watchlist tab over the sandbox: the user's favourite rows take live quotes, a symbol
    // picked in "Search Symbol" joins the shown group, and it is still there after signing in
    // again.
    void watchListAddsASymbolThatStays() {
        auto w = newWindow();
        w->signIn(QStringLiteral("cust01"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        auto* base = w->page<app::terminal::ui::BasePage>();
        auto home = w->instance.registry().find<app::terminal::PageSetHome>();
        app::terminal::PageSetWatchController& watch = home->watchList();
        base->navigationBar()->tabButton(1)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!watch.groups().isEmpty(), kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(home->referenceData()->master().isLoaded(), kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!watch.favouriteRows().isEmpty(), kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!watch.favouriteRows().first().lastTradePrice.isEmpty(),
                                 kNetworkWaitMs);
        auto* page = base->watchPage();
        QTRY_COMPARE_WITH_TIMEOUT(page->favouriteList()->count(), int(watch.favouriteRows().size()),
                                  kNetworkWaitMs);
        w->verifyAllNamed();

        // A symbol of the master list that the group does not hold yet.
        const QStringList before = watch.groups().at(watch.selectedGroup()).keys;
        QString market, code;
        for (const auto& s : home->referenceData()->master().symbolList().symbols) {
            if (!before.contains(s.market + u'_' + s.symbolCode) && !s.symbolCode.contains('-')) {
                market = s.market;
                code = s.symbolCode;
                break;
            }
        }
        QVERIFY(!code.isEmpty());
        const int puts = requestsTo("/user/preference");
        QLineEdit* search = page->symbolSearchField();
        search->setFocus();
        QTRY_VERIFY(page->symbolSearchPanel()->isVisible());
        QTest::keyClicks(search, code.toLower());
        QVERIFY(page->symbolSearchPanel()->count() > 0);
        // The exact code ranks among the code matches; choose it.
        int at = -1;
        for (int i = 0; i < page->symbolSearchPanel()->count(); ++i)
            if (page->symbolSearchPanel()->item(i)->text().startsWith(code + "\t\t(" + market))
                at = i;
        QVERIFY(at >= 0);
        page->symbolSearchPanel()->setCurrentRow(at);
        QTest::keyClick(search, Qt::Key_Return);
        QVERIFY(search->text().isEmpty());
        const QString key = market + u'_' + code;
        QVERIFY(watch.groups().at(watch.selectedGroup()).keys.contains(key));
        QVERIFY(w->notifier->toasts.contains(market + u' ' + code + " Added Successfully"));
        QTRY_VERIFY_WITH_TIMEOUT(requestsTo("/user/preference") > puts, kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!watch.isSaving(), kNetworkWaitMs);

        // Signing in again reads the groups from the server.
        base->exploreButton()->click();
        auto* menu = base->sideMenu();
        menu->list()->setCurrentRow(menu->entryTitles().indexOf("Logout"));
        QTest::keyClick(menu->list(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Login"), kNetworkWaitMs);
        QTRY_VERIFY(w->page<ui::SignInPage>());
        w->signIn(QStringLiteral("cust01"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        auto next = w->instance.registry().find<app::terminal::PageSetHome>();
        QVERIFY(next != home);
        QTRY_VERIFY_WITH_TIMEOUT(!next->watchList().groups().isEmpty(), kNetworkWaitMs);
        QVERIFY(
            next->watchList().groups().at(next->watchList().selectedGroup()).keys.contains(key));
    }

    // The side menu's "Cash Withdrawal" opens the route's own page over its controller: an
    // inquiry with the account and PIN shows the account's available cash from the server, and
    // leaving the page ends the controller.
    void withdrawalPageFromTheSideMenu() {
        auto w = newWindow();
        w->signIn(QStringLiteral("cust01"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        auto* base = w->page<app::terminal::ui::BasePage>();
        auto home = w->instance.registry().find<app::terminal::PageSetHome>();
        QTRY_VERIFY_WITH_TIMEOUT(home->clientList().lastReply().codes.contains("C10001"),
                                 kNetworkWaitMs);
        base->exploreButton()->click();
        auto* menu = base->sideMenu();
        menu->list()->setCurrentRow(menu->entryTitles().indexOf("Cash Withdrawal"));
        QTest::keyClick(menu->list(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/CashWithDrawal"), kNetworkWaitMs);
        QTRY_VERIFY(w->page<app::cash_reports::ui::CashWithdrawalPage>());
        auto* page = w->page<app::cash_reports::ui::CashWithdrawalPage>();
        auto controller =
            w->instance.registry().tryFind<app::cash_reports::CashWithdrawalController>();
        QVERIFY(controller);
        w->verifyAllNamed();
        // Nothing is asked for before the inquiry.
        QCOMPARE(requestsTo("/account/balance/available-cash"), 0);
        auto* account = page->findChild<QLineEdit*>("accountField");
        auto* pin = page->findChild<QLineEdit*>("pinField");
        account->clear();
        QTest::keyClicks(account, QStringLiteral("C10001"));
        pin->clear();
        QTest::keyClicks(pin, QStringLiteral("1234"));
        QCOMPARE(pin->echoMode(), QLineEdit::Password);
        page->findChild<QPushButton*>("inquiryButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(requestsTo("/account/balance/available-cash"), 1, kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!page->findChild<QLineEdit*>("availableField")->text().isEmpty(),
                                 kNetworkWaitMs);
        QCOMPARE(page->findChild<QLineEdit*>("availableField")->text(),
                 controller->availableText());
        QVERIFY(!controller->availableCash().ibans.isEmpty());

        // Back to the frame: the route's controller goes with it.
        std::weak_ptr<app::cash_reports::CashWithdrawalController> gone = controller;
        controller.reset();
        QToolButton* back = nullptr;
        for (auto* b : page->findChildren<QToolButton*>())
            if (b->accessibleName() == u"Back")
                back = b;
        QVERIFY(back);
        back->click();
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        QTRY_VERIFY(gone.expired());
    }

    // A level that closes the screener and the research portal leaves them out of the menu.
    void levelClosesMenuEntries() {
        auto w = newWindow();
        w->signIn(QStringLiteral("userla"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        auto* base = w->page<app::terminal::ui::BasePage>();
        base->exploreButton()->click();
        const QStringList titles = base->sideMenu()->entryTitles();
        QCOMPARE(titles.size(), 17);
        QVERIFY(titles.contains("Analytics"));
        QVERIFY(!titles.contains("Screener"));
        QVERIFY(!titles.contains("Research Portal"));
    }

    // A device with nothing bound yet: the binding question, the e-mail, the next poll finds the
    // device bound, and Continue leads home.
    void newDeviceBindsByEmail() {
        auto w = newWindow();
        w->signIn(QStringLiteral("newdev01"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/VerifyEmail"), kNetworkWaitMs);
        QVERIFY(w->notifier->dialogs.contains("Device Binding|Do you want to bind?"));
        QVERIFY(w->page<ui::EmailSentPage>());
        w->verifyAllNamed();
        auto verify = w->instance.registry().find<VerifyEmailController>();
        QTRY_VERIFY_WITH_TIMEOUT(verify->polling(), kNetworkWaitMs);
        QVERIFY(!w->page<ui::EmailSentPage>()->resendLink()->isEnabled());
        w->clock.advance(VerifyEmailController::kPollMs);
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/VerifiedEmail"), kNetworkWaitMs);
        w->verifyAllNamed();
        w->page<ui::DeviceBoundPage>()->continueButton()->click();
        QCOMPARE(w->route(), QStringLiteral("/Base"));
    }

    // Another device is bound: the binding page lists it; removing it allows Continue to the
    // e-mail step.
    void boundElsewhereRemovesTheOtherDevice() {
        auto w = newWindow();
        w->signIn(QStringLiteral("bound01"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/DeviceBinding"), kNetworkWaitMs);
        auto* page = w->page<ui::BoundDevicesPage>();
        QVERIFY(page);
        w->verifyAllNamed();
        // Nothing removed yet: Continue only reminds.
        page->continueButton()->click();
        QCOMPARE(w->route(), QStringLiteral("/DeviceBinding"));
        QVERIFY(w->notifier->toasts.contains("Please remove your binded device & continue"));
        QCOMPARE(page->rows().size(), 1);
        page->rows().first()->actionButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(page->rows().size(), 0, kNetworkWaitMs);
        QVERIFY(w->notifier->dialogs.contains("Unbind Device|Do you want to unbind this device"));
        page->continueButton()->click();
        QCOMPARE(w->route(), QStringLiteral("/VerifyEmail"));
    }

    // Only one session is allowed and another device holds it: signing that one out continues.
    void concurrentSessionIsEnded() {
        auto w = newWindow();
        w->signIn(QStringLiteral("multi01"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/DeviceConcurrent"), kNetworkWaitMs);
        auto* page = w->page<ui::ConcurrentDevicesPage>();
        QVERIFY(page);
        w->verifyAllNamed();
        QCOMPARE(page->rows().size(), 1);
        page->rows().first()->actionButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(page->rows().size(), 0, kNetworkWaitMs);
        page->continueButton()->click();
        QCOMPARE(w->route(), QStringLiteral("/Base"));
    }

    // The link opens the page; a malformed address sends nothing; a good one is posted as typed.
    void forgottenPasswordIsRequested() {
        auto w = newWindow();
        auto* signIn = w->page<ui::SignInPage>();
        QTest::mouseClick(signIn->forgotPasswordLink(), Qt::LeftButton);
        QTRY_COMPARE(w->route(), QStringLiteral("/ForgetPassword"));
        auto* page = w->page<ui::ForgetPasswordPage>();
        QVERIFY(page);
        w->verifyAllNamed();
        QTest::keyClicks(page->userIdField()->input(), QStringLiteral("cust01"));
        QTest::keyClicks(page->emailField()->input(), QStringLiteral("ayesha@example.c"));
        QCOMPARE(page->emailField()->errorText(), QStringLiteral("Invalid email address."));
        page->sendButton()->click();
        QTest::qWait(200);
        QCOMPARE(requestsTo("/auth/forgot-password"), 0);
        QTest::keyClicks(page->emailField()->input(), QStringLiteral("om"));
        QVERIFY(page->emailField()->errorText().isEmpty());
        const int toasts = w->notifier->toasts.size();
        page->sendButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(requestsTo("/auth/forgot-password"), 1, kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(w->notifier->toasts.size() > toasts, kNetworkWaitMs);
        // The inputs are cleared after the request.
        QVERIFY(page->userIdField()->input()->text().isEmpty());
        page->backButton()->click();
        QCOMPARE(w->route(), QStringLiteral("/Login"));
    }
};

QTEST_MAIN(TestPageSetSandbox)
#include "test_page_set_sandbox.moc"
