// The page set as a user meets it: the window opened on "/Login", typing and Enter, the binding,
// verification, forgotten-password and concurrent-session pages, and the signed-in frame with its
// tabs, side menu and sockets, against a sandbox started on a free port.

#include "app/accounts/brokerage_info_pages.h"
#include "app/accounts/ui/account_insights_panel.h"
#include "app/accounts/ui/brokerage_info_pages.h"
#include "app/accounts/ui/cgt_section.h"
#include "app/accounts/ui/insights_chart_view.h"
#include "app/cash_reports/cash_details_controller.h"
#include "app/cash_reports/cash_withdrawal_controller.h"
#include "app/cash_reports/fund_deposit.h"
#include "app/cash_reports/ui/cash_details_page.h"
#include "app/cash_reports/ui/cash_withdrawal_page.h"
#include "app/cash_reports/ui/fund_deposit_view.h"
#include "app/cash_reports/ui/reports_page.h"
#include "app/connections/page_set_connections.h"
#include "app/connections/socket_log.h"
#include "app/connections/socket_log_model.h"
#include "app/connections/socket_messages.h"
#include "app/connections/ui/socket_log_page.h"
#include "app/core/app_instance.h"
#include "app/core/net/app_cookie_store.h"
#include "app/core/net/shared_http_client.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/app_root.h"
#include "app/core/root/mobile_home.h"
#include "app/core/root/navigator.h"
#include "app/core/theme/theme_controller.h"
#include "app/market/top_movers.h"
#include "app/order_status/app_notification_controller.h"
#include "app/order_status/ui/app_notification_page.h"
#include "app/orders/order_details_controller.h"
#include "app/page_set/page_set_home.h"
#include "app/page_set/page_set_probe.h"
#include "app/page_set/page_set_watch_controller.h"
#include "app/page_set/ui/account_insights_page.h"
#include "app/page_set/ui/account_page.h"
#include "app/page_set/ui/base_page.h"
#include "app/page_set/ui/base_page_header.h"
#include "app/page_set/ui/change_credential_page.h"
#include "app/page_set/ui/home_tab.h"
#include "app/page_set/ui/liquidate_order_dialog.h"
#include "app/page_set/ui/navigation_bar.h"
#include "app/page_set/ui/profile_page.h"
#include "app/page_set/ui/side_menu.h"
#include "app/page_set/ui/watch_list_page.h"
#include "app/portfolio/portfolio_page_controller.h"
#include "app/portfolio/ui/portfolio_page.h"
#include "app/research/symbol_page_data_controller.h"
#include "app/research/ui/symbol_page.h"
#include "app/services/use_cases.h"
#include "app/session/app_version.h"
#include "app/session/client_list_service.h"
#include "app/session/pages/ui/device_pages.h"
#include "app/session/pages/ui/forget_password_page.h"
#include "app/session/pages/ui/login_top_section.h"
#include "app/session/pages/ui/sign_in_page.h"
#include "app/session/pages/ui/verify_email_pages.h"
#include "app/session/session_context.h"
#include "app/session/ui/sign_in_widgets.h"
#include "app/session/ui/update_app_dialog.h"
#include "app/session/ui/window_notifier.h"
#include "app/session/verify_email_controller.h"
#include "app/terminal/ui/root_view.h"
#include "app/ui_kit/ui/common/success_dialog.h"
#include "app/ui_kit/ui/controls/account_number_row.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/controls/appearance_elements.h"
#include "app/ui_kit/ui/controls/index_cards.h"
#include "app/ui_kit/ui/controls/list_helpers.h"
#include "app/ui_kit/ui/controls/pick_fields.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"
#include "app/ui_kit/ui/desktop/credential_form.h"
#include "app/ui_kit/ui/feedback/toast_host.h"
#include "app/watch/cap_lock.h"
#include "app/watch/live_watch_adapters.h"
#include "app/watch/reference_data.h"
#include "engine/api/clock.h"
#include "integration/no_keyring.h"
#include "integration/page_set_window.h"
#include "integration/recording_notifier.h"
#include "integration/web_engine_main.h"
#include "integration_live/live_window.h"
#include "sandbox/sandbox_harness.h"
#include "session/session_fakes.h"
#include "support/accessible_names.h"
#include "support/fake_app_host.h"

#include "app/ui_kit/ui/common/theme_colors.h"
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTcpServer>
#include <QTemporaryDir>

#include <QTest>
#include <QToolButton>
#include <algorithm>

using namespace app::session;

namespace {

constexpr int kNetworkWaitMs = 10000;
// The sandbox sends a heartbeat every 15 s on each socket.
constexpr int kHeartbeatWaitMs = 25000;

using integrationtest::PageSetWindow;
using integrationtest::RecordingNotifier;

} // namespace

