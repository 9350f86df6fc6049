// The loads of the account, order and session screens go through the use case the window's
// registry holds: with a test double repository in its place (over a second server on loopback,
// or over a session API of the test's), what the screen shows and what is sent change with it,
// while the window's own back office is never asked.
#include "app/accounts/brokerage_info_pages.h"
#include "app/connections/live_connections.h"
#include "app/core/app_instance.h"
#include "app/core/net/shared_http_client.h"
#include "app/core/registry/service_registry.h"
#include "app/desktop/ui/detailed_panel_bodies.h"
#include "app/desktop/ui/order_follow_up_bodies.h"
#include "app/desktop/ui/order_panel_bodies.h"
#include "app/orders/d_cancel_order_controller.h"
#include "app/orders/desktop_order_entry.h"
#include "app/orders/rest_buying_power_source.h"
#include "app/orders/symbol_wise_bulk_order_controller.h"
#include "app/portfolio/account_position_controller.h"
#include "app/services/account_panels_context.h"
#include "app/services/credential_change_wiring.h"
#include "app/services/session_use_cases.h"
#include "app/services/use_cases.h"
#include "app/session/credential_change.h"
#include "app/session/desktop_session_controller.h"
#include "app/session/session_context.h"
#include "app/terminal/desktop_services.h"
#include "app/terminal/info_page_rows.h"
#include "app/watch/reference_data.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/ui/panel_bodies.h"
#include "app/workspace/workspace_services.h"
#include "core_net/scripted_http_server.h"
#include "engine/api/clock.h"
#include "integration_live/live_window.h"
#include "session/session_fakes.h"

#include <QJsonDocument>
#include <QtTest>

