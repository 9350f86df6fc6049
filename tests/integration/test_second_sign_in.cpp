// Two users, one after the other, in one run of the window: the second must meet a terminal that
// works for it and holds nothing of the first (sockets on a fresh token, tickets, accounts, PINs).

#include "app/accounts/client_directory.h"
#include "app/accounts/client_info.h"
#include "app/cash_reports/account_statement_controller.h"
#include "app/cash_reports/cash_withdrawal_controller.h"
#include "app/cash_reports/fund_deposit.h"
#include "app/cash_reports/ledger.h"
#include "app/cash_reports/report_generator_controller.h"
#include "app/cash_reports/reports.h"
#include "app/cash_reports/transaction_statement.h"
#include "app/cash_reports/transaction_statement_controller.h"
#include "app/connections/live_connections.h"
#include "app/connections/socket_connection_manager.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/ui/app_root_widget.h"
#include "app/desktop/log_service_rows.h"
#include "app/market/heat_map.h"
#include "app/market/market_overview_rows.h"
#include "app/order_status/activity_store.h"
#include "app/order_status/logs/activity_log_controller.h"
#include "app/order_status/logs/order_log_filter_state.h"
#include "app/order_status/logs/outstanding_log_controller.h"
#include "app/order_status/logs/trade_log_controller.h"
#include "app/order_status/outstanding_store.h"
#include "app/orders/d_cancel_order_controller.h"
#include "app/orders/d_detailed_buy_sell_controller.h"
#include "app/orders/d_order_controller.h"
#include "app/orders/order_ticket_set.h"
#include "app/orders/symbol_wise_bulk_order_controller.h"
#include "app/portfolio/future_expire.h"
#include "app/portfolio/portfolio_item_details.h"
#include "app/portfolio/portfolio_repositories.h"
#include "app/portfolio/risk_summary.h"
#include "app/research/company_data.h"
#include "app/research/historical_prices.h"
#include "app/services/use_cases.h"
#include "app/session/credential_change.h"
#include "app/session/desktop_session_controller.h"
#include "app/session/session_context.h"
#include "app/session/session_repositories.h"
#include "app/session/ui/desktop_sign_in_page.h"
#include "app/session/ui/sign_in_widgets.h"
#include "app/terminal/desktop_services.h"
#include "app/terminal/ui/root_view.h"
#include "app/ui_kit/ui/feedback/toast_host.h"
#include "app/watch/live_market_watch.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/order_opening.h"
#include "engine/api/clock.h"
#include "integration/no_keyring.h"
#include "integration_live/live_window.h"
#include "sandbox/sandbox_harness.h"
#include "support/accessible_names.h"
#include "support/fake_app_host.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace app::connections;

namespace {

// signIn types this one password for whichever user it is given, so a test can use only sandbox
// users that accept it.
constexpr auto kPassword = "Velmora#2026";
// Upper limit in milliseconds for one wait. The waits poll and return as soon as their condition
// holds, so the full 15 seconds are spent only when something fails.
constexpr int kNetworkWaitMs = 15000;

} // namespace

// The tests share one sandbox process and its request log, while each builds its own Window on its
// own preference file. Qt Test runs the slots in the order they are declared, and the first one
// expects exactly one socket-token request in the whole log, so a test that signs in must not be
// placed before it.
class TestSecondSignIn : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir, so it is destroyed first: the process object is gone before the
    // temporary directory is removed.
    std::unique_ptr<sandboxtest::SandboxProcess> m_sandbox;
    QString m_config;

    // Reads the whole log file again on every call, so the result is as fresh as what the sandbox
    // has written so far. A file that can't be opened gives an empty list, which a caller can't
    // tell from a log without requests.
    QList<QJsonObject> sandboxLog() const {
        QList<QJsonObject> out;
        QFile f(m_sandbox->logFile());
        if (!f.open(QIODevice::ReadOnly))
            return out;
        // The log holds one JSON object per line. The empty piece after the last newline, or a
        // line only half written, parses to an empty object and is left out.
        for (const QByteArray& line : f.readAll().split('\n'))
            if (const QJsonObject o = QJsonDocument::fromJson(line).object(); !o.isEmpty())
                out << o;
        return out;
    }
    // Matches the end of the path, so a prefix in front of it does not matter. The count runs from
    // the start of the sandbox across all tests; to count the requests of one step, take the
    // number before it and compare the difference.
    int requestsTo(const QString& pathEnd) const {
        int n = 0;
        for (const QJsonObject& o : sandboxLog())
            if (o.value(QLatin1String("path")).toString().endsWith(pathEnd))
                ++n;
        return n;
    }

