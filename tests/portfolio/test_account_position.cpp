#include "app/accounts/account_codes.h"
#include "app/accounts/client_directory.h"
#include "app/connections/symbol_quote.h"
#include "app/portfolio/account_position_controller.h"
#include "app/portfolio/statement_default_account.h"
#include "engine/api/clock.h"
#include "support/reply_gate.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>
#include <qcoro/qcorosignal.h>

using namespace app::portfolio;
using app::accounts::AccountCodeList;
using app::accounts::FixedAccountSource;

namespace {

// Goes through the real row parser, so symbol case and number text reach the controller as a reply
// would bring them. The price is fixed at 50, which makes 100 units worth 5,000 until a tick
// arrives.
PortfolioOpenPositionEntity position(const QString& symbol, const QString& qty,
                                     const QString& invest) {
    return parsePortfolioPositionRow(QJsonObject{{"Symbol", symbol},
                                                 {"Market", "REG"},
                                                 {"PreviousQuantity", qty},
                                                 {"InvestmentValue", invest},
                                                 {"CurrentPrice", "50"}});
}

// Notes a request first, then waits at the gate, then decides on failure. That order lets a test
// count requests while their replies are still held, and makes a failure arrive as a failed reply,
// not as a request that was never made.
class FakeService : public PortfolioService {
public:
    // Kept in the order of the calls. One complete fetch adds six entries, so the tests count
    // loads in steps of six: 6, 12, 18.
    QList<app::core::ApiRequestParams> calls;
    // Not owned. Null means that replies come at once; a test that sets it must keep the gate
    // alive until the held replies have resumed.
    ReplyGate* gate = nullptr;
    // The first symbol is lower case on purpose: the held set and the feed text must show it as
    // ABC, while the grid row keeps "abc". FUTX is the one symbol that FakeSymbols calls a future.
    QList<PortfolioOpenPositionEntity> holdings{position("abc", "100", "5000"),
                                                position("FUTX", "10", "100")};

    // Requests for these accounts fail; with a path, only that load fails.
    QSet<QString> failingAccounts;
    // Has no effect on its own: the account must be in failingAccounts too. Empty means that all
    // loads of such an account fail.
    QString failingPath;

    // Looks at the gate once, when the reply is about to be made. With no gate, or an open one, it
    // finishes without suspending, so a fetch can run through without an event loop turn.
    QCoro::Task<> maybeWait() {
        if (gate && gate->closed)
            co_await qCoro(gate, &ReplyGate::opened);
    }
    // Reads the account from the request body, so each request must carry one. It is called inside
    // the coroutines, so the exception is stored in the returned task and surfaces where that task
    // is awaited.
    void failIfAsked(const app::core::ApiRequestParams& p) const {
        if (failingAccounts.contains(p.body->value("clientCode").toString()) &&
            (failingPath.isEmpty() || p.path == failingPath))
            throw std::runtime_error("connection refused");
    }
    // The parameters are taken by value: the coroutine reads them again after the wait, when a
    // reference to the caller's object might no longer be valid.
    QCoro::Task<AccountSummaryResponse>
    fetchAccountSummary(app::core::ApiRequestParams p) override {
        calls.append(p);
        co_await maybeWait();
        failIfAsked(p);
        AccountSummaryResponse r;
        r.success = true;
        r.data.clientName = "Client";
        co_return r;
    }
    // Serves both position reports. They differ by path alone: the collateral path returns the
    // holdings, the other one a successful but empty list.
    QCoro::Task<PortfolioPositionsResult>
    getAccountPositionReport(app::core::ApiRequestParams p) override {
        calls.append(p);
        co_await maybeWait();
        failIfAsked(p);
        PortfolioPositionsResult r;
        r.success = true;
        if (p.path == "/p/reports/portfolio-collateral")
            r.positions = holdings;
        co_return r;
    }
    QCoro::Task<AssetAllocationResult>
    fetchAssetAllocation(app::core::ApiRequestParams p) override {
        calls.append(p);
        co_await maybeWait();
        failIfAsked(p);
        AssetAllocationResult r;
        // A market other than REG gets success false and still one row. The row is there to show
        // that the controller goes by the flag: allocation(1) must stay empty although data came
        // with it.
        r.success = p.body->value("mktType") == "REG";
        r.rows = {AssetAllocationRow{}};
        co_return r;
    }
};

// Keeps the exact text of each message in sending order and reports it as sent. The symbols in
// others count as used by another list, so the controller must not unsubscribe them.
class FakeFeed : public FeedSender {
public:
    QStringList sent;
    QSet<QString> others;
    bool sendFeed(const QString& text) override {
        sent.append(text);
        return true;
    }
    QSet<QString> symbolsUsedByOtherLists(const QString&) const override { return others; }
};

// With these answers ABC is subscribed as REG_ABC and FUTX as FUT_FUTX. No symbol is refused as
// unknown.
class FakeSymbols : public SymbolDirectory {
public:
    bool isFutureSymbol(const QString& s) const override { return s == "FUTX"; }
    QString shariaStatus(const QString&, const QString&) const override { return {}; }
    bool isKnownSymbol(const QString&) const override { return true; }
};

// Fills in the symbol and the last price only. The price stays text, so a test can also send "0"
// or "n/a".
app::connections::SymbolQuote quote(const QString& symbol, const QString& price) {
    app::connections::SymbolQuote q;
    q.symbolCode = symbol;
    q.lastTradePrice = price;
    return q;
}

} // namespace

