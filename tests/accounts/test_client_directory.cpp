/*
 * Checks the client directory from the raw JSON reply to the table model, with a fake service in
 * place of the network. A reply passes through the parser into the controller, which keeps the
 * rows, a version count, an error text and the search text; the model then presents the
 * controller's filtered rows. Smaller helpers for sign-out cleanup, one-time loading and account
 * code checks are tested at the end. The fixture rebuilds the service before each test, so
 * controllers are made inside the tests.
 */
#include "app/accounts/account_codes.h"
#include "app/accounts/account_list_model.h"
#include "app/accounts/client_directory.h"
#include "app/accounts/user_scope.h"
#include "app/portfolio/reply_fields.h"
#include "support/reply_gate.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QtTest>
#include <qcoro/qcorosignal.h>

using namespace app::accounts;
using app::portfolio::ReplyFormatError;

namespace {

// The two rows differ on purpose: the second has a numeric client code and a null email, and the
// Shariah flags are a lower-case "y" and an upper-case "N". The expected counts in the search and
// model tests depend on these exact values.
QJsonObject fullReply() {
    return QJsonObject{
        {"success", true},
        {"msg", ""},
        {"execTime", 0.3},
        {"errCode", 0},
        {"header", QJsonArray{"Client_Code", "Client_Name", "Email", "CNIC_no", "Mobile_no",
                              "Dealer_Name", "Cdc_id", "Address", "sharia_Status", "Raast_Id"}},
        {"data", QJsonArray{QJsonArray{"C100", "Ayesha Khan", "ayesha@example.com", "35202-1",
                                       "0300-1", "Dealer A", "CDC1", "Abbottabad Road", "y", "R1"},
                            QJsonArray{1234, "Bilal Ahmed", QJsonValue::Null, "35202-2", "0300-2",
                                       "Dealer B", "CDC2", "Lahore", "N", "R2"}}}};
}

// Counts a request before it can suspend, so a test sees the call even while the gate is closed.
// The answer is computed after the gate opens, and an exception thrown by it reaches the
// controller through the awaited task.
class FakeService : public AccountListService {
public:
    int calls = 0;
    std::function<AccountListDetailResponse()> answer;
    // Not owned. Null means that requests are answered without waiting.
    ReplyGate* gate = nullptr;
    QCoro::Task<AccountListDetailResponse>
    requestAccountList(app::core::ApiRequestParams) override {
        ++calls;
        if (gate && gate->closed)
            co_await qCoro(gate, &ReplyGate::opened);
        co_return answer();
    }
};

} // namespace

class TestClientDirectory : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeService> service;
    // Shared by the controllers that make() builds and not reset in init(), so a saved width
    // outlives its controller. columnWidths() expects no width saved for the first two columns
    // when it starts.
    app::ui_kit::columns::MemoryColumnLayoutStore layout;
    bool online = true;
    QStringList logLines;

    // The controller gets pointers and callbacks into this fixture, so it must not outlive it. The
    // network state is read through a callback, which lets a test go offline after the controller
    // is built.
    std::unique_ptr<AccountDirectoryController> make(double scale = 1.0) {
        AccountDirectoryDeps d;
        d.service = service;
        d.log =
            app::core::DevLog([this](const app::core::DevLogEntry& e) { logLines.append(e.text); });
        d.path = "/priv/client/list-detail";
        d.networkAvailable = [this] { return online; };
        d.layout = &layout;
        d.horizontalScale = scale;
        auto c = std::make_unique<AccountDirectoryController>(d);
        c->onStart();
        return c;
    }