private Q_SLOTS:
    void initTestCase() {
        // Removed before the sandbox is started, so a value from the caller's shell reaches
        // neither this process's later reads nor the child processes that inherit its environment.
        qunsetenv("VELMORA_CONFIG");
        QVERIFY(m_dir.isValid());
        QString error;
        // startSandbox fills m_sandbox and returns the configuration path that each Window loads.
        // An empty path means the start failed, and then error holds the text to show.
        m_config = livetest::startSandbox(m_dir, m_sandbox,
                                          QStringList{"--speed", "0.001", "--market-open"}, &error);
        QVERIFY2(!m_config.isEmpty(), qPrintable(error));
    }

    void cleanupTestCase() {
        // Qt Test calls this even when initTestCase has failed, and the pointer may still be null
        // then.
        if (m_sandbox)
            m_sandbox->stop();
    }

    void secondUserGetsAFreshSession();
    void everyWiredRowResolvesAndLeavesWithItsUser();
    void everyPanelOfTheDealerNamesItsControls();
};

namespace {

// One running application: a fake host and clock, the instance over them and the root view.
// Several users sign in and out of the same Window, which is what lets a test see whether
// something outlives its user. The authStatus handler keeps `this`, so a Window has to stay where
// it was built and can't be copied or moved.
struct Window {
    engine::FakeClock clock;
    testing::FakeAppHost host;
    // Takes the address of host and a reference to clock, so both must be declared above it; they
    // are then built before it and destroyed after it.
    app::core::AppInstance instance{&host, clock};
    app::terminal::ui::RootView* root = nullptr;
    // Gets one entry per successful authStatus message and is not cleared between users. Callers
    // note its size before a sign-in and wait for it to grow from there.
    QList<ServerKind> authenticated;

    // The authStatus handler is registered before the constructor returns, so before a test can
    // type a sign-in; the answers to the first sign-in are therefore counted too.
    Window(const QString& config, const QString& prefs) {
        instance.openPreferenceStore(prefs);
        instance.loadConfig(config);
        // Laid out in the window as the application lays it out: pages take the whole width.
        root = app::terminal::ui::placeRootView(instance, host.view());
        root->start(QString(), std::nullopt);
        host.view()->resize(1600, 900);
        // QWidget::isVisible is true only when the ancestors are shown as well, so the search for
        // visible loading labels would find nothing in a window that was never shown.
        host.view()->show();
        liveConnectionsOf(instance).manager().dispatcher().on(
            QStringLiteral("authStatus"), [this](const FeedMessage& m) {
                // Data that is not an object, or has no "success" field, reads as false here, so
                // only an explicit true is counted.
                if (m.data.toObject().value(QStringLiteral("success")).toBool())
                    authenticated.append(m.server);
            });
    }
    // The sign-in and sign-out waits poll this value: "/DBase" once the terminal is reached,
    // "/DLogin" once the sign-in page is back.
    QString route() const { return root->currentRoute(); }
    // The signed-in page's Buy ticket (made with the page's order entry).
    app::orders::DOrderController* buyTicket() {
        // The cast gives null both when no ticket set is found and when the one found is of
        // another type, and buyTicket then returns null. The pointer it returns owns nothing: the
        // ticket set ends with the sign-out, so fetch the ticket again after each sign-in.
        auto* set = dynamic_cast<app::orders::OrderTicketSet*>(
            registry().tryFind<app::workspace::OrderTickets>().get());
        return set ? &set->defaultController() : nullptr;
    }
    // Starts the load and keeps the event loop running until the controller reports its account
    // codes, since the answer arrives through that loop. False means the time ran out. The ticket
    // must stay alive for the whole wait.
    bool accountsLoaded(app::orders::DOrderController* t) {
        t->loadOrderWindowClients();
        return QTest::qWaitFor([t] { return t->accountCodesLoaded(); }, kNetworkWaitMs);
    }
    app::core::ServiceRegistry& registry() { return instance.registry(); }