namespace {

// Refusals go out with status 200 as well, so a screen can tell success from failure only by the
// "success" field in the body.
QByteArray jsonReply(const QJsonObject& body) {
    return ScriptedHttpServer::response(200, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

// The answer for a path ownAnswer does not know. Its message names the server, so a screen that
// shows it reveals in the failed comparison which back office it asked.
const QJsonObject kRefused{{"success", false}, {"msg", "own back office"}, {"execTime", 0.0}};

// Wraps one row in a successful reply. Header and row are matched by position: in the market-types
// answer "REG" is the market_code because both stand second.
QJsonObject ownTable(const QJsonArray& header, const QJsonArray& row) {
    return {{"success", true}, {"msg", "ok"},      {"execTime", 0.5},
            {"errCode", 0},    {"header", header}, {"data", QJsonArray{row}}};
}

// The own back office's answers: the user's client list and a master list of one symbol.
std::optional<QByteArray> ownAnswer(const RecordedRequest& r) {
    // Cuts the query off, so the comparisons below see the bare path: "/a?x=1" becomes "/a".
    // Without a '?' indexOf gives -1 and the whole target is kept.
    const QByteArray path =
        r.target.left(r.target.indexOf('?') < 0 ? r.target.size() : r.target.indexOf('?'));
    if (path == "/api/v1/private/client/list")
        return jsonReply({{"success", true},
                          {"aClientList", QJsonArray{"C10001"}},
                          {"msg", ""},
                          {"execTime", 0.0}});
    if (path == "/api/v1/public/exchange/market-types")
        return jsonReply(ownTable({"market_type", "market_code"}, {"01", "REG"}));
    if (path == "/api/v1/public/exchange/item-list") {
        // This reply carries its table inside "symbolInfo", so the envelope's own header and data
        // are taken out before the nested table goes in.
        QJsonObject list = ownTable({}, {});
        list.remove("header");
        list.remove("data");
        list.insert(
            "symbolInfo",
            QJsonObject{
                {"header", QJsonArray{"market_code", "symbol_code", "sector_code", "cot_status",
                                      "security_status", "sharia_comp_status"}},
                {"data", QJsonArray{QJsonArray{"01", "OGDC", "1", "NO", "", "Y"}}}});
        return jsonReply(list);
    }
    return jsonReply(kRefused);
}

// A signed-in window whose own back office knows only the user's client list, beside a second
// client on another server that the double repositories send over.
struct Window {
    // Members are destroyed in reverse order, so the folders, the clock and both servers outlive
    // the two app instances that use them. Keep them declared above the instances.
    QTemporaryDir dir;
    QTemporaryDir otherDir;
    engine::FakeClock clock;
    ScriptedHttpServer own;
    ScriptedHttpServer doubles;
    app::core::AppInstance app{nullptr, clock};
    // This instance serves only to lend its HTTP client: its config names the port of `doubles`,
    // so whatever is sent through that client reaches the second server.
    app::core::AppInstance other{nullptr, clock};
    FakeSessionApi sessionApi;
    // Shared with the session context installed below, so toastAfterChange can read here the
    // notices that the context's users left.
    std::shared_ptr<FakeNotifier> notifier = std::make_shared<FakeNotifier>();

    // The order matters: the handler stands before a request can arrive, and the config is written
    // with the port the server already has. The preference file lies in the temporary folder, so a
    // run leaves nothing behind for the next one.
    Window() {
        own.setHandler(ownAnswer);
        app.setFlavor(app::core::FlavorTypes::orvex);
        app.openPreferenceStore(dir.filePath("prefs.json"));
        app.loadConfig(livetest::writeConfig(dir.path(), own.port()));
        app.preferences().setString("user_id", "CUST01");
        // The second config goes to a folder of its own, so the two instances do not share one
        // config file.
        other.loadConfig(livetest::writeConfig(otherDir.path(), doubles.port()));
        registry().setCurrentOwner({7, "/DBase"});
        app::connections::liveConnectionsOf(app);
        app::session::installSessionContext(app, notifier,
                                            std::make_unique<InMemoryCredentialStore>());
    }
    app::core::ServiceRegistry& registry() { return app.registry(); }
    app::connections::LiveConnections& live() { return app::connections::liveConnectionsOf(app); }
    // A repository built on this holder belongs to the window's registry but sends through the
    // other instance, which is what separates its traffic from the window's own.
    app::core::SharedHttpClientHolder doubleClient() { return {&other.http()}; }
    // Targets are given as received, query included, so a test can check the parameters as well as
    // the path.
    QList<QByteArray> doubleTargets() const {
        QList<QByteArray> out;
        for (const RecordedRequest& r : doubles.requests())
            out << r.target;
        return out;
    }
    // Compares by prefix, so the query does not matter and a short path covers a whole group:
    // "/api/v1/public/brokerage" also matches "/api/v1/public/brokerage/info?mode=1".
    bool ownWasAsked(const QByteArray& path) const {
        for (const RecordedRequest& r : own.requests())
            if (r.target.startsWith(path))
                return true;
        return false;
    }
};

// A repository R over the doubles' client, in the window's registry.
template <class R> std::function<void(Window&)> httpDouble() {
    // Gives back a function instead of registering at once, because the case tables are built
    // before a Window exists; the test calls it on the fresh window of its row.
    return [](Window& w) {
        // The choice falls at compile time, and the branch not taken is not instantiated, so R
        // needs just one of the two constructors: client and log, or client alone.
        if constexpr (std::is_constructible_v<R, app::core::SharedHttpClientHolder,
                                              app::core::DevLog>)
            w.registry().put<R>(std::make_shared<R>(w.doubleClient(), w.app.log()));
        else
            w.registry().put<R>(std::make_shared<R>(w.doubleClient()));
    };
}

// One load over a double repository: it is put before the window's table registers, so the
// table's use case stands over it; `run` drives the screen and gives what it shows.
struct HttpCase {
    const char* name;
    // True when the test must run registerDesktopServices after putting the double. The About Us
    // case sets it to false and registers its single row inside `run`.
    bool desktopTable;
    std::function<void(Window&)> putDouble;
    QJsonObject doubleReply;
    // Returns text in failure too, such as an error line or "timed out", so the comparison with
    // `shown` prints what went wrong.
    std::function<QString(Window&)> run;
    QString shown;
    // The full target with its query. It must equal a recorded target exactly, unlike ownPath,
    // which is matched as a prefix.
    QByteArray sent;
    QByteArray ownPath; // what the window's own back office must not be asked
};

const QByteArray kPowerSent = "/api/v1/private/client/power?item=OGDC&clientCode=C10001";
const QByteArray kPowerPath = "/api/v1/private/client/power";

// What the order entry's buying power gives the ticket: the buying amount or the error line.
QString buyingPowerShown(Window& w) {
    // The factories are filled but no panel is built from them: the order entry is taken from the
    // registry straight after, and its buying power is asked directly.
    app::workspace::ui::PanelBodyFactories bodies;
    app::desktop::ui::addOrderPanelBodies(bodies, w.app, w.live());
    auto entry = w.registry().find<app::orders::DesktopOrderEntry>();
    QString shown;
    entry->buyingPower().fetchBuyingPower(
        {1, "OGDC", "C10001"},
        [&shown](const auto&, const std::optional<app::orders::BuyingPowerEntity>& power,
                 const QString& error) {
            // There are three outcomes. No record gives the error line, as for the reply without
            // "execTime" ("BuyingPower unreadable reply"); a successful record gives its amount,
            // "777.00"; a refused one gives the server's message, "Not allowed".
            shown = !power ? error : power->success ? power->buyAmt : power->msg;
        });
    // An empty text stands for "not answered yet", so a case whose expected text is empty would
    // end here as a timeout.
    if (!QTest::qWaitFor([&] { return !shown.isEmpty(); }, livetest::kWaitMs))
        return "timed out";
    return shown;
}

// The list is built once and handed out by reference. The data function and the test both read it,
// so a row's index points to the same case in both.
const QList<HttpCase>& httpCases() {
    static const QList<HttpCase> cases{
        {"buying power of the order entry",
         true,
         httpDouble<app::orders::BuyingPowerRepositoryImpl>(),
         {{"success", true}, {"buyAmt", "777.00"}, {"execTime", 1.0}},
         buyingPowerShown,
         "777.00",
         kPowerSent,
         kPowerPath},
        // A refusal reaches the ticket as its record with the server's message, without a
        // prefix: the ticket writes its own once ("DOrder buyingPower Not allowed").
        {"buying power refused",
         true,
         httpDouble<app::orders::BuyingPowerRepositoryImpl>(),
         {{"success", false}, {"msg", "Not allowed"}, {"execTime", 0.0}},
         buyingPowerShown,
         "Not allowed",
         kPowerSent,
         kPowerPath},
        {"buying power unreadable",
         true,
         httpDouble<app::orders::BuyingPowerRepositoryImpl>(),
         {{"success", true}, {"buyAmt", "777.00"}},
         buyingPowerShown,
         "BuyingPower unreadable reply",
         kPowerSent,
         kPowerPath},
        {"symbol-wise holdings",
         true,
         httpDouble<app::orders::SymbolWiseRepositoryImpl>(),
         {{"success", true},
          {"header",
           QJsonArray{"client_code", "market_rate", "avai_for_sell", "available_cash", "net_qty"}},
          {"data", QJsonArray{QJsonArray{"D7", "24.50", "100", "5000", "100"}}},
          {"msg", ""}},
         [](Window& w) -> QString {
             // The reference data is loaded to the end first, so the one-symbol master list is
             // there when "OGDC" is typed below. This is why the own back office answers
             // market-types and item-list.
             QCoro::waitFor(app::watch::sessionReferenceData(w.app)->loader().loadAll());
             app::workspace::ui::PanelBodyFactories bodies;
             app::desktop::ui::addDetailedPanelBodies(bodies, w.app, w.live());
             // The body has no parent, so this pointer owns it. It is kept until the lambda
             // returns, so the panel stays alive while its controller is found and used.
             std::unique_ptr<QWidget> body(bodies.build("35", nullptr));
             auto bulk = w.registry().find<app::orders::SymbolWiseBulkOrderController>();
             bulk->setSymbolText("OGDC");
             QCoro::waitFor(bulk->loadSymbolWisePosition());
             // With no rows the controller's error text is returned, so a failed load is readable
             // in the comparison. Otherwise the first row's client code is shown, here "D7", which
             // comes from the double's reply and is not in the own back office's list.
             const auto& rows = bulk->positionReply().rows;
             return rows.isEmpty() ? bulk->errorText() : rows.first().clientCode;
         },
         "D7",
         "/api/v1/private/client/item-inventory?item=OGDC&nature=BUY",
         "/api/v1/private/client/item-inventory"},
        {"account position summary",
         true,
         httpDouble<app::portfolio::AccountSummaryRepositoryImpl>(),
         {{"success", true}, {"data", QJsonObject{{"clientName", "Double Client"}}}},
         [](Window& w) -> QString {
             auto context = app::services::accountPanelsContextOf(w.app, w.live());
             context->start();
             app::portfolio::DAccountPosition& positions = context->positions();
             // The account is entered only once the client list has arrived. That list still comes
             // from the own back office and holds C10001, the account set next; only the position
             // request belongs to the double.
             if (!QTest::qWaitFor([&] { return positions.clientList().loaded; }, livetest::kWaitMs))
                 return "timed out";
             positions.setAccountText("C10001");
             positions.fetchAccountPosition();
             // The wait ends as soon as busy() is false, so it relies on fetchAccountPosition
             // raising it before returning. If that changed, the summary would be read before the
             // reply is in.
             if (!QTest::qWaitFor([&] { return !positions.busy(); }, livetest::kWaitMs))
                 return "timed out";
             return positions.summary().clientName;
         },
         "Double Client",
         "/api/v1/private/client/position?clientCode=C10001",
         "/api/v1/private/client/position"},
        {"page-set About Us page",
         false,
         httpDouble<app::accounts::AboutUsRepository>(),
         {{"success", true}, {"info", "A double firm"}, {"execTime", 1.0}},
         [](Window& w) -> QString {
             // Registers this one row over the repository already put in the registry. No load is
             // called afterwards: finding the controller is enough for about() to be filled in
             // time.
             app::terminal::aboutUsRow().registrar(w.registry());
             auto page = w.registry().find<app::accounts::AboutUsController>();
             if (!QTest::qWaitFor([&] { return page->about().has_value(); }, livetest::kWaitMs))
                 return "timed out";
             return page->about()->info;
         },
         "A double firm",
         "/api/v1/public/brokerage/info?mode=1",
         "/api/v1/public/brokerage"},
    };
    return cases;
}

// One load over a session repository of the test's API.
struct SessionCase {
    const char* name;
    std::function<void(Window&)> putDouble;
    // One path does three jobs: it keys the test API's reply, selects the calls to count, and is
    // what the own back office must not be asked.
    QString path;
    QJsonObject doubleReply;
    std::function<QString(Window&)> run;
    QString shown;
    // The request body expected byte for byte; left empty, the body is not compared.
    QByteArray body;
};

// A session repository R over the test's API, in the window's registry.
template <class R> std::function<void(Window&)> sessionDouble() {
    // No server takes part here: the repository calls the window's FakeSessionApi, and what was
    // sent is read from its recorded calls.
    return [](Window& w) { w.registry().put<R>(std::make_shared<R>(w.sessionApi)); };
}

// A password or PIN change as the terminal's dialogs wire it; gives the notice it left.
QString toastAfterChange(
    Window& w,
    const std::function<QCoro::Task<bool>(app::session::DesktopCredentialChange&)>& run) {
    auto change =
        std::make_shared<app::session::DesktopCredentialChange>(app::services::credentialChangeDeps(
            w.app, w.registry().find<app::session::SessionContext>()));
    // Runs the change to its end before returning, so `change` outlives the coroutine and the
    // notice is there to be read.
    QCoro::waitFor(run(*change));
    // value(0) gives an empty string when no notice was left, so the case fails in the comparison
    // and not on an index out of range.
    return w.notifier->texts().value(0);
}

const QList<SessionCase>& sessionCases() {
    static const QList<SessionCase> cases{
        {"client list of the cancel window",
         sessionDouble<app::session::ClientListRepository>(),
         "/api/v1/private/client/list",
         {{"success", true}, {"aClientList", QJsonArray{"D1", "D2"}}, {"execTime", 0.0}},
         [](Window& w) -> QString {
             // Declared first, so the workspace is destroyed after the factories and the panel
             // body made below it.
             auto ws = livetest::terminalWorkspace(w.app, w.clock);
             app::workspace::ui::PanelBodyFactories bodies;
             app::desktop::ui::addOrderFollowUpPanelBodies(bodies, w.app, w.live());
             std::unique_ptr<QWidget> body(bodies.build("16", nullptr));
             auto cancel = w.registry().find<app::orders::DCancelOrderController>();
             // The codes arrive after the panel is built, hence the wait. "D1,D2" can only be the
             // double's list, since the own back office would have given C10001.
             if (!QTest::qWaitFor([&] { return !cancel->accountCodes().isEmpty(); },
                                  livetest::kWaitMs))
                 return "timed out";
             return cancel->accountCodes().join(',');
         },
         "D1,D2",
         ""},
        {"sign-out of the terminal",
         sessionDouble<app::session::LogoutImpl>(),
         "/api/v1/private/auth/logout",
         {{"success", true}, {"msg", "bye"}, {"execTime", 0.0}},
         [](Window& w) -> QString {
             app::services::registerDesktopSignOut(w.registry());
             QCoro::waitFor(app::session::desktopSessionFor(w.registry())->logoutDesktop());
             // The request the double's API received, as the back office would.
             const QList<ApiCall>& calls = w.sessionApi.calls;
             if (calls.isEmpty())
                 return "nothing sent";
             // Only the names of the body's fields are compared, so the value of the device id
             // plays no part in the result.
             const QJsonObject body = QJsonDocument::fromJson(calls.last().body).object();
             return calls.last().method + ' ' + body.keys().join(',');
         },
         "POST deviceUniqueId",
         ""},
        {"password change",
         sessionDouble<app::session::ChangePasswordRepositoryImpl>(),
         "/api/v1/private/auth/password",
         {{"success", true}, {"msg", "Double changed it"}},
         [](Window& w) {
             // The arguments are the old password, the new one and its confirmation; they appear
             // in the expected body as oldPass, newPass and conPass.
             return toastAfterChange(w, [](app::session::DesktopCredentialChange& c) {
                 return c.updatePassword("old#1", "new#2", "new#2");
             });
         },
         "Double changed it",
         R"({"oldPass":"old#1","newPass":"new#2","conPass":"new#2"})"},
        {"PIN change",
         sessionDouble<app::session::ChangePinRepositoryImpl>(),
         "/api/v1/private/auth/pin",
         {{"success", true}, {"msg", "Double changed the PIN"}},
         [](Window& w) {
             // The account password comes first, then the old PIN, the new one and its
             // confirmation: "1234" is sent as oldPin, "5678" as newPin and conPin.
             return toastAfterChange(w, [](app::session::DesktopCredentialChange& c) {
                 return c.updatePin("pass#1", "1234", "5678", "5678");
             });
         },
         "Double changed the PIN",
         R"({"pass":"pass#1","oldPin":"1234","newPin":"5678","conPin":"5678"})"},
    };
    return cases;
}

// One row per case, named as the case.
template <class Case> void addCaseRows(const QList<Case>& cases) {
    // The column carries only an index, so the case structs with their functions need not be made
    // known to Qt's meta-type system.
    QTest::addColumn<int>("index");
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases[i].name) << i;
}

} // namespace

// Both tests build a fresh Window for each row, so registrations and recorded requests do not
// carry over from one case to the next.
class TestUseCaseLoads : public QObject {
    Q_OBJECT
private slots:
    void httpLoadsGoThroughTheRegisteredUseCase_data() { addCaseRows(httpCases()); }
    void httpLoadsGoThroughTheRegisteredUseCase() {
        QFETCH(int, index);
        const HttpCase& c = httpCases()[index];
        Window w;
        const QJsonObject reply = c.doubleReply;
        // The handler gives the same reply whatever is asked, so it cannot notice a wrong path or
        // query; the check on `sent` below does that.
        w.doubles.setHandler([reply](const RecordedRequest&) -> std::optional<QByteArray> {
            return jsonReply(reply);
        });
        c.putDouble(w);
        if (c.desktopTable)
            app::terminal::registerDesktopServices(w.registry());
        QCOMPARE(c.run(w), c.shown);
        // Asks only that the expected target is among those received, so other requests to the
        // double do not fail the case.
        QVERIFY(w.doubleTargets().contains(c.sent));
        QVERIFY(!w.ownWasAsked(c.ownPath));
    }

    void sessionLoadsGoThroughTheRegisteredUseCase_data() { addCaseRows(sessionCases()); }
    void sessionLoadsGoThroughTheRegisteredUseCase() {
        QFETCH(int, index);
        const SessionCase& c = sessionCases()[index];
        Window w;
        w.sessionApi.reply(c.path, c.doubleReply);
        c.putDouble(w);
        app::terminal::registerDesktopServices(w.registry());
        QCOMPARE(c.run(w), c.shown);
        // Exactly one call: zero would mean the load went past the double, two that it was sent
        // twice.
        QCOMPARE(w.sessionApi.countCalls(c.path), 1);
        if (!c.body.isEmpty()) {
            // The count above guarantees one matching call, so this loop cannot pass without
            // comparing. The bytes must be equal, which makes the order of the JSON fields count
            // too.
            for (const ApiCall& call : w.sessionApi.calls)
                if (call.path == c.path)
                    QCOMPARE(call.body, c.body);
        }
        QVERIFY(!w.ownWasAsked(c.path.toUtf8()));
    }
};

// The cases build widgets, so the program needs the application object this macro creates. The
// .moc include after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestUseCaseLoads)
#include "test_use_case_loads.moc"