class TestPageSetSandbox : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<sandboxtest::SandboxProcess> m_sandbox;
    QString m_config;

    // The sandbox's settings with the internet probe at a port of this machine; empty on failure.
    QString configWithProbe(const QString& name, quint16 probePort) const {
        QFile file(m_config);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QJsonObject settings = QJsonDocument::fromJson(file.readAll()).object();
        settings["internetProbe"] = QStringLiteral("127.0.0.1:%1").arg(probePort);
        const QString config = m_dir.filePath(name);
        QFile out(config);
        if (!out.open(QIODevice::WriteOnly))
            return {};
        out.write(QJsonDocument(settings).toJson());
        return config;
    }
    int m_windows = 0;

    std::unique_ptr<PageSetWindow>
    newWindow(std::unique_ptr<CredentialStore> credentials = nullptr) {
        return std::make_unique<PageSetWindow>(
            m_dir.filePath(QStringLiteral("prefs-%1.json").arg(++m_windows)), m_config,
            std::move(credentials));
    }

    // Signs the user in and waits for the frame and the user's account list.
    static bool signedInWithAccounts(PageSetWindow& w, const QString& userId) {
        w.signIn(userId);
        if (!QTest::qWaitFor([&] { return w.route() == u"/Base"; }, kNetworkWaitMs))
            return false;
        auto home = w.instance.registry().find<app::page_set::PageSetHome>();
        return QTest::qWaitFor([&] { return !home->clientList().lastReply().codes.isEmpty(); },
                               kNetworkWaitMs);
    }
    QList<QJsonObject> sandboxLog() const {
        return integrationtest::sandboxLogEntries(m_sandbox->logFile());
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
        // The market open whatever the hour: the liquidation and order steps need it, and the
        // sandbox otherwise follows the exchange's hours.
        m_config = livetest::startSandbox(m_dir, m_sandbox,
                                          QStringList{"--market-open", "--speed", "0.001"}, &error);
        QVERIFY2(!m_config.isEmpty(), qPrintable(error));
    }
    void cleanupTestCase() { m_sandbox->stop(); }

    // The customer signs in with the keyboard and lands on the frame: the header names the user,
    // the feed answers the server's heartbeats, each tab change stops the old rows before the
    // new tab asks for its own, and the side menu's Logout ends the session.
    void customerSignsInAndUsesTheFrame() {
        auto w = newWindow();
        QCOMPARE(w->route(), QStringLiteral("/Login"));
        // "Powered By" shows the picture of the theme the window gave the page (it was chosen
        // before the page had its window's theme, so a dark window showed the dark-on-dark one).
        {
            auto* signInPage = w->page<ui::SignInPage>();
            const bool dark = signInPage->palette().color(QPalette::Window).lightness() < 128;
            QCOMPARE(signInPage->poweredByImagePath().endsWith(u"_dark.png"), dark);
            auto* picture = signInPage->findChild<QLabel*>("poweredBy");
            QVERIFY(picture);
            const QPixmap expected =
                QPixmap(app::session::ui::assetFile(signInPage->poweredByImagePath()))
                    .scaled(picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            QCOMPARE(picture->pixmap().toImage(), expected.toImage());
        }
        // Typing works before any click: the keys go to the Login ID as the window opens.
        QTRY_COMPARE(QApplication::focusWidget(),
                     static_cast<QWidget*>(w->page<ui::SignInPage>()->userIdField()->input()));
        // The market summary above the form: the index figures and the day's leaders.
        auto* top = w->page<ui::SignInPage>()->topSection();
        QTRY_COMPARE_WITH_TIMEOUT(top->indexLines().size(), 3, kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!top->leaderLines().isEmpty(), kNetworkWaitMs);
        QStringList unnamed = testing::unnamedControls(w->host.view()->window());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
        w->signIn(QStringLiteral("cust01"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        auto* base = w->page<app::page_set::ui::BasePage>();
        QVERIFY(base);
        auto home = w->instance.registry().find<app::page_set::PageSetHome>();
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
        const QJsonObject shariah{{"a", "feedByType"},
                                  {"m", "g"},
                                  {"d", QJsonObject{{"type", "index"},
                                                    {"feed", "mf2"},
                                                    {"val", "KMIALLSHR"},
                                                    {"id", "customId"}}}};
        // The sandbox's log writes each frame's JSON anew; the exact texts are the unit tests'.
        // The Home tab's movers request belongs to the home's start and may reach the server on
        // either side of the tab change: it is left out here.
        const auto sentSinceTheTab = [&] {
            QList<QJsonObject> sent = jsonFrames(framesOn("feed").mid(before));
            sent.removeIf(
                [](const QJsonObject& f) { return f["a"] == QLatin1String("topMovers"); });
            return sent;
        };
        QTRY_VERIFY_WITH_TIMEOUT(sentSinceTheTab().contains(shariah), kNetworkWaitMs);
        const QList<QJsonObject> sent = sentSinceTheTab();
        QCOMPARE(sent.at(0), (QJsonObject{{"a", "unSubMf2"}, {"m", "d"}, {"d", QJsonArray{}}}));
        QCOMPARE(sent.at(1), (QJsonObject{{"a", "unSubMf"}, {"m", "d"}, {"d", QJsonArray{}}}));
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

        // The explore button is the kit's round button.
        QVERIFY(qobject_cast<app::ui_kit::ui::RoundIconButton*>(base->exploreButton()));
        // Level L3 opens every module: all 19 entries.
        base->exploreButton()->click();
        auto* menu = base->sideMenu();
        QVERIFY(menu);
        QCOMPARE(menu->entryTitles().size(), 19);
        unnamed = testing::unnamedControls(w->host.view()->window());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
        QTest::keyClick(menu->tile(menu->entryTitles().indexOf("Logout")), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Login"), kNetworkWaitMs);
        QVERIFY(w->notifier->dialogs.contains("Logout|Are you sure you want to logout?"));
        QTRY_COMPARE_WITH_TIMEOUT(requestsTo("/auth/logout"), 1, kNetworkWaitMs);
        QVERIFY(!home->connections().isSignedIn());

        // The next user of the same window starts from nothing: a new home, menu and header.
        QTRY_VERIFY(w->page<ui::SignInPage>());
        w->signIn(QStringLiteral("userla"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        auto next = w->instance.registry().find<app::page_set::PageSetHome>();
        QVERIFY(next != home);
        QCOMPARE(next->record().username.toUpper(), QStringLiteral("USERLA"));
        QCOMPARE(next->base().sideMenu().size(), 17);
        QCOMPARE(next->base().selectedTab(), 0);
        QVERIFY(next->connections().isSignedIn());
    }

    // The customer changes the order PIN on the page Settings opens, and back again, then reads
    // Account Insights and My Profile of the side menu for one of the user's accounts.
    // A notice rests where it hides neither the sign-in page's version number nor the header's
    // icons (connection, search, notifications), and it arrives unasked on neither page.
    void noticesLeaveTheVersionAndHeaderIconsUncovered() {
        auto w = newWindow();
        QWidget* window = w->host.view()->window();
        auto restingCard = [window]() -> QRect {
            const auto cards = window->findChildren<app::ui_kit::ui::ToastWidget*>();
            for (auto* card : cards)
                if (card->isVisible() && card->progress() >= 1.0)
                    return card->cardGeometry();
            return {};
        };
        auto inWindow = [window](const QWidget* widget, QRect rect) {
            return rect.translated(widget->mapTo(window, QPoint(0, 0)));
        };
        // The window's own notifier over this window (the harness records the session's).
        app::session::ui::WindowNotifier notifier(w->instance.clock(), [window] { return window; });
        QCOMPARE(w->route(), QStringLiteral("/Login"));
        QLabel* version = nullptr;
        for (QLabel* l : w->page<ui::SignInPage>()->findChildren<QLabel*>())
            if (l->accessibleName() == u"Version")
                version = l;
        QVERIFY(version);
        QTRY_VERIFY_WITH_TIMEOUT(!version->text().isEmpty(), kNetworkWaitMs);
        // No fingerprint reader here: the page opened without a notice.
        QVERIFY2(w->notifier->toasts.isEmpty(), qPrintable(w->notifier->toasts.join(", ")));
        notifier.showPlainToast(QStringLiteral("Field is required"));
        QTRY_VERIFY(!restingCard().isNull());
        // The text sits at the label's right end.
        const int textWidth = version->fontMetrics().horizontalAdvance(version->text());
        const QRect versionText =
            inWindow(version, QRect(version->width() - textWidth, 0, textWidth, version->height()));
        QVERIFY2(!restingCard().intersects(versionText), "the notice hides the version number");

        w->signIn(QStringLiteral("cust01"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        auto* header = w->page<app::page_set::ui::BasePage>()->header();
        notifier.showPlainToast(QStringLiteral("Regular market is opened"));
        QTRY_VERIFY(!restingCard().isNull());
        const QRect card = restingCard();
        int icons = 0;
        for (QToolButton* icon : header->findChildren<QToolButton*>()) {
            if (!icon->isVisible())
                continue;
            ++icons;
            QVERIFY2(!card.intersects(inWindow(icon, icon->rect())),
                     qPrintable(icon->accessibleName()));
        }
        QVERIFY(icons >= 3);
        // Nor does it sit on the bottom tabs.
        auto* tabs = w->page<app::page_set::ui::BasePage>()->navigationBar();
        QVERIFY(!card.intersects(inWindow(tabs, tabs->rect())));
    }

    void customerChangesPinAndReadsAccountPages() {
        auto w = newWindow();
        w->signIn(QStringLiteral("cust01"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        auto home = w->instance.registry().find<app::page_set::PageSetHome>();
        QTRY_COMPARE_WITH_TIMEOUT(home->clientList().lastReply().codes,
                                  (QStringList{"C10001", "C10002"}), kNetworkWaitMs);
        QPointer<app::core::Navigator> nav(&w->instance.root()->navigator());
        using app::page_set::ui::ChangeCredentialPage;
        for (const auto& [from, to] : {std::pair{"1234", "4321"}, std::pair{"4321", "1234"}}) {
            app::core::navigateToNamedRoute(nav, QStringLiteral("/ChangePin"));
            QTRY_VERIFY(w->page<ChangeCredentialPage>());
            auto* page = w->page<ChangeCredentialPage>();
            const QStringList typed{QLatin1String(integrationtest::kPageSetPassword), from, to, to};
            for (int i = 0; i < typed.size(); ++i)
                page->fields().at(i)->input()->setText(typed.at(i));
            const qsizetype before = w->notifier->dialogs.size();
            page->updateButton()->click();
            QTRY_COMPARE_WITH_TIMEOUT(w->notifier->dialogs.size(), before + 1, kNetworkWaitMs);
            QCOMPARE(w->notifier->dialogs.last(),
                     QStringLiteral("Change Pin|Your pin has been successfully changed"));
            QVERIFY(page->fields().first()->input()->text().isEmpty());
            w->verifyAllNamed();
            nav->pop();
            QTRY_VERIFY(!w->page<ChangeCredentialPage>());
        }
        QCOMPARE(requestsTo("/auth/pin"), 2);

        app::core::navigateToNamedRoute(nav, QStringLiteral("/AccountInsights"));
        QTRY_VERIFY(w->page<app::page_set::ui::AccountInsightsPage>());
        auto* insights = w->page<app::page_set::ui::AccountInsightsPage>();
        insights->accountRow()->accountField()->setText(QStringLiteral("C10001"));
        insights->accountRow()->getButton()->click();
        using ChartView = app::accounts::ui::InsightsChartView;
        QTRY_VERIFY_WITH_TIMEOUT(insights->sectionBody(0)->findChildren<ChartView*>().size() == 2,
                                 kNetworkWaitMs);
        QVERIFY(insights->sectionBody(0)->findChildren<QTableWidget*>().at(0)->rowCount() > 0);
        const QString grabs = qEnvironmentVariable("ACCOUNT_PAGES_GRAB"); // a folder
        const auto grab = [&](const QString& name) {
            if (!grabs.isEmpty())
                w->host.view()->grab().save(grabs + u'/' + name + QStringLiteral(".png"));
        };
        grab(QStringLiteral("insights_cgt"));
        // The trading history chip loads its report into its own body.
        const int traded = requestsTo("/reports/client-traded");
        insights->chips().at(1)->click();
        QTRY_COMPARE_WITH_TIMEOUT(requestsTo("/reports/client-traded"), traded + 1, kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!insights->sectionBody(1)->findChildren<ChartView*>().isEmpty(),
                                 kNetworkWaitMs);
        QCOMPARE(insights->sections()->currentIndex(), 1);
        grab(QStringLiteral("insights_trading"));
        w->verifyAllNamed();
        nav->pop();
        QTRY_VERIFY(!w->page<app::page_set::ui::AccountInsightsPage>());

        app::core::navigateToNamedRoute(nav, QStringLiteral("/Profile"));
        QTRY_VERIFY(w->page<app::page_set::ui::ProfilePage>());
        auto* profile = w->page<app::page_set::ui::ProfilePage>();
        QVERIFY(!profile->accountRow()->isHidden()); // two accounts: the row is there
        profile->accountRow()->accountField()->setText(QStringLiteral("C10001"));
        profile->accountRow()->getButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!profile->headerText("profileName").isEmpty(), kNetworkWaitMs);
        QCOMPARE(profile->headerText("profileTrd"), QStringLiteral("TRD - C10001"));
        grab(QStringLiteral("profile"));
        QCOMPARE(profile->sectionTitles().mid(0, 4),
                 (QStringList{"Basic Information", "Identity & Regulatory", "Compliance Status",
                              "Dividend & Trading"}));
        w->verifyAllNamed();
    }

    // When the back office names a newer version, the sign-in page is covered by "Update App ?"
    // with both versions, and the check's reply is kept.
    void olderBuildIsOfferedTheUpdate() {
        QTemporaryDir dir;
        std::unique_ptr<sandboxtest::SandboxProcess> offering;
        QString error;
        const QString config =
            livetest::startSandbox(dir, offering, QStringList{"--offer-update", "99.0.0"}, &error);
        QVERIFY2(!config.isEmpty(), qPrintable(error));
        {
            PageSetWindow w(dir.filePath(QStringLiteral("prefs.json")), config);
            QTRY_VERIFY_WITH_TIMEOUT(w.root->findChild<app::session::ui::UpdateAppDialog*>(),
                                     kNetworkWaitMs);
            auto* dialog = w.root->findChild<app::session::ui::UpdateAppDialog*>();
            QVERIFY(dialog->messageText().contains("Version 99.0.0 is now ready"));
            QVERIFY(dialog->isVisible());
            QCOMPARE(app::session::readCachedAppVersion(w.instance.preferences()).version,
                     QStringLiteral("99.0.0"));
            w.verifyAllNamed();
            // The signed-in frame's own check finds today's record: no second question to the
            // server, and the offer comes again over the frame.
            auto versionChecks = [&offering] {
                int n = 0;
                for (const QJsonObject& o : integrationtest::sandboxLogEntries(offering->logFile()))
                    n += o.value("path").toString().endsWith("/common/app-version");
                return n;
            };
            QTRY_COMPARE_WITH_TIMEOUT(versionChecks(), 1, kNetworkWaitMs);
            w.signIn(QStringLiteral("cust01"));
            QTRY_COMPARE_WITH_TIMEOUT(w.route(), QStringLiteral("/Base"), kNetworkWaitMs);
            auto* base = w.page<app::page_set::ui::BasePage>();
            QVERIFY(base);
            QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    for (auto* d : w.root->findChildren<app::session::ui::UpdateAppDialog*>())
                        if (d->isVisible() && d->parentWidget() && base->isAncestorOf(d))
                            return true;
                    return false;
                }(),
                kNetworkWaitMs);
            auto home = w.instance.registry().find<app::page_set::PageSetHome>();
            QTRY_VERIFY_WITH_TIMEOUT(home->connections().links().feedLink(), kNetworkWaitMs);
            QCOMPARE(versionChecks(), 1);
        } // the window goes before its sandbox: no reconnect to a stopped server
        offering->stop();
    }

    // The 5-second probe goes to the configured address; a pause stops it with the sockets, a
    // resume starts it again; a probe that finds no answer closes the sockets and the next one
    // that does opens them again.
    // A change of the computer's connections, while the home is shown: the user is told, and the
    // home's sockets close when no connection is left and open again when one comes back.
    void connectionChangesAreToldOnTheHome() {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 probePort = probe.serverPort();
        connect(&probe, &QTcpServer::newConnection, &probe, [&] {
            while (QTcpSocket* c = probe.nextPendingConnection())
                c->deleteLater();
        });
        const QString config = configWithProbe(QStringLiteral("change-config.json"), probePort);
        QVERIFY(!config.isEmpty());

        PageSetWindow w(m_dir.filePath(QStringLiteral("change-prefs.json")), config);
        w.signIn(QStringLiteral("cust01"));
        QTRY_COMPARE_WITH_TIMEOUT(w.route(), QStringLiteral("/Base"), kNetworkWaitMs);
        auto home = w.instance.registry().find<app::page_set::PageSetHome>();
        app::connections::ServerLinks& links = home->connections().links();
        QTRY_VERIFY_WITH_TIMEOUT(links.feedLink() && links.messageLink(), kNetworkWaitMs);
        using Kind = engine::ConnectivityKind;
        auto* plugin = w.host.connectivity;

        // Only Bluetooth left: no connection.
        plugin->set({Kind::bluetooth});
        QTRY_VERIFY_WITH_TIMEOUT(w.notifier->toasts.contains("No Internet Connection"),
                                 kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!links.feedLink() && !links.messageLink(), kNetworkWaitMs);

        // Wi-Fi whose probe fails, then Ethernet whose probe answers: offline, then online with
        // the sockets opened again.
        probe.close();
        plugin->set({Kind::wifi});
        QTRY_VERIFY_WITH_TIMEOUT(!w.instance.connectivity()->isOnline(), kNetworkWaitMs);
        QVERIFY(probe.listen(QHostAddress::LocalHost, probePort));
        w.notifier->toasts.clear();
        plugin->set({Kind::ethernet});
        QTRY_VERIFY_WITH_TIMEOUT(w.notifier->toasts.contains("Connected to Internet"),
                                 kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(links.feedLink() && links.messageLink(), kNetworkWaitMs);

        // Signed out: the sign-in page is not told.
        home.reset();
        auto* base = w.page<app::page_set::ui::BasePage>();
        base->exploreButton()->click();
        auto* menu = base->sideMenu();
        QTest::keyClick(menu->tile(menu->entryTitles().indexOf("Logout")), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(w.route(), QStringLiteral("/Login"), kNetworkWaitMs);
        w.notifier->toasts.clear();
        plugin->set({Kind::bluetooth});
        QTest::qWait(200);
        QVERIFY(!w.notifier->toasts.contains("No Internet Connection"));
    }

    void internetProbeFollowsPauseAndResume() {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 probePort = probe.serverPort();
        int probes = 0;
        connect(&probe, &QTcpServer::newConnection, &probe, [&] {
            while (QTcpSocket* c = probe.nextPendingConnection()) {
                ++probes;
                c->deleteLater();
            }
        });
        const QString config = configWithProbe(QStringLiteral("probe-config.json"), probePort);
        QVERIFY(!config.isEmpty());

        PageSetWindow w(m_dir.filePath(QStringLiteral("probe-prefs.json")), config);
        auto events = std::make_shared<app::core::AppLifecycleEvents>(Qt::ApplicationActive);
        w.instance.registry().put<app::core::AppLifecycleEvents>(events, {}, true);
        w.signIn(QStringLiteral("cust01"));
        QTRY_COMPARE_WITH_TIMEOUT(w.route(), QStringLiteral("/Base"), kNetworkWaitMs);
        auto home = w.instance.registry().find<app::page_set::PageSetHome>();
        app::connections::ServerLinks& links = home->connections().links();
        QTRY_VERIFY_WITH_TIMEOUT(links.feedLink() && links.messageLink(), kNetworkWaitMs);
        auto nextProbe = [&] { w.clock.advance(app::page_set::PageSetProbe::kIntervalMs); };
        nextProbe();
        QTRY_COMPARE_WITH_TIMEOUT(probes, 1, kNetworkWaitMs);

        events->applyState(Qt::ApplicationSuspended);
        QTRY_VERIFY_WITH_TIMEOUT(!links.feedLink() && !links.messageLink(), kNetworkWaitMs);
        QVERIFY(!home->internetProbe().isRunning());
        const int started = home->internetProbe().probesStarted();
        nextProbe();
        nextProbe();
        QCOMPARE(home->internetProbe().probesStarted(), started);

        events->applyState(Qt::ApplicationActive);
        QTRY_VERIFY_WITH_TIMEOUT(links.feedLink() && links.messageLink(), kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(home->internetProbe().isRunning(), kNetworkWaitMs);
        nextProbe();
        QTRY_COMPARE_WITH_TIMEOUT(probes, 2, kNetworkWaitMs);

        // Nobody answers at the probe address: offline, the sockets close.
        probe.close();
        nextProbe();
        QTRY_VERIFY_WITH_TIMEOUT(!links.feedLink() && !links.messageLink(), kNetworkWaitMs);
        // Online again: the servers that are down are opened again.
        QVERIFY(probe.listen(QHostAddress::LocalHost, probePort));
        const int mark = framesOn("message").size();
        nextProbe();
        QTRY_VERIFY_WITH_TIMEOUT(links.feedLink() && links.messageLink(), kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(jsonFrames(framesOn("message").mid(mark))
                                     .contains(QJsonObject{{"a", "mktStatus"}, {"m", "g"}}),
                                 kNetworkWaitMs);
    }

    // The chart socket opens after the feed's: the Home chart's candles still reach it once the
    // chart server has taken the token, and the index chart draws them.
    void homeChartDrawsTheIndexBars() {
        auto w = newWindow();
        w->signIn(QStringLiteral("cust01"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        auto* base = w->page<app::page_set::ui::BasePage>();
        auto home = w->instance.registry().find<app::page_set::PageSetHome>();
        QTRY_VERIFY_WITH_TIMEOUT(!home->homePage().chartBars().isEmpty(), kNetworkWaitMs);
        const QJsonObject asked{{"a", "candles"},
                                {"m", "g"},
                                {"d", QJsonObject{{"symbol", "KSE100"}, {"interval", "1"}}}};
        QVERIFY(jsonFrames(framesOn("chart")).contains(asked));
        QTRY_COMPARE(base->homeTabView()->chartBarCount(),
                     int(home->homePage().chartBars().size()));
        QVERIFY(base->homeTabView()->chartBarCount() >= 2);

        // Three seconds after the page started, with index rows known, the chart asks for the
        // slider's index on the chart socket once more, and the chart server answers.
        QTRY_VERIFY_WITH_TIMEOUT(!home->homePage().feed().indexRows().isEmpty(), kNetworkWaitMs);
        const auto candles = [this] { return framesOn("chart").filter("\"candles\""); };
        const qsizetype before = candles().size();
        QSignalSpy views(&home->homePage(), &app::page_set::HomePageController::updated);
        w->clock.advance(app::page_set::HomePageController::kChartRequestDelayMs);
        QTRY_COMPARE_WITH_TIMEOUT(candles().size(), before + 1, kNetworkWaitMs);
        const QJsonObject again = QJsonDocument::fromJson(candles().last().toUtf8()).object();
        QCOMPARE(again.value("d").toObject().value("symbol").toString(),
                 home->homePage().selectedIndexCode());
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(views.cbegin(), views.cend(),
                                             [](const QList<QVariant>& args) {
                                                 return args.at(0).toStringList() ==
                                                        QStringList{"HomePageChartsStream"};
                                             }),
                                 kNetworkWaitMs);
    }

    // A holding of the portfolio page closed with the order PIN: the market sell at the day's
    // lower lock reaches the message server.
    void portfolioLiquidatesAHolding() {
        auto w = newWindow();
        w->signIn(QStringLiteral("cust01"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        auto home = w->instance.registry().find<app::page_set::PageSetHome>();
        QTRY_VERIFY_WITH_TIMEOUT(!home->referenceData()->capLock().rates().data.isEmpty(),
                                 kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(home->connections().links().messageLink(), kNetworkWaitMs);
        // An order waits for the market's phase: until it is known the market counts as closed.
        QTRY_VERIFY_WITH_TIMEOUT(app::orders::OrderDetailsController::isMarketStateOpenForOrders(
                                     home->connections().links().marketPhase()),
                                 kNetworkWaitMs);
        home->openRoute(QStringLiteral("/Portfolio"), 0);
        QTRY_VERIFY(w->page<app::portfolio::ui::PortfolioPage>());
        auto* page = w->page<app::portfolio::ui::PortfolioPage>();
        page->accountRow()->accountField()->setText(QStringLiteral("C10001"));
        home->portfolioPage()->refreshPortfolioFromAccountRow(); // "Get"
        page->positionsTabs()->setCurrentIndex(1);
        QTRY_VERIFY_WITH_TIMEOUT(!home->portfolioPage()->holdings().positions.isEmpty(),
                                 kNetworkWaitMs);
        QPushButton* liquidate = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((liquidate = [page]() -> QPushButton* {
                                     for (auto* b : page->findChildren<QPushButton*>())
                                         if (b->accessibleName().startsWith(u"Liquidate "))
                                             return b;
                                     return nullptr;
                                 }()),
                                 kNetworkWaitMs);
        const QString symbol = liquidate->accessibleName().section(u' ', 1);
        const app::watch::UpperLowerEntity band =
            home->referenceData()->capLock().findSymbolInfoByMarket(QStringLiteral("REG"), symbol);
        QVERIFY(!band.lval.isEmpty());
        liquidate->click();
        app::page_set::ui::LiquidateOrderDialog* dialog = nullptr;
        QTRY_VERIFY(
            (dialog =
                 w->host.view()->window()->findChild<app::page_set::ui::LiquidateOrderDialog*>()));
        QTest::keyClicks(dialog->pinField(), QStringLiteral("1234"));
        dialog->yesButton()->click();
        auto sent = [&] {
            for (const QJsonObject& o : jsonFrames(framesOn("message"))) {
                const QJsonObject d = o.value("d").toObject();
                if (o.value("a").toString() == u"order" && d.value("55").toString() == symbol)
                    return d;
            }
            return QJsonObject();
        };
        QTRY_VERIFY_WITH_TIMEOUT(!sent().isEmpty(), kNetworkWaitMs);
        QCOMPARE(sent().value("54").toString(), QStringLiteral("2"));
        QCOMPARE(sent().value("40").toString(), QStringLiteral("1"));
        QCOMPARE(sent().value("44").toString(), band.lval);
        QCOMPARE(sent().value("448").toString(), QStringLiteral("C10001"));
    }

    // The Watchlist tab over the sandbox: the user's favourite rows take live quotes, a symbol
    // picked in "Search Symbol" joins the shown group, and it is still there after signing in
    // again.
    void watchListAddsASymbolThatStays() {
        auto w = newWindow();
        w->signIn(QStringLiteral("cust01"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        auto* base = w->page<app::page_set::ui::BasePage>();
        auto home = w->instance.registry().find<app::page_set::PageSetHome>();
        app::page_set::PageSetWatchController& watch = home->watchList();
        base->navigationBar()->tabButton(1)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!watch.groups().isEmpty(), kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(home->referenceData()->master().isLoaded(), kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!watch.favouriteRows().isEmpty(), kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!watch.favouriteRows().first().lastTradePrice.isEmpty(),
                                 kNetworkWaitMs);
        auto* page = base->watchPage();
        QTRY_COMPARE_WITH_TIMEOUT(page->favouriteList()->count(), int(watch.favouriteRows().size()),
                                  kNetworkWaitMs);
        // The home page's index slider leads the page; a turn moves the Watchlist tab's page
        // alone.
        auto* slider = page->indexSlider();
        QVERIFY(slider->mapTo(page, QPoint(0, 0)).y() <
                page->tabs()->mapTo(page, QPoint(0, 0)).y());
        QTRY_VERIFY_WITH_TIMEOUT(slider->pageCount() > 1, kNetworkWaitMs);
        QVERIFY(qobject_cast<app::ui_kit::ui::CompactIndexCard*>(slider->page(0)));
        QCOMPARE(slider->height(),
                 std::max(24, int(std::lround(page->screen()->size().height() * 0.05))));
        slider->goToPage(1);
        QCOMPARE(home->homePage().sliderPageWatchlist(), 1);
        QCOMPARE(home->homePage().sliderPage(), 0);
        QCOMPARE(home->homePage().sliderPageLogs(), 0);
        w->verifyAllNamed();
        if (qEnvironmentVariableIsSet("FAVOURITES_GRAB")) {
            QTest::qWait(1500); // a few ticks, so that boxes flash
            w->host.view()->grab().save(qEnvironmentVariable("FAVOURITES_GRAB"));
        }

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
        // The success dialog over the page closes by itself once the list has moved to the row.
        const auto shownDialogs = [page] {
            QStringList texts;
            for (auto* d : page->window()->findChildren<app::ui_kit::ui::SuccessDialog*>())
                if (d->isVisible())
                    texts << d->text();
            return texts;
        };
        QCOMPARE(shownDialogs(), QStringList{market + u' ' + code + " Added Successfully"});
        w->clock.advance(app::page_set::PageSetWatchController::kRevealMs);
        QVERIFY(shownDialogs().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(requestsTo("/user/preference") > puts, kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!watch.isSaving(), kNetworkWaitMs);

        // Signing in again reads the groups from the server.
        base->exploreButton()->click();
        auto* menu = base->sideMenu();
        QTest::keyClick(menu->tile(menu->entryTitles().indexOf("Logout")), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Login"), kNetworkWaitMs);
        QTRY_VERIFY(w->page<ui::SignInPage>());
        w->signIn(QStringLiteral("cust01"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        auto next = w->instance.registry().find<app::page_set::PageSetHome>();
        QVERIFY(next != home);
        QTRY_VERIFY_WITH_TIMEOUT(!next->watchList().groups().isEmpty(), kNetworkWaitMs);
        QVERIFY(
            next->watchList().groups().at(next->watchList().selectedGroup()).keys.contains(key));
    }

    // Pages over the home give their feed back as they close: Order Details over a symbol page
    // unsubscribes everything and the symbol page takes its symbol again; the symbol page then
    // unsubscribes everything and the Home tab asks for its top movers again.
    void closedPagesGiveBackTheirFeed() {
        namespace sm = app::connections::socket_messages;
        auto w = newWindow();
        w->signIn(QStringLiteral("cust01"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        auto home = w->instance.registry().find<app::page_set::PageSetHome>();
        QTRY_VERIFY_WITH_TIMEOUT(home->connections().links().feedLink(), kNetworkWaitMs);
        QCOMPARE(home->base().selectedTab(), 0);
        app::core::Navigator& nav = w->instance.root()->navigator();
        const QString key = QStringLiteral("REG_OGDC");
        // The feed frames after `from`, heartbeat answers left out.
        auto sentAfter = [this](int from) {
            QList<QJsonObject> out;
            for (const QJsonObject& o : jsonFrames(framesOn("feed").mid(from)))
                if (o.value("a").toString() != u"hb")
                    out << o;
            return out;
        };
        const QList<QJsonObject> unsubscribeAll = jsonFrames(sm::unsubscribeAll());

        QVERIFY(nav.toNamed(QStringLiteral("/BuySell"), key));
        QVERIFY(nav.toNamed(QStringLiteral("/OrderDetails"), QVariantList{1, key}));
        QTest::qWait(500); // the pages' own subscriptions go out first
        int mark = framesOn("feed").size();
        QVERIFY(nav.pop());
        QTRY_VERIFY_WITH_TIMEOUT(sentAfter(mark).size() >= 7, kNetworkWaitMs);
        QCOMPARE(sentAfter(mark).mid(0, 4), unsubscribeAll);
        QCOMPARE(sentAfter(mark).mid(4, 3), jsonFrames(app::research::symbolPageFeedTexts(key)));

        mark = framesOn("feed").size();
        QVERIFY(nav.pop());
        QCOMPARE(w->route(), QStringLiteral("/Base"));
        QTRY_VERIFY_WITH_TIMEOUT(sentAfter(mark).size() >= 5, kNetworkWaitMs);
        QCOMPARE(sentAfter(mark).mid(0, 4), unsubscribeAll);
        const QJsonObject topMovers =
            jsonFrames({app::market::topMoversRequestHome(app::market::topMoversTypeForTab(0))})
                .first();
        QCOMPARE(sentAfter(mark).at(4), topMovers);
    }

    // The portfolio page over the Home tab: its close gives back only the short-quote keys it
    // subscribed (an empty "unSubMf2" would stop the movers' rows too), and the Home tab asks
    // for its movers again. A liquidate dialog open on it ends with the page, also when the
    // routes are reset under it (the session's end takes the user to "/Login").
    void portfolioCloseGivesBackOnlyItsRows() {
        namespace sm = app::connections::socket_messages;
        auto w = newWindow();
        w->signIn(QStringLiteral("cust01"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        auto home = w->instance.registry().find<app::page_set::PageSetHome>();
        QTRY_VERIFY_WITH_TIMEOUT(home->connections().links().feedLink(), kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!home->clientList().lastReply().codes.isEmpty(), kNetworkWaitMs);
        QCOMPARE(home->base().selectedTab(), 0);
        app::core::Navigator& nav = w->instance.root()->navigator();
        auto sentAfter = [this](int from) {
            QList<QJsonObject> out;
            for (const QJsonObject& o : jsonFrames(framesOn("feed").mid(from)))
                if (o.value("a").toString() != u"hb")
                    out << o;
            return out;
        };
        home->openRoute(QStringLiteral("/Portfolio"), 1);
        QTRY_VERIFY(w->page<app::portfolio::ui::PortfolioPage>());
        auto* page = w->page<app::portfolio::ui::PortfolioPage>();
        page->accountRow()->accountField()->setText(QStringLiteral("C10001"));
        home->portfolioPage()->refreshPortfolioFromAccountRow(); // "Get"
        QTRY_VERIFY_WITH_TIMEOUT(!home->portfolioPage()->holdings().positions.isEmpty(),
                                 kNetworkWaitMs);
        const QStringList keys = home->portfolioPage()->streamKeys();
        QVERIFY(keys.contains(QStringLiteral("REG_APL")));
        QTest::qWait(500); // the page's subscriptions reach the sandbox first
        int mark = framesOn("feed").size();
        QVERIFY(nav.pop());
        QCOMPARE(w->route(), QStringLiteral("/Base"));
        QTRY_VERIFY_WITH_TIMEOUT(sentAfter(mark).size() >= 2, kNetworkWaitMs);
        QCOMPARE(sentAfter(mark).at(0), jsonFrames({sm::unsubscribeMarketFeed2(keys)}).first());
        for (const QJsonObject& o : sentAfter(mark))
            QVERIFY(o != jsonFrames({sm::unsubscribeAllMarketFeed2()}).first());
        const QJsonObject topMovers =
            jsonFrames({app::market::topMoversRequestHome(app::market::topMoversTypeForTab(0))})
                .first();
        QCOMPARE(sentAfter(mark).at(1), topMovers);

        // Open again with the liquidate dialog up, then the routes reset to the sign-in page.
        home->openRoute(QStringLiteral("/Portfolio"), 1);
        QTRY_VERIFY(w->page<app::portfolio::ui::PortfolioPage>());
        page = w->page<app::portfolio::ui::PortfolioPage>();
        page->accountRow()->accountField()->setText(QStringLiteral("C10001"));
        home->portfolioPage()->refreshPortfolioFromAccountRow();
        // A holding with shares left (another test may have sold one in full today).
        QPushButton* liquidate = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (liquidate = [page, home]() -> QPushButton* {
                for (const auto& e : home->portfolioPage()->holdings().positions)
                    if (e.currentQty > 0)
                        for (auto* b : page->findChildren<QPushButton*>())
                            if (b->accessibleName() == u"Liquidate " + e.symbol)
                                return b;
                return nullptr;
            }()),
            kNetworkWaitMs);
        liquidate->click();
        QPointer<app::page_set::ui::LiquidateOrderDialog> dialog;
        QTRY_VERIFY(
            (dialog =
                 w->host.view()->window()->findChild<app::page_set::ui::LiquidateOrderDialog*>()));
        QVERIFY(nav.offAllNamed(QStringLiteral("/Login")));
        QTRY_VERIFY(dialog.isNull());
    }

    // A session the server no longer knows: the next GET signs the user in again with the
    // remembered credentials and the sockets start over on the new session, on the same page.
    // Had the server reported too many sessions, the devices question would stay up until
    // answered.
    void expiredSessionSignsInAgain() {
        auto feedAuths = [this] {
            int n = 0;
            for (const QJsonObject& o : jsonFrames(framesOn("feed")))
                n += o.value("a").toString() == u"authStatus";
            return n;
        };
        // Counted before the window: the sandbox writes its log after it answers, so a count
        // taken once the window is signed in may still miss the sign-in's own lines.
        const int signIns = requestsTo("/auth") + 1;
        const int auths = feedAuths() + 1;
        // This machine has no keyring; the remembered password lives in memory here.
        auto w = newWindow(std::make_unique<InMemoryCredentialStore>());
        w->signIn(QStringLiteral("cust01"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        auto home = w->instance.registry().find<app::page_set::PageSetHome>();
        QTRY_VERIFY_WITH_TIMEOUT(home->connections().links().feedLink(), kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!home->clientList().lastReply().codes.isEmpty(), kNetworkWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(requestsTo("/auth"), signIns, kNetworkWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(feedAuths(), auths, kNetworkWaitMs);
        app::core::AppCookieStore* cookies = w->instance.http().cookieStore();
        for (const QNetworkCookie& c : cookies->storedCookies())
            cookies->deleteCookie(c);
        QVERIFY(cookies->storedCookies().isEmpty());
        const int lists = requestsTo("/client/list");
        home->clientList().getClientList();
        QTRY_COMPARE_WITH_TIMEOUT(requestsTo("/client/list"), lists + 1, kNetworkWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(requestsTo("/auth"), signIns + 1, kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!cookies->storedCookies().isEmpty(), kNetworkWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(feedAuths(), auths + 1, kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(home->connections().links().feedLink(), kNetworkWaitMs);
        QCOMPARE(w->route(), QStringLiteral("/Base"));
        QCOMPARE(home->record().username.toUpper(), QStringLiteral("CUST01"));
        QVERIFY(!w->root->findChild<QDialog*>("concurrentDevicesDialog"));
        // Afterwards a GET goes through again.
        home->clientList().getClientList();
        QTest::qWait(500);
        QCOMPARE(requestsTo("/auth"), signIns + 1);

        home->openDeviceConcurrentDialog();
        auto* dialog = w->root->findChild<QDialog*>("concurrentDevicesDialog");
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        QVERIFY(dialog->isModal());
        QVERIFY(dialog->findChild<ui::ConcurrentDevicesPage*>());
        home->openDeviceConcurrentDialog(); // one at a time
        QCOMPARE(w->root->findChildren<QDialog*>("concurrentDevicesDialog").size(), 1);
        QTest::keyClick(dialog, Qt::Key_Escape);
        dialog->reject();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->accessibleName(), QStringLiteral("Concurrent Devices"));
        const QStringList unnamed = testing::unnamedControls(dialog);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    }

    // The silent re-login finds that the user has signed in on other desks meanwhile: the page
    // asks which sessions to end, in its Concurrent Devices dialog listing those desks.
    void reloginWithTooManySessionsAsksWhichToEnd() {
        QTemporaryDir dir;
        std::unique_ptr<sandboxtest::SandboxProcess> busy;
        QString error;
        const QString config = livetest::startSandbox(
            dir, busy, QStringList{"--speed", "0.001", "--signed-in-elsewhere", "CUST01"}, &error);
        QVERIFY2(!config.isEmpty(), qPrintable(error));
        {
            PageSetWindow w(dir.filePath(QStringLiteral("prefs.json")), config,
                            std::make_unique<InMemoryCredentialStore>());
            w.signIn(QStringLiteral("cust01"));
            QTRY_COMPARE_WITH_TIMEOUT(w.route(), QStringLiteral("/Base"), kNetworkWaitMs);
            auto home = w.instance.registry().find<app::page_set::PageSetHome>();
            QTRY_VERIFY_WITH_TIMEOUT(!home->clientList().lastReply().codes.isEmpty(),
                                     kNetworkWaitMs);
            QVERIFY(!w.root->findChild<QDialog*>("concurrentDevicesDialog"));
            // The session expires: the next request signs in again on its own.
            app::core::AppCookieStore* cookies = w.instance.http().cookieStore();
            for (const QNetworkCookie& c : cookies->storedCookies())
                cookies->deleteCookie(c);
            home->clientList().getClientList();
            QTRY_VERIFY_WITH_TIMEOUT(w.root->findChild<QDialog*>("concurrentDevicesDialog"),
                                     kNetworkWaitMs);
            auto* dialog = w.root->findChild<QDialog*>("concurrentDevicesDialog");
            QTRY_VERIFY(dialog->isVisible());
            auto* page = dialog->findChild<ui::ConcurrentDevicesPage*>();
            QVERIFY(page);
            QTRY_COMPARE_WITH_TIMEOUT(page->rows().size(), 2, kNetworkWaitMs);
            QCOMPARE(w.route(), QStringLiteral("/Base"));
        } // the window goes before its sandbox
        busy->stop();
    }

    // Suspending the application closes the page set's sockets; coming back opens all three
    // again and the Home tab asks for its top movers.
    void pauseAndResumeFollowTheSockets() {
        auto w = newWindow();
        auto events = std::make_shared<app::core::AppLifecycleEvents>(Qt::ApplicationActive);
        w->instance.registry().put<app::core::AppLifecycleEvents>(events, {}, true);
        w->signIn(QStringLiteral("cust01"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        auto home = w->instance.registry().find<app::page_set::PageSetHome>();
        app::connections::ServerLinks& links = home->connections().links();
        QTRY_VERIFY_WITH_TIMEOUT(links.feedLink() && links.messageLink(), kNetworkWaitMs);
        events->applyState(Qt::ApplicationSuspended);
        QTRY_VERIFY_WITH_TIMEOUT(!links.feedLink() && !links.messageLink(), kNetworkWaitMs);
        const int mark = framesOn("feed").size();
        events->applyState(Qt::ApplicationActive);
        QTRY_VERIFY_WITH_TIMEOUT(links.feedLink() && links.messageLink(), kNetworkWaitMs);
        const QJsonObject topMovers =
            jsonFrames({app::market::topMoversRequestHome(app::market::topMoversTypeForTab(0))})
                .first();
        QTRY_VERIFY_WITH_TIMEOUT(jsonFrames(framesOn("feed").mid(mark)).contains(topMovers),
                                 kNetworkWaitMs);
    }

    // The side menu's "Cash Withdrawal" opens the route's own page over its controller: an
    // inquiry with the account and PIN shows the account's available cash from the server, and
    // leaving the page ends the controller.
    void withdrawalPageFromTheSideMenu() {
        auto w = newWindow();
        w->signIn(QStringLiteral("cust01"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        auto* base = w->page<app::page_set::ui::BasePage>();
        auto home = w->instance.registry().find<app::page_set::PageSetHome>();
        QTRY_VERIFY_WITH_TIMEOUT(home->clientList().lastReply().codes.contains("C10001"),
                                 kNetworkWaitMs);
        base->exploreButton()->click();
        auto* menu = base->sideMenu();
        QTest::keyClick(menu->tile(menu->entryTitles().indexOf("Cash Withdrawal")), Qt::Key_Return);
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
        // The ibans in the kit's drop-down.
        auto* ibans = page->findChild<app::ui_kit::ui::AppDropdownField*>("ibanChoice");
        QVERIFY(ibans);
        QTRY_VERIFY_WITH_TIMEOUT(ibans->count() > 0, kNetworkWaitMs);

        // Back to the frame: the route's controller goes with it.
        std::weak_ptr<app::cash_reports::CashWithdrawalController> gone = controller;
        controller.reset();
        auto* back = page->findChild<app::ui_kit::ui::BackArrowButton*>();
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
        auto* base = w->page<app::page_set::ui::BasePage>();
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

    // Only one session is allowed and another device holds it: the sign-in page lists it in its
    // sheet; signing that one out and Continue close the sheet, and signing in again goes on.
    void concurrentSessionIsEnded() {
        auto w = newWindow();
        w->signIn(QStringLiteral("multi01"));
        QWidget* top = w->host.view()->window();
        QTRY_VERIFY_WITH_TIMEOUT(top->findChild<ui::ConcurrentDevicesPage*>(), kNetworkWaitMs);
        QCOMPARE(w->route(), QStringLiteral("/Login"));
        QPointer<ui::ConcurrentDevicesPage> page = top->findChild<ui::ConcurrentDevicesPage*>();
        w->verifyAllNamed();
        QTRY_COMPARE_WITH_TIMEOUT(page->rows().size(), 1, kNetworkWaitMs);
        page->rows().first()->actionButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(page->rows().size(), 0, kNetworkWaitMs);
        page->continueButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!page || !page->isVisibleTo(top), kNetworkWaitMs);
        QCOMPARE(w->route(), QStringLiteral("/Login"));
        auto* signIn = w->page<app::session::ui::SignInPage>();
        QVERIFY(signIn);
        QTest::keyClick(signIn->passwordField()->input(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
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

    // The symbol page of an "L3" customer over the sandbox: the quote and books from the feed,
    // the bars from the chart server, the yearly prices and every company data set, each tab
    // shown in turn; back on "/Base" the page and its controller are gone. The window may also
    // close with the page still open.
    void symbolPageLoadsOverTheSandbox_data() {
        QTest::addColumn<bool>("leaveFirst");
        QTest::addColumn<bool>("closeWhileLoading");
        QTest::newRow("back to the frame") << true << false;
        QTest::newRow("window closed on the page") << false << false;
        QTest::newRow("window closed while the page loads") << false << true;
    }
    void symbolPageLoadsOverTheSandbox() {
        QFETCH(bool, leaveFirst);
        QFETCH(bool, closeWhileLoading);
        const int chartFrames = framesOn("chart").size();
        auto w = newWindow();
        w->signIn(QStringLiteral("cust01"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        auto home = w->instance.registry().find<app::page_set::PageSetHome>();
        QTRY_VERIFY_WITH_TIMEOUT(home->connections().links().feedLink(), kNetworkWaitMs);
        // The chart server has taken the sign-in token, so the page's bar request is answered.
        QTRY_VERIFY_WITH_TIMEOUT(framesOn("chart").size() > chartFrames, kNetworkWaitMs);
        const app::watch::WatchQuoteLookup lists(home->referenceData()->master(),
                                                 home->referenceData()->capLock());
        QTRY_VERIFY_WITH_TIMEOUT(!lists.priceBand("REG", "OGDC").upperPrice.isEmpty(),
                                 kNetworkWaitMs);
        const int requestsBefore = requestsTo("/third-party/capital-stake");
        app::core::navigateToNamedRoute(&w->instance.root()->navigator(),
                                        QStringLiteral("/BuySell"), QStringLiteral("REG_OGDC"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/BuySell"), kNetworkWaitMs);
        auto* page = w->page<app::research::ui::SymbolPage>();
        QVERIFY(page);
        auto c = w->instance.registry().find<app::research::SymbolPageDataController>();
        QCOMPARE(c->routeKey(), QStringLiteral("REG_OGDC"));
        QCOMPARE(c->tabs(), app::research::l3SymbolTabs());
        // The company data and the yearly prices go through the window's use cases, kept for
        // the signed-in route, not a repository made for each request.
        auto useCase = w->instance.registry().tryFind<app::services::CompanyDataUseCase>();
        QVERIFY(useCase);
        QVERIFY(w->instance.registry().tryFind<app::services::SymbolHistoricalPricesUseCase>());
        if (closeWhileLoading)
            return;
        // The blank quote shows "0" until the first tick.
        QTRY_VERIFY_WITH_TIMEOUT(!c->liveQuote().lastTradePrice.isEmpty() &&
                                     c->liveQuote().lastTradePrice != u"0",
                                 kNetworkWaitMs);
        // The header's name, floor and ceiling come with the quote from the session's lists.
        const app::connections::PriceBandInfo band = lists.priceBand("REG", "OGDC");
        QCOMPARE(c->liveQuote().upperPrice, band.upperPrice);
        QCOMPARE(c->liveQuote().lowerPrice, band.lowerPrice);
        QCOMPARE(c->liveQuote().symbolName, lists.symbolInfo("REG", "OGDC").symbolName);
        QVERIFY(!c->liveQuote().symbolName.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!c->chartBars().bars.isEmpty(), kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!c->historicalPrices().rows.isEmpty(), kNetworkWaitMs);
        auto* stats = page->findChild<QTableWidget*>(QStringLiteral("Key Statistics"));
        QCOMPARE(stats->rowCount(), int(c->historicalPrices().rows.size()));
        QCOMPARE(stats->horizontalHeaderItem(1)->text(), QStringLiteral("High"));
        // The company data sets are asked for one after the other; news is the last.
        QTRY_VERIFY_WITH_TIMEOUT(!c->news().isEmpty(), kNetworkWaitMs);
        QCOMPARE(w->instance.registry().tryFind<app::services::CompanyDataUseCase>(), useCase);
        QVERIFY(requestsTo("/third-party/capital-stake") - requestsBefore >= 9);
        QVERIFY(!c->stockQuote().listedIn.isEmpty());
        QVERIFY(!c->companyProfile().description.isEmpty());
        QVERIFY(!c->technicals().isEmpty());
        QVERIFY(!c->income(false).rows.isEmpty());
        QVERIFY(framesOn("chart").join(' ').contains("OGDC"));
        // In the window the page's blocks take its whole width.
        if (qEnvironmentVariableIsSet("SYMBOL_PAGE_GRAB"))
            w->host.view()->grab().save(qEnvironmentVariable("SYMBOL_PAGE_GRAB"));
        const int wide = w->host.view()->width() * 8 / 10;
        QVERIFY2(page->width() >= wide, qPrintable(QString::number(page->width())));
        for (const QString& name : {QStringLiteral("Symbol quote"), QStringLiteral("Chart"),
                                    QStringLiteral("Key Statistics")}) {
            QWidget* block = nullptr;
            for (QWidget* c : page->findChildren<QWidget*>())
                if (c->accessibleName() == name && c->isVisible())
                    block = c;
            QVERIFY2(block && block->width() >= wide, qPrintable(name));
        }
        auto* tabs = page->findChild<QTabBar*>(QStringLiteral("symbolTabs"));
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCOMPARE(c->tabSelection(), i);
            w->verifyAllNamed();
        }
        if (!leaveFirst)
            return;
        QPointer<app::research::ui::SymbolPage> shown(page);
        w->instance.root()->navigator().pop();
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        QTRY_VERIFY(!shown);
        QVERIFY(!w->instance.registry().tryFind<app::research::SymbolPageDataController>());
    }

    // Cash Details and Reports of the side menu over the sandbox: an account typed and "Get"
    // bring its name, net worth and ledger cards; an account ledger asked for on the Reports
    // page opens in the preview with its share button.
    void cashDetailsAndReportPreviewOverTheSandbox() {
        auto w = newWindow();
        w->signIn(QStringLiteral("cust01"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        auto home = w->instance.registry().find<app::page_set::PageSetHome>();
        QTRY_VERIFY_WITH_TIMEOUT(home->clientList().lastReply().codes.contains("C10001"),
                                 kNetworkWaitMs);
        auto* base = w->page<app::page_set::ui::BasePage>();
        base->exploreButton()->click();
        auto* menu = base->sideMenu();
        QTest::keyClick(menu->tile(menu->entryTitles().indexOf("Ledger")), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/CashDetails"), kNetworkWaitMs);
        auto* cash = w->page<app::cash_reports::ui::CashDetailsPage>();
        QVERIFY(cash);
        QTest::keyClicks(cash->accountField(), QStringLiteral("C10001"));
        cash->getButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!cash->clientName()->text().isEmpty(), kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!cash->rows().isEmpty(), kNetworkWaitMs);
        QCOMPARE(requestsTo("/client/ledger-nature-rs"), 1);
        w->verifyAllNamed();
        if (qEnvironmentVariableIsSet("CASH_PAGE_GRAB"))
            w->host.view()->grab().save(qEnvironmentVariable("CASH_PAGE_GRAB"));
        w->instance.root()->navigator().pop();
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);

        base->exploreButton()->click();
        menu = base->sideMenu(); // each opening builds the menu anew
        QTest::keyClick(menu->tile(menu->entryTitles().indexOf("Reports")), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Reports"), kNetworkWaitMs);
        auto* reports = w->page<app::cash_reports::ui::ReportsPage>();
        QVERIFY(reports);
        QTest::keyClicks(reports->accountField(), QStringLiteral("C10001"));
        QTest::mouseClick(reports->fromBox()->edit(), Qt::LeftButton);
        QTest::keyClick(reports->toBox()->edit(), Qt::Key_Return);
        QVERIFY(!reports->toBox()->edit()->text().isEmpty());
        reports->generateButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(
            w->host.view()->findChild<app::cash_reports::ui::ReportPreviewPage*>(), kNetworkWaitMs);
        auto* preview = w->host.view()->findChild<app::cash_reports::ui::ReportPreviewPage*>();
        QVERIFY(preview->shareButton());
        QVERIFY(preview->pageCount() > 0);
        QCOMPARE(requestsTo("/third-party/eapi"), 1);
        if (qEnvironmentVariableIsSet("REPORT_PREVIEW_GRAB"))
            w->host.view()->grab().save(qEnvironmentVariable("REPORT_PREVIEW_GRAB"));
    }

    // Leaving the ledger or the reports and coming back shows the same account, filters and rows;
    // the ledger is not asked for again.
    void cashPagesKeepTheirStateWhenReopened() {
        auto w = newWindow();
        w->signIn(QStringLiteral("cust01"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        auto home = w->instance.registry().find<app::page_set::PageSetHome>();
        QTRY_VERIFY_WITH_TIMEOUT(home->clientList().lastReply().codes.contains("C10001"),
                                 kNetworkWaitMs);
        auto* base = w->page<app::page_set::ui::BasePage>();
        const auto open = [&](const QString& entry, const QString& route) {
            base->exploreButton()->click();
            auto* menu = base->sideMenu();
            QTest::keyClick(menu->tile(menu->entryTitles().indexOf(entry)), Qt::Key_Return);
            QTRY_COMPARE_WITH_TIMEOUT(w->route(), route, kNetworkWaitMs);
        };
        const auto back = [&] {
            w->instance.root()->navigator().pop();
            QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        };
        open("Ledger", "/CashDetails");
        auto* cash = w->page<app::cash_reports::ui::CashDetailsPage>();
        cash->accountField()->clear();
        QTest::keyClicks(cash->accountField(), QStringLiteral("C10001"));
        cash->filterButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Filters"), kNetworkWaitMs);
        auto* sheet = w->page<app::cash_reports::ui::CashDetailsFilterSheet>();
        sheet->rangeChips().at(4)->click();
        sheet->applyButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/CashDetails"), kNetworkWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!cash->rows().isEmpty(), kNetworkWaitMs);
        const QString filter = cash->filterButton()->text();
        QVERIFY(filter.contains(app::cash_reports::ledgerRangePresets().at(4)));
        const int rows = cash->rows().size();
        back();
        QTRY_VERIFY_WITH_TIMEOUT(!w->page<app::cash_reports::ui::CashDetailsPage>(),
                                 kNetworkWaitMs);
        open("Ledger", "/CashDetails");
        cash = w->page<app::cash_reports::ui::CashDetailsPage>();
        QCOMPARE(cash->accountField()->text(), QStringLiteral("C10001"));
        QCOMPARE(cash->filterButton()->text(), filter);
        QCOMPARE(cash->rows().size(), rows);
        back();
        QTRY_VERIFY_WITH_TIMEOUT(!w->page<app::cash_reports::ui::CashDetailsPage>(),
                                 kNetworkWaitMs);

        open("Reports", "/Reports");
        auto* reports = w->page<app::cash_reports::ui::ReportsPage>();
        reports->accountField()->clear();
        QTest::keyClicks(reports->accountField(), QStringLiteral("C10001"));
        reports->kindChips().at(1)->click();
        QVERIFY(reports->kindChips().at(1)->isSelected());
        back();
        QTRY_VERIFY_WITH_TIMEOUT(!w->page<app::cash_reports::ui::ReportsPage>(), kNetworkWaitMs);
        open("Reports", "/Reports");
        reports = w->page<app::cash_reports::ui::ReportsPage>();
        QCOMPARE(reports->accountField()->text(), QStringLiteral("C10001"));
        QVERIFY(reports->kindChips().at(1)->isSelected());
    }

    // The neighbouring hooks over the sandbox: the page set's chart flag comes up with the chart
    // socket; the socket log page shows the session's own traffic, and what arrives while it is
    // open, without a copy.
    void socketLogAndLinksOverTheSandbox() {
        auto w = newWindow();
        w->signIn(QStringLiteral("cust01"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        auto home = w->instance.registry().find<app::page_set::PageSetHome>();
        QTRY_VERIFY_WITH_TIMEOUT(home->connections().links().chartLink(), kNetworkWaitMs);

        app::core::navigateToNamedRoute(&w->instance.root()->navigator(),
                                        QStringLiteral("/WebSocketLogs"));
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/WebSocketLogs"), kNetworkWaitMs);
        auto* page = w->page<app::connections::SocketLogPage>();
        QVERIFY(page);
        const app::connections::SocketLog& log = home->connections().manager().log();
        const int shown = page->model()->rowCount();
        QVERIFY(shown > 3);
        QCOMPARE(shown, log.size());
        QTRY_VERIFY_WITH_TIMEOUT(page->model()->rowCount() > shown, kHeartbeatWaitMs);
        QCOMPARE(page->model()->rowCount(), log.size());
        w->verifyAllNamed();
        if (qEnvironmentVariableIsSet("SOCKET_LOG_GRAB"))
            w->host.view()->grab().save(qEnvironmentVariable("SOCKET_LOG_GRAB"));
        w->instance.root()->navigator().pop();
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
    }

    // About Us, Contact Us, Notifications and Fund Deposit from the side menu, each over the
    // sandbox's replies; the bell's dot from the market's status line and its tap.
    void infoPagesFromTheSideMenu() {
        auto w = newWindow();
        QVERIFY(signedInWithAccounts(*w, QStringLiteral("cust01")));
        auto home = w->instance.registry().find<app::page_set::PageSetHome>();
        auto* base = w->page<app::page_set::ui::BasePage>();
        const QString grabs = qEnvironmentVariable("INFO_PAGES_GRAB_DIR");
        auto open = [&](const char* entry, const QString& route) {
            base->exploreButton()->click();
            auto* menu = base->sideMenu();
            QTest::keyClick(menu->tile(menu->entryTitles().indexOf(QLatin1String(entry))),
                            Qt::Key_Return);
            QTRY_COMPARE_WITH_TIMEOUT(w->route(), route, kNetworkWaitMs);
        };
        auto grab = [&](const QString& name) {
            if (grabs.isEmpty())
                return;
            auto theme = app::core::findOrCreateThemeController(w->instance.registry(),
                                                                w->instance.preferences());
            for (const auto type : {app::core::ThemeType::fullDark, app::core::ThemeType::light}) {
                theme->applyThemeType(type);
                QTest::qWait(200);
                w->host.view()->grab().save(
                    grabs + u'/' + name +
                    (type == app::core::ThemeType::light ? u"_light.png" : u"_dark.png"));
            }
            theme->applyThemeType(app::core::ThemeType::fullDark);
        };
        auto back = [&] {
            w->instance.root()->navigator().pop();
            QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/Base"), kNetworkWaitMs);
        };

        open("About Us", QStringLiteral("/AboutUs"));
        auto* about = w->page<app::accounts::ui::AboutUsPage>();
        QVERIFY(about);
        QTRY_VERIFY_WITH_TIMEOUT(about->aboutText().contains("Pakistan Stock Exchange"),
                                 kNetworkWaitMs);
        QCOMPARE(requestsTo("/brokerage/info"), 1);
        w->verifyAllNamed();
        grab(QStringLiteral("about_us"));
        std::weak_ptr<app::accounts::AboutUsController> aboutController =
            w->instance.registry().tryFind<app::accounts::AboutUsController>();
        QVERIFY(!aboutController.expired());
        back();
        // The controller went with its route: the next visit starts afresh.
        QTRY_VERIFY(aboutController.expired());

        open("Contact Us", QStringLiteral("/ContactUs"));
        auto* contact = w->page<app::accounts::ui::ContactUsPage>();
        QVERIFY(contact);
        QTRY_COMPARE_WITH_TIMEOUT(contact->rowTexts().size(), 4, kNetworkWaitMs);
        QCOMPARE(contact->rowTexts().at(0), QStringLiteral("+92 21 111 000 111"));
        QCOMPARE(contact->rowTexts().at(1), QStringLiteral("support@orvex.example"));
        w->verifyAllNamed();
        grab(QStringLiteral("contact_us"));
        back();

        // The market's status line is an alert: the bell shows its dot until tapped.
        QTRY_VERIFY_WITH_TIMEOUT(!home->notices().alerts().isEmpty(), kNetworkWaitMs);
        QVERIFY(base->header()->badgeShown());
        base->header()->bell()->click();
        QTRY_COMPARE_WITH_TIMEOUT(w->route(), QStringLiteral("/AppNotification"), kNetworkWaitMs);
        QCOMPARE(home->unreadAlerts(), 0);
        auto* notifications = w->page<app::order_status::ui::AppNotificationPage>();
        QVERIFY(notifications);
        QCOMPARE(notifications->shownAlertTexts().size(), home->notices().alerts().size());
        grab(QStringLiteral("notifications_alerts"));
        notifications->findChild<QAbstractButton*>("notifyType1")->click();
        QLineEdit* field = notifications->accountRow()->accountField();
        field->clear();
        QTest::keyClicks(field, QStringLiteral("C10001"));
        notifications->accountRow()->getButton()->click();
        auto controller =
            w->instance.registry().tryFind<app::order_status::AppNotificationController>();
        QVERIFY(controller);
        QTRY_VERIFY_WITH_TIMEOUT(controller->lastReply().success, kNetworkWaitMs);
        QCOMPARE(notifications->messageCardCount(), controller->lastReply().rows.size());
        bool askedForTheAccount = false;
        for (const QJsonObject& o : sandboxLog())
            askedForTheAccount |= o.value("path").toString().endsWith("/common/notifications") &&
                                  o.value("query").toString().contains("clientCode=C10001");
        QVERIFY2(askedForTheAccount, "no notifications request for C10001");
        w->verifyAllNamed();
        grab(QStringLiteral("notifications_messages"));
        std::weak_ptr<app::order_status::AppNotificationController> gone = controller;
        controller.reset();
        back();
        QTRY_VERIFY(gone.expired());
        // The menu's entry reaches the same page, with a controller of its own.
        open("Notification", QStringLiteral("/AppNotification"));
        QVERIFY(w->page<app::order_status::ui::AppNotificationPage>());
        QCOMPARE(w->instance.registry()
                     .tryFind<app::order_status::AppNotificationController>()
                     ->notifyType(),
                 0);
        back();

        open("Fund Deposit", QStringLiteral("/FundDeposit"));
        QTRY_COMPARE_WITH_TIMEOUT(requestsTo("/common/fds-url"), 1, kNetworkWaitMs);
        auto deposit = w->instance.registry().tryFind<app::cash_reports::FundDepositController>();
        QVERIFY(deposit);
        QTRY_VERIFY_WITH_TIMEOUT(!deposit->urlInfo().url.isEmpty(), kNetworkWaitMs);
        // The address arrived: the view turned from waiting to the page (the web page itself
        // opens only over https, which the sandbox does not serve).
        auto* view = w->page<app::cash_reports::ui::FundDepositView>();
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(view->webView(), kNetworkWaitMs);
        QVERIFY(deposit->depositAddress().startsWith(deposit->urlInfo().url));
        w->verifyAllNamed();
        grab(QStringLiteral("fund_deposit"));
        std::weak_ptr<app::cash_reports::FundDepositController> depositGone = deposit;
        deposit.reset();
        back();
        QTRY_VERIFY(depositGone.expired());
    }
};

// The Fund Deposit page opens the web view: the web engine wants the start the program gives
// it (shared GL contexts before the application, and no sandbox for root).
int main(int argc, char** argv) {
    return integrationtest::runWithWebEngine<TestPageSetSandbox>(argc, argv);
}
#include "test_page_set_sandbox.moc"