    // Types into the sign-in card as a user would and presses Enter.
    bool signIn(const QString& user) {
        // Looked up on each call instead of being kept, because one Window goes through several
        // sign-ins. Without a sign-in page in the view the result is false, so a signed-in user
        // has to be signed out first.
        auto* page = root->findChild<app::session::ui::DesktopSignInPage*>();
        if (!page)
            return false;
        QLineEdit* userId = page->userIdField()->input();
        QLineEdit* password = page->passwordField()->input();
        // Typing adds to what a field already holds. If the previous user's name were still there,
        // DEALER01 after CUST01 would be sent as "CUST01DEALER01".
        userId->clear();
        password->clear();
        QTest::keyClicks(userId, user);
        QTest::keyClicks(password, QLatin1String(kPassword));
        QTest::keyClick(password, Qt::Key_Return);
        // Reaching the route is all that is awaited here. The sockets may still be connecting when
        // signIn returns true, so tests that need them go on to call allAuthenticatedSince.
        if (!QTest::qWaitFor([&] { return route() == QStringLiteral("/DBase"); }, kNetworkWaitMs))
            return false;
        host.runFrameCallbacks(); // the terminal's first frame starts its home start
        return true;
    }
    // `before` is the size of `authenticated` taken before the sign-in. The sockets of an earlier
    // user have left their entries in the list, so the size alone says nothing about the new
    // session.
    bool allAuthenticatedSince(qsizetype before) {
        auto& m = liveConnectionsOf(instance).manager();
        return QTest::qWaitFor(
            [&] {
                // Three new successes are needed, one for each socket: with before = 3 the list
                // must reach 6. More are accepted, as a socket that reconnects adds another entry.
                // The states are checked too, because an entry stays in the list after its socket
                // has dropped.
                return authenticated.size() >= before + 3 &&
                       m.stateOf(ServerKind::Feed) == SocketState::Connected &&
                       m.stateOf(ServerKind::Message) == SocketState::Connected &&
                       m.stateOf(ServerKind::Chart) == SocketState::Connected;
            },
            kNetworkWaitMs);
    }
    // Returns true once the sign-in page is back and the delayed work has had its time, so the
    // caller can look at once for what the session left behind. It needs a signed-in user.
    bool signOut() {
        app::session::desktopSessionFor(registry())->logoutDesktop();
        if (!QTest::qWaitFor([&] { return route() == QStringLiteral("/DLogin"); }, kNetworkWaitMs))
            return false;
        // The user takes a while to sign in again: every delayed step of the sign-out has run.
        clock.advance(60000);
        // Advancing the fake clock does not run the event loop. This real wait does, so queued
        // calls and deferred deletions are carried out before the caller looks.
        QTest::qWait(100);
        return true;
    }
};

} // namespace