// The controllers get plain pointers to these members, so the members must outlive them; a
// controller local to a test meets that. The clock is shared by the tests and runs on from one to
// the next, so a test may rely on the time it advances but not on an absolute time.
class TestAccountPosition : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeService> service;
    FixedAccountSource accounts;
    FakeFeed feed;
    FakeSymbols symbols;
    engine::FakeClock clock;
    bool online = true;

    // Builds the controller from the members as they are now. A test that needs another account
    // list sets it before this call.
    std::unique_ptr<DAccountPosition> make() {
        AccountPositionDeps d;
        d.service = service;
        d.accounts = &accounts;
        d.feed = &feed;
        d.symbols = &symbols;
        d.clock = &clock;
        d.log = app::core::DevLog([](const app::core::DevLogEntry&) {});
        // The order has meaning: summary, open positions, collateral, allocation. The fake service
        // and the failing-path rows compare against these texts, so a changed path must be changed
        // there too.
        d.paths = {"/p/client/position", "/p/reports/portfolio-open-position",
                   "/p/reports/portfolio-collateral", "/p/reports/asset-detail-perc"};
        // Asks the member at each call instead of copying it, so a test can go offline and come
        // back with the same controller.
        d.networkAvailable = [this] { return online; };
        return std::make_unique<DAccountPosition>(d);
    }