private slots:
    // Qt Test runs this before each test function and each data row. The new service also drops
    // any gate pointer left by the previous test, whose gate lived on that test's stack.
    void init() {
        service = std::make_shared<FakeService>();
        service->answer = [] { return parseAccountListDetailResponse(fullReply()); };
        online = true;
        logLines.clear();
    }

    void reader() {
        const auto r = parseAccountListDetailResponse(fullReply());
        QVERIFY(r.success);
        QCOMPARE(r.rows.size(), 2);
        QCOMPARE(r.rows[0].shariaStatus, QString("y"));
        // A number in the code column becomes text, and the null email in the same row becomes an
        // empty string instead of refusing the reply.
        QCOMPARE(r.rows[1].clientCode, QString("1234"));
        QCOMPARE(r.rows[1].email, QString());
        const auto noData = parseAccountListDetailResponse(QJsonObject{{"success", true}});
        QVERIFY(noData.success && noData.rows.isEmpty());
        QCOMPARE(readClientDirectoryEntry({}).raastId, QString());
    }

    // Apart from the first row, which lacks "success", the replies have one value of the wrong
    // kind. An absent "msg", "execTime" or "errCode" is no reason to refuse, as reader() shows
    // with a reply holding nothing but "success".
    void readerRefusals_data() {
        QTest::addColumn<QJsonObject>("reply");
        QTest::newRow("no success") << QJsonObject{{"msg", "x"}};
        QTest::newRow("text success") << QJsonObject{{"success", "true"}};
        QTest::newRow("msg number") << QJsonObject{{"success", true}, {"msg", 3}};
        QTest::newRow("execTime text") << QJsonObject{{"success", true}, {"execTime", "1"}};
        QTest::newRow("errCode fraction") << QJsonObject{{"success", true}, {"errCode", 0.5}};
        QTest::newRow("header not a list")
            << QJsonObject{{"success", true}, {"header", "x"}, {"data", QJsonArray{}}};
    }
    void readerRefusals() {
        QFETCH(QJsonObject, reply);
        QVERIFY_THROWS_EXCEPTION(ReplyFormatError, parseAccountListDetailResponse(reply));
    }

    void search_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("matches");
        QTest::newRow("empty") << "" << 2;
        // The query is trimmed and compared without regard to case, so " c100 " finds "C100".
        QTest::newRow("by code") << " c100 " << 1;
        QTest::newRow("by name any case") << "bilal" << 1;
        QTest::newRow("by mobile") << "0300" << 2;
        QTest::newRow("address only") << "abbottabad" << 0;
        QTest::newRow("letter y") << "y" << 1; // "Ayesha"; the Shariah flag "y" is not searched
        QTest::newRow("no match") << "zzz" << 0;
    }
    void search() {
        QFETCH(QString, query);
        QFETCH(int, matches);
        QCOMPARE(filterDirectory(parseAccountListDetailResponse(fullReply()).rows, query).size(),
                 matches);
    }

    // One controller goes through four loads, so each step checks what the step before it left
    // behind. The version rises on a successful load and stays at 1 through the refusal and the
    // malformed reply.
    void loadStates() {
        auto c = make();
        QCoro::waitFor(c->loadAccountDirectory());
        QCOMPARE(c->version(), 1);
        QCOMPARE(c->directory().rows.size(), 2);
        QVERIFY(!c->isLoading());

        service->answer = [] { return AccountListDetailResponse{false, {}, "denied"}; };
        QCoro::waitFor(c->loadAccountDirectory());
        QCOMPARE(c->errorText(), QString("Account List denied"));
        QCOMPARE(c->directory().rows.size(), 2); // the previous directory stays
        QCOMPARE(c->version(), 1);

        service->answer = []() -> AccountListDetailResponse {
            throw ReplyFormatError("\"success\" is not a truth value");
        };
        QCoro::waitFor(c->loadAccountDirectory());
        QCOMPARE(c->errorText(), QString("Account List \"success\" is not a truth value"));
        QVERIFY(!c->isLoading());

        online = false;
        // Three requests have been made by now. The offline load must leave that count alone and
        // also clear the error text of the third one.
        const int before = service->calls;
        QCoro::waitFor(c->loadAccountDirectory());
        QCOMPARE(service->calls, before);
        QCOMPARE(c->errorText(), QString()); // offline: no message
    }

    void secondLoadWhileRunningDoesNothing() {
        auto c = make();
        ReplyGate gate;
        gate.closed = true;
        service->gate = &gate;
        // The task starts running at the call and stops at the closed gate, so the loading flag
        // can be checked before anything is awaited.
        auto first = c->loadAccountDirectory();
        QVERIFY(c->isLoading());
        // This wait returns because the second load ends at once. If it joined the first one, the
        // test would hang here, as the gate opens further down.
        QCoro::waitFor(c->loadAccountDirectory());
        QCOMPARE(service->calls, 1);
        gate.open();
        QCoro::waitFor(std::move(first));
        QCOMPARE(c->version(), 1);
    }

    // Widths are kept between 60 and 500, so 10 becomes 60 and 9000 becomes 500. Defaults are
    // multiplied by the scale: 110 * 1.5 = 165 for the first column and 200 * 2.0 = 400 for the
    // second, which has no saved width.
    void columnWidths() {
        auto c = make(1.5);
        QCOMPARE(c->accountListColumnWidth(0), 165.0); // default, scaled
        c->setAccountListColumnWidth("Client Code", 10);
        QCOMPARE(c->accountListColumnWidth(0), 60.0);
        c->setAccountListColumnWidth("Client Code", 9000);
        QCOMPARE(c->accountListColumnWidth(0), 500.0);
        auto again = make(2.0);
        QCOMPARE(again->accountListColumnWidth(0), 500.0); // saved widths are not scaled
        QCOMPARE(again->accountListColumnWidth(1), 400.0);
    }

    void dockedOutCopyAndModel() {
        auto c = make();
        QCoro::waitFor(c->loadAccountDirectory());
        const QJsonObject launch = c->launchArgument(1280, 720);
        QCOMPARE(launch.value("accounts").toArray().size(), 2);
        auto docked = make();
        // The docked-out controller takes its rows from the launch JSON without a load, and this
        // counts as its version 1. The rows must survive the trip through JSON unchanged.
        docked->initDockedOutAccountList(launch);
        QCOMPARE(docked->directory().rows, c->directory().rows);
        QCOMPARE(docked->version(), 1);
        auto empty = make();
        empty->initDockedOutAccountList(QJsonObject{});
        QVERIFY(empty->directory().rows.isEmpty());

        AccountListModel model(docked.get());
        // Stays attached while the search text changes below, so the model's change signals are
        // checked along with its contents. It is declared after the model and is therefore
        // destroyed first.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QString("CNIC #"));
        QVERIFY(model.data(model.index(0, 8), AccountListModel::ShariahRole).toBool());
        QVERIFY(!model.data(model.index(1, 8), AccountListModel::ShariahRole).toBool());
        docked->setSearchText("bilal");
        QCOMPARE(model.rowCount(), 1);
        // Row numbers refer to the filtered list: with "bilal" set, row 0 is the client that was
        // row 1 before.
        QCOMPARE(model.data(model.index(0, 0)).toString(), QString("1234"));
        docked->setSearchText("");
        QCOMPARE(model.rowCount(), 2);
    }

    // disposeAll() runs the registered callbacks and empties the scope. Closing the controller
    // clears both its rows and its search text, so nothing of the signed-out user stays in it.
    void signOutDisposesEveryUserObject() {
        auto c = make();
        QCoro::waitFor(c->loadAccountDirectory());
        c->setSearchText("C1");
        UserScope scope;
        scope.add([&] { c->onClose(); });
        QStringList order;
        scope.add([&] { order.append("second"); });
        scope.disposeAll();
        QVERIFY(c->directory().rows.isEmpty());
        QCOMPARE(c->searchText(), QString());
        QCOMPARE(scope.size(), std::size_t(0));
        QCOMPARE(order, QStringList{"second"});
        QVERIFY(accountListOrEmpty(nullptr).isEmpty());

        LoadOnce<int> once;
        int loads = 0;
        QCOMPARE(once.get([&] { return ++loads; }), 1);
        // The second loader is not run. If it were, it would return 2 and raise the count.
        QCOMPARE(once.get([&] { return ++loads; }), 1);
        QCOMPARE(loads, 1);
        QCOMPARE(fractionOfScreenHeight(0.7, 1080), 756.0);
    }

    void accountChecks() {
        QCOMPARE(normalizedAccount("  c100 "), QString("C100"));
        // Only an arrived list with codes refuses; an empty, unloaded or absent one lets the
        // server decide.
        QCOMPARE(checkAccount(AccountCodeList{true, {}, {}}, "C100"), AccountCheck::ok);
        QCOMPARE(checkAccount(AccountCodeList{false, {"C100"}, {}}, "C999"), AccountCheck::ok);
        QCOMPARE(checkAccount(AccountCodeList{true, {"C100"}, {}}, "C999"),
                 AccountCheck::notListed);
        QCOMPARE(checkAccount(AccountCodeList{true, {"C100"}, {}}, ""), AccountCheck::empty);
        // Listed codes are matched without regard to case, so "c100" in the list accepts "C100".
        QCOMPARE(checkAccount(AccountCodeList{true, {"c100"}, {}}, "C100"), AccountCheck::ok);
        // The cast gives the null a pointer type, which selects the overload taking a source. Even
        // without a source, an empty account is still reported as empty.
        QCOMPARE(checkAccount(static_cast<const AccountCodeSource*>(nullptr), "C100"),
                 AccountCheck::ok);
        QCOMPARE(checkAccount(static_cast<const AccountCodeSource*>(nullptr), ""),
                 AccountCheck::empty);
    }
};

// No widget is created here, so a QCoreApplication is enough; QCoro::waitFor needs it for its
// event loop.
QTEST_GUILESS_MAIN(TestClientDirectory)
#include "test_client_directory.moc"