// Signs in CUST01, then DEALER01, then CUST01 again in one window. The second sign-in shows that
// nothing passes to another user, the third that even the returning user does not get the old
// ticket back.
void TestSecondSignIn::secondUserGetsAFreshSession() {
    Window w(m_config, m_dir.filePath(QStringLiteral("prefs.json")));
    QVERIFY(w.signIn(QStringLiteral("CUST01")));
    QVERIFY(w.allAuthenticatedSince(0));
    // An absolute count, valid because this is the first sign-in the sandbox sees. It also shows
    // that the three sockets share one token request instead of asking one each.
    QCOMPARE(requestsTo(QStringLiteral("/auth/socket-token")), 1);
    // The first user fills a ticket: account, PIN, quantity.
    app::orders::DOrderController* first = w.buyTicket();
    QVERIFY(first);
    QVERIFY(w.accountsLoaded(first));
    first->setAccountText(QStringLiteral("C10001"));
    first->setPinText(QStringLiteral("1234"));
    first->setVolumeText(QStringLiteral("500"));
    // Held weakly, so that the test does not itself keep the ticket set alive; a shared pointer
    // here would make the expiry check after the sign-out fail every time.
    std::weak_ptr<app::workspace::OrderTickets> firstTickets =
        w.registry().tryFind<app::workspace::OrderTickets>();

    QVERIFY(w.signOut());
    // Sign-out ends the user's tickets with everything they held.
    QVERIFY(firstTickets.expired());
    // The socket states below are read once and not polled, so the sockets get this time to finish
    // closing.
    QTest::qWait(200);
    auto& manager = liveConnectionsOf(w.instance).manager();
    for (ServerKind k : {ServerKind::Feed, ServerKind::Message, ServerKind::Chart})
        QCOMPARE(manager.stateOf(k), SocketState::Disconnected);

    for (const QString& user : {QStringLiteral("DEALER01"), QStringLiteral("CUST01")}) {
        // Both starting values are taken before the sign-in, since its token request and socket
        // answers can arrive while signIn is still waiting for the route.
        const int tokensBefore = requestsTo(QStringLiteral("/auth/socket-token"));
        const qsizetype authBefore = w.authenticated.size();
        QVERIFY2(w.signIn(user), qPrintable(user));
        // A new session asks a new token: the one of the session that ended is revoked.
        QVERIFY2(w.allAuthenticatedSince(authBefore), qPrintable(user));
        // Exactly one more: the count goes from 1 to 2 for the dealer and from 2 to 3 for the
        // returning customer. An equal count would mean the old token was used again, a higher one
        // that it was asked for more than once.
        QCOMPARE(requestsTo(QStringLiteral("/auth/socket-token")), tokensBefore + 1);
        app::orders::DOrderController* ticket = w.buyTicket();
        QVERIFY(ticket);
        // Checked before the accounts are loaded, so the fields are seen as the new ticket starts
        // out. The first user had left C10001, 1234 and 500 in them.
        QVERIFY(ticket->accountText().isEmpty());
        QVERIFY(ticket->pinText().isEmpty());
        QVERIFY(ticket->volumeText().isEmpty());
        QVERIFY(w.accountsLoaded(ticket));
        if (user == QStringLiteral("DEALER01")) {
            // The dealer's own clients, asked in the dealer's session.
            QVERIFY(ticket->accountCodes().contains(QStringLiteral("D20001")));
            // C10001 is the account the first user typed. Finding it here would mean that the
            // customer's account list had been carried into the dealer's session.
            QVERIFY(!ticket->accountCodes().contains(QStringLiteral("C10001")));
            ticket->setAccountText(QStringLiteral("D20001"));
            // A result that converts to false is taken as "no objection" to the account, which is
            // one of the codes just loaded.
            QVERIFY(!ticket->validateDOrderAccount());
            // What the sockets tell the user reaches the signed-in page.
            Q_EMIT liveConnectionsOf(w.instance).toast(QStringLiteral("Socket Token refused"));
            // The macro evaluates its expression again on each poll, so the lambda is called in
            // place and searches the toasts afresh every time; a toast that appears later is still
            // found.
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
        // The last user is not signed out here; the Window is destroyed with the session still
        // open.
        if (user == QStringLiteral("CUST01"))
            break;
        QVERIFY(w.signOut());
    }
}

namespace {

using Lookup = std::function<std::shared_ptr<void>(app::core::ServiceRegistry&)>;
// The conversion to shared_ptr<void> hides the type but keeps the same reference count. A weak
// pointer made from the result therefore expires exactly when the real object does.
template <class T> Lookup lookupOf(const QString& tag = {}) {
    return [tag](app::core::ServiceRegistry& r) -> std::shared_ptr<void> { return r.find<T>(tag); };
}

// How each wired row of the desktop table is looked up: its registered type and tag.
QHash<int, Lookup> wiredRowLookups() {
    namespace cr = app::cash_reports;
    namespace os = app::order_status;
    // The log controllers are registered twice under the same type: without a tag for the single
    // panels and with this tag for the tabs of the Logs panel. Rows 5 and 14 are such a pair, both
    // TradeLogController.
    const QString logs = QLatin1String(app::desktop::kLogsPageTag);
    // The keys are row numbers of the desktop table and their order has no meaning. A wired row
    // added to that table needs an entry here, or the row test fails with the row's number and
    // type name.
    return {
        {1, lookupOf<app::workspace::DesktopWorkspaceController>()},
        {2, lookupOf<app::watch::LiveMarketWatch>()},
        {3, lookupOf<app::watch::CapWatchRepositoryImpl>()},
        {4, lookupOf<app::services::CapWatchUseCase>()},
        {13, lookupOf<os::OrderLogFilterState>(logs)},
        {24, lookupOf<app::accounts::AccountInsightsController>()},
        {27, lookupOf<app::orders::SymbolWiseBulkOrderController>()},
        {30, lookupOf<app::accounts::AccountDirectoryController>()},
        {37, lookupOf<app::connections::SocketTokenRepository>()},
        {38, lookupOf<app::watch::CapLockRSImpl>()},
        {39, lookupOf<app::watch::SymbolListImpl>()},
        {40, lookupOf<app::watch::MarketTypeImpl>()},
        {42, lookupOf<os::NotificationsDataRepositoryImpl>()},
        {43, lookupOf<app::watch::FavouritePreferRepository>()},
        {47, lookupOf<os::OrderLogsRepositoryImpl>()},
        {53, lookupOf<app::orders::BuyingPowerRepositoryImpl>()},
        {55, lookupOf<cr::AvailableCashRepository>()},
        {56, lookupOf<cr::WithDrawalRequestRepository>()},
        {57, lookupOf<cr::PendingWithDrawalRequestRepository>()},
        {58, lookupOf<cr::CancelPayRequestRepository>()},
        {59, lookupOf<app::accounts::ClientAnalysisRepositoryImpl>()},
        {62, lookupOf<app::accounts::ProfileRepositoryImpl>()},
        {63, lookupOf<app::accounts::AboutUsRepository>()},
        {64, lookupOf<app::accounts::ContactUsRepositoryImpl>()},
        {65, lookupOf<app::market::AnalyticsRepositoryImpl>()},
        {66, lookupOf<app::market::GainerLooserRepositoryImpl>()},
        {67, lookupOf<app::market::SectorPerformanceRepositoryImpl>()},
        {68, lookupOf<app::orders::SymbolWiseRepositoryImpl>()},
        {70, lookupOf<app::market::NetAssetValueRepositoryImpl>()},
        {74, lookupOf<app::market::PreviousIndicesRepositoryImpl>()},
        {77, lookupOf<app::services::SocketTokenUseCase>()},
        {78, lookupOf<app::services::CapLockRSUseCase>()},
        {79, lookupOf<app::services::SymbolListUseCase>()},
        {80, lookupOf<app::services::MarketTypeUseCase>()},
        {81, lookupOf<app::services::NotificationsUseCase>()},
        {82, lookupOf<app::services::LoadFavouritePreferUseCase>()},
        {83, lookupOf<app::services::SaveFavouritePreferUseCase>()},
        {84, lookupOf<app::services::LogoutUseCase>()},
        {85, lookupOf<app::services::ChangePasswordUseCase>()},
        {86, lookupOf<app::services::ChangePinUseCase>()},
        {87, lookupOf<app::services::TradeLogsUseCase>()},
        {88, lookupOf<app::services::ClientListUseCase>()},
        {89, lookupOf<app::services::AccountSummaryUseCase>()},
        {90, lookupOf<app::services::AccountPositionReportUseCase>()},
        {91, lookupOf<app::services::AssetsDetailsUseCase>()},
        {92, lookupOf<app::services::CompanyDataUseCase>()},
        {93, lookupOf<app::services::CompanyDataLP5UseCase>()},
        {94, lookupOf<app::services::SymbolHistoricalPricesUseCase>()},
        {95, lookupOf<app::services::BuyingPowerUseCase>()},
        {96, lookupOf<app::services::FundDepositUseCase>()},
        {97, lookupOf<app::services::AvailableCashUseCase>()},
        {98, lookupOf<app::services::WithDrawalRequestUseCase>()},
        {99, lookupOf<app::services::PendingWithDrawalRequestUseCase>()},
        {100, lookupOf<app::services::CancelPayRequestUseCase>()},
        {101, lookupOf<app::services::ClientCgtUseCase>()},
        {102, lookupOf<app::services::ClientMarkupUseCase>()},
        {103, lookupOf<app::services::TradingHistoryUseCase>()},
        {104, lookupOf<app::services::FundsInOutUseCase>()},
        {105, lookupOf<app::services::ReportsUseCase>()},
        {106, lookupOf<app::services::ProfileUseCase>()},
        {107, lookupOf<app::services::AboutUsUseCase>()},
        {108, lookupOf<app::services::ContactUsUseCase>()},
        {109, lookupOf<app::services::AnalyticsUseCase>()},
        {110, lookupOf<app::services::GainerLooserUseCase>()},
        {111, lookupOf<app::services::SectorPerformanceUseCase>()},
        {112, lookupOf<app::services::SymbolWiseUseCase>()},
        {113, lookupOf<app::services::FutureExpireUseCase>()},
        {114, lookupOf<app::services::NetAssetValueUseCase>()},
        {115, lookupOf<app::services::AccountListUseCase>()},
        {116, lookupOf<app::services::RiskSummaryUseCase>()},
        {117, lookupOf<app::services::TransactionStatementUseCase>()},
        {118, lookupOf<app::services::PreviousIndicesUseCase>()},
        {119, lookupOf<app::services::PortfolioItemDetailsUseCase>()},
        {120, lookupOf<app::services::ExposureDetailUseCase>()},
        {121, lookupOf<app::services::TransactionDetailsUseCase>()},
        {5, lookupOf<os::TradeLogController>()},
        {6, lookupOf<os::ActivityLogController>()},
        {7, lookupOf<os::DActivityLogsStore>()},
        {8, lookupOf<os::OutstandingLogController>()},
        {9, lookupOf<os::DOutstandingLogsStore>()},
        {10, lookupOf<app::desktop::ConsolidatedTradeLogs>()},
        {11, lookupOf<app::orders::DCancelOrderController>()},
        {12, lookupOf<app::desktop::ConsolidatedOutstandingLogs>()},
        {14, lookupOf<os::TradeLogController>(logs)},
        {15, lookupOf<os::ActivityLogController>(logs)},
        {16, lookupOf<os::OutstandingLogController>(logs)},
        {17, lookupOf<app::desktop::ConsolidatedTradeLogs>(logs)},
        {18, lookupOf<app::desktop::ConsolidatedOutstandingLogs>(logs)},
        {19, lookupOf<app::orders::DDetailedBuySellController>()},
        {20, lookupOf<cr::DCashWithdrawal>()},
        {21, lookupOf<cr::DMiscReports>()},
        {22, lookupOf<app::market::HeatMapController>()},
        {23, lookupOf<cr::FundDepositController>()},
        {25, lookupOf<app::market::GainerLooserController>()},
        {26, lookupOf<app::market::SectorPerformanceController>()},
        {28, lookupOf<app::portfolio::FutureExpireController>()},
        {29, lookupOf<app::market::NetAssetValueController>()},
        {31, lookupOf<app::portfolio::RiskSummaryController>()},
        {32, lookupOf<cr::AccountStatementController>()},
        {33, lookupOf<cr::TransactionStatementController>()},
        {34, lookupOf<app::market::PreviousIndicesController>()},
        {35, lookupOf<app::portfolio::DPortfolioDetails>()},
        {36, lookupOf<DesktopSocketConnectionManager>()},
        {41, lookupOf<app::session::ClientListRepository>()},
        {44, lookupOf<app::session::LogoutImpl>()},
        {45, lookupOf<app::session::ChangePasswordRepositoryImpl>()},
        {46, lookupOf<app::session::ChangePinRepositoryImpl>()},
        {48, lookupOf<app::portfolio::AccountSummaryRepositoryImpl>()},
        {49, lookupOf<app::portfolio::AssetsDetailsRepositoryImpl>()},
        {50, lookupOf<app::research::CompanyDataRepositoryImpl>()},
        {51, lookupOf<app::research::CompanyDataLP5RepositoryImpl>()},
        {52, lookupOf<app::research::SymbolHistoricalPricesRepositoryImpl>()},
        {54, lookupOf<cr::FundDepositRepositoryImpl>()},
        {60, lookupOf<cr::ReportsRepositoryImpl>()},
        {61, lookupOf<app::accounts::ProfileRepositoryImpl>()},
        {69, lookupOf<app::portfolio::FutureExpireRepositoryImpl>()},
        {71, lookupOf<app::accounts::AccountListRepositoryImpl>()},
        {72, lookupOf<app::portfolio::RiskSummaryRepositoryImpl>()},
        {73, lookupOf<cr::TransactionStatementRepositoryImpl>()},
        {75, lookupOf<app::portfolio::PortfolioItemDetailsRepositoryImpl>()},
        {76, lookupOf<cr::TransactionDetailsRequestRepository>()},
    };
}

// The five log controllers under `tag`, by name.
QList<std::pair<const char*, app::order_status::LogWindowController*>>
logControllers(app::core::ServiceRegistry& r, const QString& tag) {
    namespace os = app::order_status;
    // These are plain pointers into objects the registry holds, so use them before the user signs
    // out. The two consolidated entries are wrappers, and the controller is taken from inside
    // them.
    return {
        {"trade", r.find<os::TradeLogController>(tag).get()},
        {"activity", r.find<os::ActivityLogController>(tag).get()},
        {"outstanding", r.find<os::OutstandingLogController>(tag).get()},
        {"consolidated trade", r.find<app::desktop::ConsolidatedTradeLogs>(tag)->controller.get()},
        {"consolidated outstanding",
         r.find<app::desktop::ConsolidatedOutstandingLogs>(tag)->controller.get()}};
}

// The Logs panel's tabs hold its one filter state, made for the signed-in user; the single log
// panels hold none. Gives the first fault found, or nothing.
QString logFilterFault(app::core::ServiceRegistry& r, const QString& user) {
    const QString logs = QLatin1String(app::desktop::kLogsPageTag);
    auto filter = r.find<app::order_status::OrderLogFilterState>(logs);
    // The trader field starts with the user's own id and everything else at its neutral value:
    // side "ALL", page 0, the rest empty. A state kept from CUST01 would show that name in
    // DEALER01's session and fail here.
    if (filter->traderText != user || !filter->accountText.isEmpty() ||
        !filter->symbolText.isEmpty() || filter->side != QLatin1String("ALL") ||
        !filter->sideSelection.isEmpty() || filter->page != 0)
        return QStringLiteral("initial filter state, trader ") + filter->traderText;
    // Compares addresses, not contents: a tab with its own state and the same values is still a
    // fault, because a filter set in one tab would not reach the others.
    for (const auto& [name, c] : logControllers(r, logs))
        if (c->tabFilterState() != filter.get())
            return QStringLiteral("tab without the shared state: ") + QLatin1String(name);
    for (const auto& [name, c] : logControllers(r, QString()))
        if (c->tabFilterState())
            return QStringLiteral("single panel with a filter state: ") + QLatin1String(name);
    return {};
}

// The insights state is the desktop variant, over the four report use cases, which share the
// one registered repository. Gives the first fault found, or nothing.
QString insightsFault(app::core::ServiceRegistry& r) {
    if (!qobject_cast<app::accounts::DAccountInsights*>(
            r.find<app::accounts::AccountInsightsController>().get()))
        return QStringLiteral("not the desktop variant");
    const auto repository = r.find<app::accounts::ClientAnalysisRepositoryImpl>();
    // Asked before the find calls below, because a lookup builds what is not there yet. After them
    // this check would pass even if the insights state had never used these use cases.
    if (!r.isBuilt<app::services::ClientCgtUseCase>() ||
        !r.isBuilt<app::services::TradingHistoryUseCase>() ||
        !r.isBuilt<app::services::ClientMarkupUseCase>() ||
        !r.isBuilt<app::services::FundsInOutUseCase>())
        return QStringLiteral("a report use case was not built by the panel's state");
    if (r.find<app::services::ClientCgtUseCase>()->repository() != repository ||
        r.find<app::services::TradingHistoryUseCase>()->repository() != repository ||
        r.find<app::services::ClientMarkupUseCase>()->repository() != repository ||
        r.find<app::services::FundsInOutUseCase>()->repository() != repository)
        return QStringLiteral("a report use case over another repository");
    return {};
}

// Opens every panel of the catalogue, so that each builds its body and the body its controller.
// The terminal lays its pages out after its first frame: the panels are opened once it has.
bool openEveryPanel(app::core::ServiceRegistry& registry) {
    auto ws = registry.find<app::workspace::DesktopWorkspaceController>();
    if (!QTest::qWaitFor([&] { return ws->workspaceInitialised(); }, kNetworkWaitMs))
        return false;
    QTest::qWait(100);
    const auto panels = ws->panels(); // each toggle replaces the list
    for (const auto& panel : panels)
        if (!ws->isPanelVisible(panel.id))
            ws->togglePanel(panel.id);
    QTest::qWait(200);
    // Reads the list again, since the copy above still has the flags from before the toggles.
    for (const auto& panel : ws->panels())
        if (!panel.isVisible)
            return false;
    return true;
}

} // namespace

// With the user's panels open, every wired row of the terminal's table gives its object; the
// user's objects end with the sign-out, and the next user's lookups build new ones while the
// one socket manager stays.
void TestSecondSignIn::everyWiredRowResolvesAndLeavesWithItsUser() {
    Window w(m_config, m_dir.filePath(QStringLiteral("rows.json")));
    QVERIFY(w.signIn(QStringLiteral("CUST01")));
    QVERIFY(openEveryPanel(w.registry()));
    const QHash<int, Lookup> lookups = wiredRowLookups();
    // Must come before the loop over the rows. That loop looks up rows 101 to 104, the four report
    // use cases, and would build them itself, leaving the check for what the panel built without
    // meaning.
    QVERIFY2(insightsFault(w.registry()).isEmpty(), qPrintable(insightsFault(w.registry())));
    // Weak pointers, so that the test does not hold the first user's objects past the sign-out.
    // The strong pointer `made` lasts for one turn of the loop only.
    QHash<int, std::weak_ptr<void>> first;
    QList<int> pending;
    for (const app::core::ServiceRow& row : app::terminal::desktopServiceRows()) {
        if (!row.isWired()) {
            // Unwired rows are collected and the loop goes on, so the wired ones are still
            // checked; the test fails after the loop and names the first of them.
            pending << row.row;
            continue;
        }
        const QByteArray name = QByteArray::number(row.row) + ' ' + row.typeName.toUtf8();
        // Asked first because value() returns an empty function for a missing key, and calling
        // that throws without saying which row was meant.
        QVERIFY2(lookups.contains(row.row), name.constData());
        std::shared_ptr<void> made;
        // An exception leaving a test function would not name the row. Caught here, it becomes an
        // ordinary failure with the row's number, type name and reason.
        try {
            made = lookups.value(row.row)(w.registry());
        } catch (const std::exception& e) {
            QFAIL(QByteArray(name + ": " + e.what()).constData());
        }
        QVERIFY2(made, name.constData());
        first.insert(row.row, made);
    }
    QVERIFY2(pending.isEmpty(),
             qPrintable(QStringLiteral("row %1 registers nothing").arg(pending.value(0))));
    QVERIFY(first.contains(16)); // the Logs panel's tabs are rows too
    QString fault = logFilterFault(w.registry(), QStringLiteral("CUST01"));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // A void pointer may be cast back only to the type it was made from, so the cast names
    // OutstandingLogController, the type of row 16, and the step up to the base class follows from
    // there.
    app::order_status::LogWindowController* outstandingTab =
        std::static_pointer_cast<app::order_status::OutstandingLogController>(
            first.value(16).lock())
            .get();
    QCOMPARE(app::desktop::logsControllerForTab(w.registry(), 0).get(), outstandingTab);
    // A strong pointer, unlike the others: while it is held the address can't be given to a new
    // object, so the comparison after the next sign-in really means the same manager.
    const std::shared_ptr<void> manager = first.value(36).lock();

    QVERIFY(w.signOut());
    QTest::qWait(200);
    // Row 36, the socket manager, belongs to the application and not to the user, so it is the one
    // row left out.
    for (auto it = first.cbegin(); it != first.cend(); ++it)
        if (it.key() != 36)
            QVERIFY2(it.value().expired(), qPrintable(QString::number(it.key())));
    QVERIFY(!first.value(36).expired());

    QVERIFY(w.signIn(QStringLiteral("DEALER01")));
    QVERIFY(openEveryPanel(w.registry()));
    // The first user's objects were seen to expire above, so a pointer returned here belongs to an
    // object built after that sign-out.
    for (auto it = first.cbegin(); it != first.cend(); ++it)
        QVERIFY2(lookups.value(it.key())(w.registry()), qPrintable(QString::number(it.key())));
    QCOMPARE(lookups.value(36)(w.registry()), manager);
    // The next user's Logs panel starts from its own filter state.
    fault = logFilterFault(w.registry(), QStringLiteral("DEALER01"));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY2(insightsFault(w.registry()).isEmpty(), qPrintable(insightsFault(w.registry())));
    QVERIFY(w.signOut());
}

// Every panel opens, the Heat Map's web view among them: the web engine gets the program's start
// (shared GL contexts before the application, no sandbox for root).
// A dealer's terminal has panels and states a customer's has not (the client directory, risk
// across clients, the symbol-wise tools): with every panel of the catalogue opened in turn, each
// control carries a name a screen reader can speak, and no list is left on its loading text.
void TestSecondSignIn::everyPanelOfTheDealerNamesItsControls() {
    Window w(m_config, m_dir.filePath(QStringLiteral("prefs-dealer.json")));
    QVERIFY(w.signIn(QStringLiteral("DEALER01")));
    QVERIFY(w.allAuthenticatedSince(0));
    QWidget* window = w.host.view()->window();
    auto ws = w.registry().find<app::workspace::DesktopWorkspaceController>();
    const auto loadingLabels = [window] {
        QStringList out;
        // The text must match exactly, with the single ellipsis character and not three dots.
        // Hidden labels are skipped, as a list that has loaded may keep its label out of sight.
        for (auto* label : window->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == QStringLiteral("Loading…"))
                out << testing::describeWidget(label);
        return out;
    };
    // Gathered over all panels and checked once at the end, so one run lists everything that lacks
    // a name instead of stopping at the first.
    QSet<QString> unnamed;
    // The panel ids are written out as 1 to 36. A panel added with a higher id is not covered
    // until this limit is raised.
    for (int id = 1; id <= 36; ++id) {
        const QString panel = QString::number(id);
        ws->showAndFocusPanel(panel);
        // Waits for the panel's lists before the names are checked, so that controls created with
        // the loaded data are included. On a timeout the test ends here and names the panel and
        // its labels.
        QTRY_VERIFY2_WITH_TIMEOUT(loadingLabels().isEmpty(),
                                  qPrintable(panel + ": " + loadingLabels().join(u", ")),
                                  kNetworkWaitMs);
        for (const QString& c : testing::unnamedControls(window))
            unnamed.insert(panel + ": " + c);
    }
    QStringList list(unnamed.begin(), unnamed.end());
    // A QSet has no fixed order, so sorting keeps the report the same from one run to the next.
    list.sort();
    QVERIFY2(list.isEmpty(), qPrintable(list.join(u'\n')));
}

// Written by hand instead of using QTEST_MAIN, because the environment variable and the attribute
// have to be set before QApplication is built.
int main(int argc, char** argv) {
    // Chromium refuses to start as root with its sandbox on. The flag is added to those already
    // set, and only if it is missing: "--a" becomes "--a --no-sandbox", and with nothing set
    // trimmed() removes the leading space.
    if (geteuid() == 0 && !qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                QByteArray(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --no-sandbox").trimmed());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Built after the application object, and so destroyed before it.
    TestSecondSignIn test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_second_sign_in.moc"