private slots:
    // Runs before each test function and before each of its data rows. A fresh service drops the
    // recorded calls, the gate and the failures of the row before.
    void init() {
        service = std::make_shared<FakeService>();
        accounts.setList(AccountCodeList{true, {"C100", "C200"}, {}});
        feed.sent.clear();
        online = true;
    }

    // Only a list that has arrived and lacks the account refuses it; while the list is empty
    // or not loaded the account is fetched and the server decides.
    void accountChecksBeforeAndAfterTheList_data() {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        // Two spaces count as no account. The refusal has its own message and comes before any
        // look at the list.
        QTest::newRow("empty text") << true << QStringList{"C100"} << "  "
                                    << "Select an account";
        QTest::newRow("empty list") << true << QStringList{} << "C100"
                                    << "";
        QTest::newRow("not loaded") << false << QStringList{"C100"} << "C100"
                                    << "";
        // C999 is in no list here, but as the list has not arrived the controller cannot call it
        // wrong and sends the request.
        QTest::newRow("not loaded, another code") << false << QStringList{} << "C999"
                                                  << "";
        QTest::newRow("not listed") << true << QStringList{"C100"} << "C999"
                                    << "Account No is not valid";
    }
    void accountChecksBeforeAndAfterTheList() {
        QFETCH(bool, loaded);
        QFETCH(QStringList, codes);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        // Replaces the list that init() set, before the controller exists.
        accounts.setList(AccountCodeList{loaded, codes, {}});
        auto c = make();
        QSignalSpy focus(c.get(), &DAccountPosition::accountFocusRequested);
        c->setAccountText(typed);
        QCoro::waitFor(c->fetchAccountPosition());
        QCOMPARE(c->errorText(), error);
        // Ties the two outcomes together: requests are missing exactly when an error is expected.
        // For "not listed" both sides are true, for "not loaded" both are false.
        QCOMPARE(service->calls.isEmpty(), !error.isEmpty());
        // A refusal sends the user to the account field, with nothing selected.
        if (!error.isEmpty()) {
            QCOMPARE(focus.count(), 1);
            QCOMPARE(focus.first().first().toBool(), false);
        }
    }

    // The typed "  c100 " is trimmed and upper-cased to the listed C100, and that form goes out in
    // all six requests.
    void fetchSendsTheCheckedAccountAndSubscribes() {
        auto c = make();
        c->setAccountText("  c100 ");
        QCoro::waitFor(c->fetchAccountPosition());
        QCOMPARE(c->errorText(), QString());
        QCOMPARE(service->calls.size(), 6);
        for (const auto& p : service->calls)
            QCOMPARE(p.body->value("clientCode").toString(), QString("C100"));
        QCOMPARE(c->summary().clientName, QString("Client"));
        QCOMPARE(c->holdings().size(), 2);
        QCOMPARE(c->allocation(0).size(), 1);
        QCOMPARE(c->allocation(1).size(), 0); // success false changes nothing
        // Held symbols are kept in upper case, whatever case the reply used; the feed text and the
        // tick matching depend on it.
        QCOMPARE(c->heldSymbols(), (QSet<QString>{"ABC", "FUTX"}));
        // One message names both symbols. The text is compared character by character, so spacing
        // and key order count, and so does the order ABC before FUTX.
        QCOMPARE(
            feed.sent,
            QStringList{R"({"a":"subMf","m":"c", "d":["REG_ABC", "FUT_FUTX"], "id":"portfolio"})"});
        QVERIFY(!c->busy());
    }

    // An offline fetch must report the error and release the busy flag, or the later fetch would
    // be taken for an overlapping one and ignored.
    void offlineAndOverlappingFetches() {
        auto c = make();
        c->setAccountText("C100");
        online = false;
        QCoro::waitFor(c->fetchAccountPosition());
        QCOMPARE(c->errorText(), DAccountPosition::kNoInternet);
        QVERIFY(!c->busy());
        online = true;

        ReplyGate gate;
        // Closed before the fetch starts, since the service looks at it as soon as a request
        // arrives.
        gate.closed = true;
        service->gate = &gate;
        // The task starts at once and runs until it has to wait. That is why the controller is
        // already busy on the next line, before anything is awaited.
        auto first = c->fetchAccountPosition();
        QVERIFY(c->busy());
        auto second = c->fetchAccountPosition(); // ignored while busy
        // Six requests while no reply has come back: the loads start together and do not wait for
        // one another. The second fetch added none.
        QCOMPARE(service->calls.size(), 6);
        // Must come before the waits below, which would otherwise never return.
        gate.open();
        QCoro::waitFor(std::move(first));
        QCoro::waitFor(std::move(second));
        QCOMPARE(service->calls.size(), 6);
    }

    // With a single listed code the controller fetches on start, with nothing typed. The client's
    // name and email arrive later, from the directory, and must appear without a second fetch.
    void singleAccountFetchesByItselfAndPrefills() {
        accounts.setList(AccountCodeList{true, {"C100"}, {}});
        const app::accounts::AccountDirectoryDeps noService;
        app::accounts::AccountDirectoryController directory(noService);
        AccountPositionDeps d;
        d.service = service;
        d.accounts = &accounts;
        d.clock = &clock;
        d.directory = &directory;
        d.paths = {"/p/client/position", "/p/reports/portfolio-open-position",
                   "/p/reports/portfolio-collateral", "/p/reports/asset-detail-perc"};
        // Declared after the directory it points to, so it is destroyed first.
        DAccountPosition c(d);
        c.onStart();
        // onStart() hands back no task to await, so the test polls for the six requests.
        QTRY_COMPARE(service->calls.size(), 6);
        QCOMPARE(c.accountText(), QString("C100"));
        QCOMPARE(c.lookupFields().clientName, QString()); // the directory is not loaded yet
        QJsonObject entry{{"clientCode", "c100"}, {"clientName", "Ayesha Khan"}, {"email", "a@x"}};
        // The entry's code is lower case and still matches C100. Loading the directory alone fills
        // the lookup fields.
        directory.initDockedOutAccountList(QJsonObject{{"accounts", QJsonArray{entry}}});
        QCOMPARE(c.lookupFields().clientName, QString("Ayesha Khan"));
        QCOMPARE(c.lookupFields().email, QString("a@x"));
        c.onClose();
        QCOMPARE(c.lookupFields().clientName, QString());
    }

    // A lookup fills the fields when the text leads to exactly one client. Otherwise it changes
    // nothing and sends no signal.
    void editedLookupFieldsFillTheOthers() {
        accounts.setList(AccountCodeList{true, {"C100", "C200"}, {}});
        const app::accounts::AccountDirectoryDeps noService;
        app::accounts::AccountDirectoryController directory(noService);
        QJsonArray rows;
        for (const auto& [code, name, cnic] : {std::tuple{"C100", "Ali Khan", "35202-1"},
                                               std::tuple{"C200", "Alia Raza", "35202-2"}})
            rows.append(QJsonObject{{"clientCode", code}, {"clientName", name}, {"cnicNo", cnic}});
        directory.initDockedOutAccountList(QJsonObject{{"accounts", rows}});
        AccountPositionDeps d;
        d.service = service;
        d.accounts = &accounts;
        d.clock = &clock;
        d.directory = &directory;
        // No paths and no feed are given, as a lookup must get by without a request.
        DAccountPosition c(d);
        QSignalSpy updated(&c, &DAccountPosition::updated);
        c.lookupAccountField("name", "ali"); // "Ali Khan" and "Alia Raza": not one client
        QCOMPARE(c.accountText(), QString());
        QCOMPARE(updated.count(), 0);
        // After trimming, "alia" is contained in "Alia Raza" but not in "Ali Khan", so one client
        // is left and its code goes into the account field.
        c.lookupAccountField("name", " alia ");
        QCOMPARE(c.accountText(), QString("C200"));
        QCOMPARE(c.lookupFields().cnic, QString("35202-2"));
        // One signal for each property that changed. The ambiguous lookup before it added none, so
        // the count starts from zero here.
        QCOMPARE(updated.count(), 2);         // accountText, lookupFields
        // A lookup by code fills the other fields but does not write the account text, so C200
        // stays there while the name becomes that of C100.
        c.lookupAccountField("code", "c100"); // the typed code stays as typed
        QCOMPARE(c.accountText(), QString("C200"));
        QCOMPARE(c.lookupFields().clientName, QString("Ali Khan"));
        c.lookupAccountField("cnic", "   "); // blank: nothing
        QCOMPARE(c.lookupFields().clientName, QString("Ali Khan"));
        QCOMPARE(service->calls.size(), 0); // a lookup never loads by itself
    }

    void lookupByField_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("codes");
        // The query is trimmed and compared without case. C1001 contains "c100" as well, but an
        // equal value hides the rows that merely contain the text.
        QTest::newRow("code equality wins") << "code"
                                            << " c100 " << QStringList{"C100"};
        // "ali" equals the name "Ali", so "Alia Raza" is left out although it contains the same
        // letters.
        QTest::newRow("name equality wins") << "name"
                                            << "ali" << QStringList{"C100"};
        // No name equals "al", and all four contain it: Ali, Alia Raza, Bilal and Bilal Shah. The
        // codes come back in row order, and "C300 " keeps its trailing space.
        QTest::newRow("no equality: substrings")
            << "name"
            << "al" << QStringList{"C100", "C1001", "C200", "C300 "};
        // A blank query must give nothing; as a substring it would match all rows.
        QTest::newRow("blank query") << "name"
                                     << "  " << QStringList{};
        // A directory value keeps its spaces: " Bilal " is not equal to "bilal", so every
        // row that contains the text is offered.
        QTest::newRow("padded value is no equality") << "name"
                                                     << "bilal" << QStringList{"C200", "C300 "};
    }

    void lookupByField() {
        QFETCH(QString, key);
        QFETCH(QString, query);
        QFETCH(QStringList, codes);
        QList<app::accounts::ClientDirectoryEntry> rows(4);
        rows[0].clientCode = "C100";
        rows[0].clientName = "Ali";
        rows[1].clientCode = "C1001";
        rows[1].clientName = "Alia Raza";
        rows[2].clientCode = "C200";
        rows[2].clientName = " Bilal ";
        rows[3].clientCode = "C300 ";
        rows[3].clientName = "Bilal Shah";
        QStringList got;
        for (const auto& e : app::accounts::lookupAccountByField(rows, key, query))
            got << e.clientCode;
        QCOMPARE(got, codes);
    }

    // Ticks are gathered and published together 40 ms after the first one. Ticks that cannot
    // change a figure must not start that wait.
    void ticksAreBatchedPerFortyMs() {
        auto c = make();
        c->setAccountText("C100");
        QCoro::waitFor(c->fetchAccountPosition());
        QSignalSpy updated(c.get(), &DAccountPosition::updated);
        c->applyTickToAccountPositionPrices(quote("XYZ", "10")); // not held
        c->applyTickToAccountPositionPrices(quote("ABC", "0"));
        c->applyTickToAccountPositionPrices(quote("ABC", "n/a"));
        // Nothing is scheduled for a symbol that is not held, for a zero price or for text that is
        // not a number.
        QCOMPARE(clock.pendingCount(), 0);
        // Twenty ticks from 51 to 70 fall into one batch. The last price wins, so the live price
        // becomes 50 + 20 = 70.
        for (int i = 1; i <= 20; ++i)
            c->applyTickToAccountPositionPrices(quote("abc", QString::number(50 + i)));
        // At 39 ms nothing is published yet. One more millisecond raises the revision by one for
        // the whole batch, not by twenty.
        clock.advance(39);
        QCOMPARE(c->priceRevision(), 0);
        clock.advance(1);
        QCOMPARE(c->priceRevision(), 1);
        QCOMPARE(c->livePrices().value("ABC"), 70.0);
        // A price equal to the live one starts no new batch, so the grid is not refreshed for
        // nothing.
        c->applyTickToAccountPositionPrices(quote("ABC", "70")); // same price
        QCOMPARE(clock.pendingCount(), 0);
        // The grid row follows the live price.
        const auto rows = c->holdingRows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.last()["symbol"], QString("abc")); // character-code order: "FUTX" first
        QCOMPARE(rows.last()["ltp"], QString("70.00"));
        // The live price times the quantity held: 70 x 100.
        QCOMPARE(rows.last()["mktValue"], QString("7,000.00"));
        QCOMPARE(rows.first()["ltp"], QString("50.00")); // no tick: the current price
    }

    // A trade of the shown account brings its figures up to date without a "Get": one reload
    // for a burst of fills, leaving the keyboard focus alone; trades of another account, or of
    // one the field no longer names, load nothing; while the panel is closed the reload waits
    // for its next opening.
    void tradesOfTheShownAccountReloadIt() {
        auto c = make();
        QSignalSpy focus(c.get(), &DAccountPosition::accountFocusRequested);
        c->setAccountText("C100");
        // Marks the panel as open. Without it the reload after a trade would wait, as the closed
        // case further down shows.
        c->subscribePortfolioSymbols(); // the panel's first frame
        QCoro::waitFor(c->fetchAccountPosition());
        QCOMPARE(service->calls.size(), 6);
        // The explicit fetch asks for the focus once. The count is compared again after the
        // reload, which must not add to it.
        QCOMPARE(focus.size(), 1);
        // The parsed row has no sell quantity, so this is the default text. The later "50" can
        // then only come from a new load.
        QCOMPARE(c->holdings().at(0).netSellQty, QString("0.00"));

        // Advancing 1,000 ms goes well past the 300 ms delay, so an unwanted reload would have
        // shown by then.
        c->noteAccountTrade("C200");
        clock.advance(1000);
        QCOMPARE(service->calls.size(), 6);

        service->holdings[0].netSellQty = "50"; // what the back office now answers
        c->noteAccountTrade(" c100");
        // The second fill comes at 200 ms and starts the 300 ms wait again. At 499 ms there is
        // still no load, at 500 ms there is one. If the first fill's wait counted, the load would
        // come at 300 ms.
        clock.advance(200);
        c->noteAccountTrade("C100"); // the next fill of the same order
        clock.advance(299);
        QCOMPARE(service->calls.size(), 6);
        clock.advance(1);
        QCOMPARE(service->calls.size(), 12);
        for (int i = 6; i < 12; ++i)
            QCOMPARE(service->calls.at(i).body->value("clientCode").toString(), QString("C100"));
        QCOMPARE(c->holdings().at(0).netSellQty, QString("50"));
        QCOMPARE(focus.size(), 1);
        QCOMPARE(clock.pendingCount(), 0);

        // Closed: nothing is loaded until the panel shows again.
        c->unsubscribeClientPortfolioSymbols();
        // Noted while closed: no request goes out, but the trade is remembered. Opening the panel
        // starts the usual 300 ms wait, and then the six requests follow.
        c->noteAccountTrade("C100");
        clock.advance(1000);
        QCOMPARE(service->calls.size(), 12);
        c->subscribePortfolioSymbols();
        clock.advance(300);
        QCOMPARE(service->calls.size(), 18);

        // The field names another account now: its "Get" decides.
        c->setAccountText("C200");
        // C100 is still the account on screen, but the field says C200. Both must name the traded
        // account for a reload.
        c->noteAccountTrade("C100");
        clock.advance(1000);
        QCOMPARE(service->calls.size(), 18);

        // Sign-out drops a pending reload.
        c->setAccountText("C100");
        c->noteAccountTrade("C100");
        c->onClose();
        clock.advance(1000);
        QCOMPARE(service->calls.size(), 18);
    }

    // Closing the panel and signing out differ. Closing ends the feed subscription and keeps the
    // figures; sign-out clears the figures, the typed account and the client list.
    void closeUnsubscribesAndForgetsTheUser() {
        auto c = make();
        c->setAccountText("C100");
        QCoro::waitFor(c->fetchAccountPosition());
        // Another list still shows FUTX, so the unsubscribe message may name ABC alone.
        feed.others = {"FUTX"};
        c->unsubscribeClientPortfolioSymbols();
        QCOMPARE(feed.sent.last(), QString(R"({"a":"unSubMf","m":"d", "d":["REG_ABC"]})"));
        QVERIFY(c->heldSymbols().isEmpty());
        QCOMPARE(c->holdings().size(), 2); // the panel shows them again when reopened

        c->onClose(); // sign-out
        QVERIFY(c->holdings().isEmpty());
        QCOMPARE(c->accountText(), QString());
        QCOMPARE(c->summary().clientName, QString());
        QVERIFY(c->clientList().codes.isEmpty());
    }

    // The figures on screen, and the account they are used for, change only with a load of the
    // new account that brought something.
    void shownAccountChangesOnlyWithItsData_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("failingPath"); // "" with C200 failing: every load fails
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("holdings");
        QTest::addColumn<QString>("clientName");
        // C999 does not fail in the service. It is refused by the account list, so no load runs
        // and the figures of C100 stay.
        QTest::newRow("refused account") << "C999"
                                         << ""
                                         << "C100" << 2 << "Client";
        QTest::newRow("every load fails") << "C200"
                                          << ""
                                          << "C100" << 2 << "Client";
        // The other loads bring data, so the shown account changes. The holdings must then be
        // empty, or those of C100 would stand under the name of C200.
        QTest::newRow("holdings fail") << "C200"
                                       << "/p/reports/portfolio-collateral"
                                       << "C200" << 0 << "Client";
        QTest::newRow("summary fails") << "C200"
                                       << "/p/client/position"
                                       << "C200" << 2 << "";
        // "/none" matches no path, so nothing fails. An empty text here would make all loads fail
        // instead.
        QTest::newRow("loads") << "c200"
                               << "/none"
                               << "C200" << 2 << "Client";
    }
    void shownAccountChangesOnlyWithItsData() {
        QFETCH(QString, typed);
        QFETCH(QString, failingPath);
        QFETCH(QString, shown);
        QFETCH(int, holdings);
        QFETCH(QString, clientName);
        auto c = make();
        c->setAccountText("C100");
        QCoro::waitFor(c->fetchAccountPosition());
        QCOMPARE(c->shownAccount(), QString("C100"));
        // Set after the first fetch, so that C100 is on screen before the second account is tried.
        service->failingAccounts = {"C200"};
        service->failingPath = failingPath;
        c->setAccountText(typed);
        QCoro::waitFor(c->fetchAccountPosition());
        QCOMPARE(c->shownAccount(), shown);
        QCOMPARE(c->holdings().size(), holdings);
        QCOMPARE(c->summary().clientName, clientName);
        QCOMPARE(c->accountText(), typed); // the field keeps what was typed
    }

    // On a reload of the same account a failed part keeps its old figures, as they still belong to
    // that account. After a change of account the same failure leaves the holdings empty.
    void aFailedReloadKeepsThatPart() {
        auto c = make();
        c->setAccountText("C100");
        QCoro::waitFor(c->fetchAccountPosition());
        service->failingAccounts = {"C100"};
        service->failingPath = "/p/reports/portfolio-collateral";
        service->holdings = {};
        QCoro::waitFor(c->fetchAccountPosition());
        QCOMPARE(c->holdings().size(), 2);
        QCOMPARE(c->summary().clientName, QString("Client"));
    }

    void statementDefaultAccount_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("remembered"); // "!" : reading it fails
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("expected"); // "" : the field is left alone
        QTest::addColumn<bool>("logged");
        QTest::newRow("field filled") << "C200"
                                      << "C100" << QStringList{"C100"} << "" << false;
        // A blank field takes the remembered account. C300 is used although the code list does not
        // contain it.
        QTest::newRow("remembered first") << "  "
                                          << "C300" << QStringList{"C100"} << "C300" << false;
        QTest::newRow("blank remembered, one code")
            << ""
            << " " << QStringList{"C100"} << "C100" << false;
        // A failed read is logged and then treated as nothing remembered, so the single code is
        // still used.
        QTest::newRow("unreadable, one code") << ""
                                              << "!" << QStringList{"C100"} << "C100" << true;
        // With more than one code there is no clear choice, and the field stays as it is.
        QTest::newRow("several codes") << ""
                                       << "" << QStringList{"C100", "C200"} << "" << false;
    }
    void statementDefaultAccount() {
        QFETCH(QString, field);
        QFETCH(QString, remembered);
        QFETCH(QStringList, codes);
        QFETCH(QString, expected);
        QFETCH(bool, logged);
        accounts.setList(AccountCodeList{true, codes, {}});
        QStringList lines;
        StatementDefaultSources sources;
        sources.rememberedDefault = [remembered]() -> std::optional<QString> {
            if (remembered == "!")
                throw std::runtime_error("no user record");
            return remembered;
        };
        sources.codes = &accounts;
        sources.log =
            app::core::DevLog([&lines](const app::core::DevLogEntry& e) { lines.append(e.text); });
        const auto got = applyDefaultStatementAccount(field, sources);
        // No value and an empty text compare as equal here; an empty expectation stands for a
        // field left alone.
        QCOMPARE(got.value_or(QString()), expected);
        QCOMPARE(lines.join('\n').contains("AccountStatement default account no user record"),
                 logged);
    }

    // The quantity to liquidate is the size of the position without its sign, so -60.0 gives
    // "60.0". Zero gives no value and sets the error text.
    void liquidationNeedsAQuantity() {
        auto c = make();
        QCOMPARE(c->liquidationQuantity(PositionRow{{"_qty", "-60.0"}}), QString("60.0"));
        QVERIFY(!c->liquidationQuantity(PositionRow{{"_qty", "0.0"}}));
        QCOMPARE(c->errorText(), DAccountPosition::kVolumeZero);
    }

    void suggestions() {
        auto c = make();
        c->onStart();
        // Empty text offers the whole list. That is the controller's own rule: the ranking
        // function returns nothing for blank text, as the limit test shows.
        QCOMPARE(c->accountCodeSuggestions(""), (QStringList{"C100", "C200"}));
        QCOMPARE(c->accountCodeSuggestions(" c2 "), QStringList{"C200"});
    }

    void suggestionsRankExactThenPrefixThenContains_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        // The codes are given in the reverse of the expected order, so a result left in input
        // order would fail.
        QTest::newRow("exact, prefix, contains")
            << QStringList{"0120", "1200", "12"} << "12" << QStringList{"12", "1200", "0120"};
        // Three codes start with "c" and are sorted by code; XC1 only contains it and comes after
        // them.
        QTest::newRow("same rank by code") << QStringList{"C300", "C100", "XC1", "C200"} << "c"
                                           << QStringList{"C100", "C200", "C300", "XC1"};
        QTest::newRow("no match") << QStringList{"C100"} << "Z" << QStringList{};
    }
    void suggestionsRankExactThenPrefixThenContains() {
        QFETCH(QStringList, codes);
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        accounts.setList(AccountCodeList{true, codes, {}});
        auto c = make();
        c->onStart();
        QCOMPARE(c->accountCodeSuggestions(typed), expected);
    }

    void suggestionsStopAtForty() {
        QStringList codes;
        // Makes C000 to C044, padded to three digits so that text order equals number order. With
        // a limit of 40 the last code is C039.
        for (int i = 0; i < 45; ++i)
            codes.append(QString("C%1").arg(i, 3, 10, QChar('0')));
        QCOMPARE(app::accounts::rankedAccountCodes(codes, "C", 40).size(), 40);
        QCOMPARE(app::accounts::rankedAccountCodes(codes, "C", 40).last(), QString("C039"));
        QVERIFY(app::accounts::rankedAccountCodes(codes, "  ", 40).isEmpty());
    }
};

// Starts a core application without a GUI, so nothing tested here may create a widget. The include
// below brings in the meta-object code that a Q_OBJECT class declared in a .cpp file needs.
QTEST_GUILESS_MAIN(TestAccountPosition)
#include "test_account_position.moc"
