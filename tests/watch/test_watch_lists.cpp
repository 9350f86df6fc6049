/*
 * Checks the text codec for watch lists and the store that loads, seeds, edits and saves them,
 * with fakes in place of the server, notifier, clock and top movers. A store test builds a
 * Fixture, puts a reply under the store's read path, runs load() and then looks at the groups, the
 * recorded puts, the toasts and the log. Edits reach the server only after a load has succeeded,
 * so the save tests call loadOneList() first. Time passes only through clock.advance(), which lets
 * the waits for seeding be checked to the millisecond.
 */
#include "app/watch/watch_list_codec.h"
#include "app/watch/watch_list_store.h"
#include "fake_watch_api.h"

#include <QJsonDocument>
#include <QtTest>

using namespace app::watch;

namespace {
// Stands in for the rows the store takes its first list from when the server holds none. A test
// sets the rows by hand, and the counters show what the store asked for.
class FakeTopMovers : public TopMoversSource {
public:
    QList<QuoteTick> rows;
    int requests = 0;
    // Keeps the last value the store passed, so a test can tell a seed that was finished (false)
    // from one still wanted (true).
    bool seedRequested = false;
    int releases = 0;
    QList<QuoteTick> topMoversRows() const override { return rows; }
    void requestTopMovers() override { ++requests; }
    void setSeedRequested(bool on) override { seedRequested = on; }
    // Also drops the rows, so after a seed the fake holds nothing until a test fills it again.
    void releaseTopMovers() override {
        ++releases;
        rows.clear();
    }
};

// The lists travel as JSON text inside the data string, not as a nested object. That is why
// callers pass raw strings, and why a reply can succeed while its data is unreadable.
QJsonObject prefReply(const QString& data, bool success = true) {
    return {{"success", success}, {"data", data}, {"execTime", 0.1}, {"msg", "m"}, {"errCode", 0}};
}

// Gives n rows of market REG named SYM0 to SYM(n-1), so the key of the first row is REG_SYM0.
QList<QuoteTick> movers(int n) {
    QList<QuoteTick> rows;
    for (int i = 0; i < n; ++i)
        rows.append(QuoteTick::blank("REG", QStringLiteral("SYM%1").arg(i)));
    return rows;
}

// The store must stay the last member. It is built from references to the fakes and its log
// function writes to logged, so these have to exist before it and outlive it.
struct Fixture {
    FakeWatchApi api;
    FakeNotifier notifier;
    engine::FakeClock clock;
    FakeTopMovers topMovers;
    QStringList logged;
    WatchListStore store{watch_test::favouriteLoadsOver(api),
                         notifier,
                         clock,
                         {"/pub", "/priv", ""},
                         &topMovers,
                         [this](const QString& l) { logged.append(l); }};

    // Reads one list from the server, as the market watch does at its start.
    void loadOneList() {
        // One list without symbols is still a list, so no seeding starts. With no rows in the
        // fake, a seed would wait for a clock that nobody moves here.
        api.replies[store.readPath()] = prefReply(R"({"favorites":[{"name":"A","list":[]}]})");
        QCoro::waitFor(store.load());
        QVERIFY(store.isLoaded());
    }
};
} // namespace

class TestWatchLists : public QObject {
    Q_OBJECT
private slots:
    void decode_data();
    void decode();
    void decodeFailures_data();
    void decodeFailures();
    void encodeIsExactAndRoundTrips();
    void loadReadsListsAndSelectsFirst();
    void loadFailuresChangeNothing();
    void seedFromPresentRows();
    void seedWaitsForLateRows();
    void seedGivesUpAfterFiveSeconds();
    void savesAreSerialisedNewestLast();
    void failedSaveIsReported_data();
    void failedSaveIsReported();
    void callThatThrowsIsLoggedAndTold_data();
    void callThatThrowsIsLoggedAndTold();
    void nothingIsSavedUntilALoadSucceeds_data();
    void nothingIsSavedUntilALoadSucceeds();
    void ensureWatchListExists();
};

// Each row gives a text, the number of groups it holds, and the keys and name of the first group.
// With 0 groups the last two columns are not looked at.
void TestWatchLists::decode_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("groups");
    QTest::addColumn<QStringList>("firstKeys");
    QTest::addColumn<QString>("firstName");
    // The encoder writes a single blank when there are no lists, so a blank must read back as zero
    // groups and not as an error.
    QTest::newRow("single blank") << " " << 0 << QStringList() << "";
    QTest::newRow("empty") << "" << 0 << QStringList() << "";
    QTest::newRow("no favorites") << "{}" << 0 << QStringList() << "";
    QTest::newRow("null favorites") << R"({"favorites":null})" << 0 << QStringList() << "";
    QTest::newRow("null name and list")
        << R"({"favorites":[{"name":null,"list":null}]})" << 1 << QStringList() << "";
    // A stored key carries its own quotes within the JSON string; decoding takes them off, so
    // "REG_OGDC" in quotes becomes REG_OGDC.
    QTest::newRow("quoted") << R"({"favorites":[{"name":"A","list":["\"REG_OGDC\""]}]})" << 1
                            << QStringList{"REG_OGDC"} << "A";
    QTest::newRow("bare") << R"({"favorites":[{"name":"A","list":["REG_OGDC"," FUT_PPL-JAN "]}]})"
                          << 1 << QStringList{"REG_OGDC", "FUT_PPL-JAN"} << "A";
    // Doubles are found after the quotes are taken off: three entries give two keys, in the order
    // they first appear, and nothing is logged.
    QTest::newRow("quoted and bare of one key")
        << R"({"favorites":[{"name":"A","list":["REG_OGDC","\"REG_OGDC\"","REG_PPL"]}]})" << 1
        << QStringList{"REG_OGDC", "REG_PPL"} << "A";
    // Of five entries two survive. REG has no symbol part, reg_x is in lower case, and the third
    // bad one has a backslash, a quote and brackets inside its key. Each dropped entry costs one
    // log line, hence the 3 in decode().
    QTest::newRow("malformed entries dropped")
        << R"({"favorites":[{"name":"A","list":["\"REG_OGDC\"","REG","\"reg_x\"","\"REG_A\\\"]}\"","\"REG_HUBC\""]}]})"
        << 1 << QStringList{"REG_OGDC", "REG_HUBC"} << "A";
}

void TestWatchLists::decode() {
    QFETCH(QString, text);
    QFETCH(int, groups);
    QStringList logged;
    const auto parsed = decodeWatchListGroups(text, [&](const QString& l) { logged.append(l); });
    QVERIFY(parsed);
    QCOMPARE(parsed->size(), groups);
    // first() must not be called on an empty list, so the rows with 0 groups stop at the size.
    if (groups > 0) {
        QFETCH(QStringList, firstKeys);
        QFETCH(QString, firstName);
        QCOMPARE(parsed->first().keys, firstKeys);
        QCOMPARE(parsed->first().name, firstName);
    }
    // The row is recognised by its tag. If the tag is renamed here or in the data alone, the row
    // falls into the else branch and fails on its three log lines.
    if (QByteArray(QTest::currentDataTag()) == "malformed entries dropped")
        QCOMPARE(logged.size(), 3);
    else
        QVERIFY(logged.isEmpty());
}

// A value of the wrong type fails the whole text, while a null is taken as empty and a badly
// written key is dropped alone.
void TestWatchLists::decodeFailures_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("not json") << "favourites?";
    QTest::newRow("array") << R"([1,2])";
    QTest::newRow("favorites not a list") << R"({"favorites":{"name":"A"}})";
    QTest::newRow("group not an object") << R"({"favorites":["A"]})";
    QTest::newRow("entry not a text") << R"({"favorites":[{"name":"A","list":[12]}]})";
    QTest::newRow("name not a text") << R"({"favorites":[{"name":1,"list":[]}]})";
}

void TestWatchLists::decodeFailures() {
    QFETCH(QString, text);
    QString error;
    // The log function may be left empty; the reason comes back through the error text.
    QVERIFY(!decodeWatchListGroups(text, {}, &error));
    QVERIFY(!error.isEmpty());
}

void TestWatchLists::encodeIsExactAndRoundTrips() {
    QCOMPARE(encodeWatchListGroups({}), QString(" "));
    // The quotes in the first name show that names are escaped too, and the second group shows
    // that a list without keys is written and read back.
    const WatchListGroups groups{{"Main \"one\"", {"REG_OGDC", "FUT_PPL-JAN"}}, {"Empty", {}}};
    const QString text = encodeWatchListGroups(groups);
    QCOMPARE(text, QString(R"({"favorites":[{"name":"Main \"one\"","list":["\"REG_OGDC\"",)"
                           R"("\"FUT_PPL-JAN\""]},{"name":"Empty","list":[]}]})"));
    QCOMPARE(*decodeWatchListGroups(text, {}), groups);
    // A key that slipped past the adders is never written.
    QCOMPARE(encodeWatchListGroups({{"X", {"REG_OK", "bad key\"]"}}}),
             QString(R"({"favorites":[{"name":"X","list":["\"REG_OK\""]}]})"));
}

void TestWatchLists::loadReadsListsAndSelectsFirst() {
    Fixture f;
    f.api.replies[f.store.readPath()] =
        prefReply(R"({"favorites":[{"name":"A","list":["\"REG_X\""]},{"name":"B","list":[]}]})");
    QCOMPARE(f.store.readPath(), QString("/priv/user/preference?propertyName=user_fav_list"));
    // Set while the store has no lists yet; whatever was asked for here, the load must end with
    // the first list selected.
    f.store.setSelectedIndex(1);
    QCoro::waitFor(f.store.load());
    QCOMPARE(f.store.groups().size(), 2);
    QCOMPARE(f.store.selectedIndex(), 0);
    QCOMPARE(f.store.selectedKeys(), QStringList{"REG_X"});
    QVERIFY(f.store.revision() > 0);
    // Loading is not an edit, so it writes nothing back, and lists that are present need no top
    // movers.
    QVERIFY(f.api.puts.isEmpty());
    QCOMPARE(f.topMovers.requests, 0);
}

// Three failures follow each other on one store: unreadable data, a refused reply and no
// connection. The local list must outlast them all, and none may count as an empty account, which
// would start a seed.
void TestWatchLists::loadFailuresChangeNothing() {
    Fixture f;
    f.store.setGroups({{"Local", {"REG_A"}}});
    f.api.puts.clear();
    f.store.setSelectedIndex(0);
    f.api.replies[f.store.readPath()] = prefReply("{{not json", true);
    QCoro::waitFor(f.store.load());
    QCOMPARE(f.store.groups().first().name, QString("Local"));
    QVERIFY(f.logged.last().startsWith("DWatchList favourites load "));
    f.api.replies[f.store.readPath()] = prefReply("", false);
    QCoro::waitFor(f.store.load());
    QCOMPARE(f.store.groups().first().name, QString("Local"));
    f.api.online = false;
    // Forgets the two earlier reads, so an empty list afterwards proves that an offline load sends
    // no request.
    f.api.gets.clear();
    QCoro::waitFor(f.store.load());
    QVERIFY(f.api.gets.isEmpty());
    QCOMPARE(f.topMovers.requests, 0);
}

// With 14 rows on offer the seed takes the first 10, saves them in a single put and then releases
// the source.
void TestWatchLists::seedFromPresentRows() {
    Fixture f;
    f.topMovers.rows = movers(14);
    f.api.replies[f.store.readPath()] = prefReply(" ");
    QCoro::waitFor(f.store.load());
    QCOMPARE(f.topMovers.requests, 0); // rows already there: no request
    QCOMPARE(f.store.groups().size(), 1);
    QCOMPARE(f.store.groups().first().name, QString("Watchlist 1"));
    QCOMPARE(f.store.groups().first().keys.size(), 10);
    QCOMPARE(f.store.groups().first().keys.first(), QString("REG_SYM0"));
    QCOMPARE(f.api.puts.size(), 1);
    QCOMPARE(f.api.puts.first().first, QString("/priv/user/preference"));
    const QString stored = f.api.puts.first().second.value("user_fav_list").toString();
    QVERIFY(stored.startsWith(R"({"favorites":[{"name":"Watchlist 1","list":["\"REG_SYM0\"")"));
    QCOMPARE(f.topMovers.releases, 1);
    QCOMPARE(f.logged.last(), QString("DWatchList: seeded default watchlist with 10 symbols"));
}

void TestWatchLists::seedWaitsForLateRows() {
    Fixture f;
    f.api.replies[f.store.readPath()] = prefReply(R"({"favorites":[]})");
    // The task is held and not waited for: the load is suspended until the clock moves, and only
    // this function moves it.
    auto task = f.store.load();
    QCOMPARE(f.topMovers.requests, 1);
    f.clock.advance(1000);
    QVERIFY(!task.isReady());
    f.topMovers.rows = movers(3);
    // Filling the fake sends no signal, so the store has to find the rows by itself as time
    // passes. Three rows are enough; it does not hold out for ten.
    f.clock.advance(500);
    QVERIFY(task.isReady());
    QCOMPARE(f.store.groups().first().keys.size(), 3);
    QVERIFY(!f.topMovers.seedRequested);
}

void TestWatchLists::seedGivesUpAfterFiveSeconds() {
    Fixture f;
    f.api.replies[f.store.readPath()] = prefReply(" ");
    auto task = f.store.load();
    // One millisecond before the limit the load is still waiting, and at 5000 it ends.
    f.clock.advance(4999);
    QVERIFY(!task.isReady());
    f.clock.advance(1);
    QVERIFY(task.isReady());
    QVERIFY(f.store.groups().isEmpty());
    // Unlike after a finished seed, the request flag stays up when the store gives up.
    QVERIFY(f.topMovers.seedRequested);
    QVERIFY(f.api.puts.isEmpty());
}

void TestWatchLists::savesAreSerialisedNewestLast() {
    Fixture f;
    f.loadOneList();
    // The first put now stays in flight until releasePut(), so the edits that follow meet a save
    // in progress.
    f.api.holdPuts = true;
    f.store.setGroups({{"A", {"REG_A"}}});
    QVERIFY(f.store.isSaving());
    f.store.setSelectedKeys({"REG_A", "REG_B"});
    f.store.setSelectedKeys({"REG_A", "REG_B", "REG_C"});
    QCOMPARE(f.api.puts.size(), 1); // the others wait for the first
    f.api.releasePut();
    // Three edits make two puts: {A}, then {A, B, C}. The state {A, B} is never sent, because a
    // newer one replaced it while waiting.
    QCOMPARE(f.api.puts.size(), 2); // one write with the newest value, not one per change
    QCOMPARE(f.api.maxPutsInFlight, 1);
    const auto newest =
        decodeWatchListGroups(f.api.puts.last().second["user_fav_list"].toString(), {});
    QCOMPARE(newest->first().keys, QStringList({"REG_A", "REG_B", "REG_C"}));
    f.api.releasePut();
    QVERIFY(!f.store.isSaving());
    QCOMPARE(f.api.puts.size(), 2);
}

void TestWatchLists::callThatThrowsIsLoggedAndTold_data() {
    QTest::addColumn<bool>("write");
    QTest::addColumn<QString>("logLine");
    QTest::newRow("read") << false << "Favourite Prefer Get FavouritePrefer Connection refused";
    QTest::newRow("write") << true << "Favourite Prefer Put FavouritePrefer Connection refused";
}

// The failure text is the same for both directions. The log line adds Get or Put to it, the toast
// does not, and there is exactly one toast.
void TestWatchLists::callThatThrowsIsLoggedAndTold() {
    QFETCH(bool, write);
    QFETCH(QString, logLine);
    Fixture f;
    f.loadOneList();
    const WatchListGroups before = f.store.groups();
    const QString failure = QStringLiteral("FavouritePrefer Connection refused");
    if (write) {
        f.api.putFails = failure;
        f.store.setGroups({{"B", {"REG_B"}}});
        // A save that throws must still end the saving state, or later edits would go on waiting
        // for it.
        QVERIFY(!f.store.isSaving());
        QCOMPARE(f.store.groups().first().name, QStringLiteral("B")); // the edit is kept
    } else {
        f.api.getFails = failure;
        QCoro::waitFor(f.store.load());
        QCOMPARE(f.store.groups().size(), before.size());
        QCOMPARE(f.store.groups().first().name, before.first().name);
    }
    QVERIFY2(f.logged.contains(logLine), qPrintable(f.logged.join(u'|')));
    QCOMPARE(f.notifier.toasts, QStringList{"Favourite Prefer " + failure});
}

// The page set shows a refused write; the desktop keeps it to its log.
void TestWatchLists::failedSaveIsReported_data() {
    QTest::addColumn<bool>("pageSet");
    QTest::addColumn<QStringList>("toasts");
    QTest::newRow("page set") << true << QStringList{"Favourite Prefer Session expired"};
    QTest::newRow("desktop") << false << QStringList{};
}

void TestWatchLists::failedSaveIsReported() {
    QFETCH(bool, pageSet);
    QFETCH(QStringList, toasts);
    Fixture f;
    f.store.setShowsSaveRefusal(pageSet);
    f.loadOneList();
    f.api.putReply = {
        {"success", false}, {"msg", "Session expired"}, {"execTime", 0}, {"errCode", 401}};
    // The spy has to listen before the edit, since the refused reply is handled within
    // setGroups().
    QSignalSpy failed(&f.store, &WatchListStore::saveFailed);
    f.store.setGroups({});
    QCOMPARE(f.api.puts.first().second.value("user_fav_list").toString(), QString(" "));
    QCOMPARE(failed.size(), 1);
    // Only the toast depends on the setting; the signal and the log line come in both cases.
    QCOMPARE(f.notifier.toasts, toasts);
    QCOMPARE(f.logged.filter("DWatchList favourites save Session expired").size(), 1);
    // Offline: nothing is sent and nothing fails.
    f.api.online = false;
    f.store.setGroups({{"A", {}}});
    QCOMPARE(f.api.puts.size(), 1);
}

// The offline row carries a good reply, so the missing connection is the only thing that stops its
// load.
void TestWatchLists::nothingIsSavedUntilALoadSucceeds_data() {
    QTest::addColumn<bool>("online");
    QTest::addColumn<QJsonObject>("firstReply");
    QTest::newRow("offline") << false << prefReply(R"({"favorites":[]})");
    QTest::newRow("refused") << true << prefReply("", false);
    QTest::newRow("unreadable") << true << prefReply("{{not json");
}

void TestWatchLists::nothingIsSavedUntilALoadSucceeds() {
    QFETCH(bool, online);
    QFETCH(QJsonObject, firstReply);
    Fixture f;
    f.api.online = online;
    f.api.replies[f.store.readPath()] = firstReply;
    QCoro::waitFor(f.store.load());
    QVERIFY(!f.store.isLoaded());

    // An add before the lists are known must not overwrite the user's lists on the server.
    f.store.appendList("New");
    QVERIFY(f.api.puts.isEmpty());
    QCOMPARE(f.notifier.toasts,
             QStringList{"Watch lists are not loaded yet: this change is not saved"});

    // The server answers now: the next change starts the load again and the server's lists
    // come in; still nothing was written.
    const QString server =
        R"({"favorites":[{"name":"Mine","list":["\"REG_X\""]},{"name":"Banks","list":[]}]})";
    f.api.replies[f.store.readPath()] = prefReply(server);
    f.api.online = true;
    f.api.gets.clear();
    f.store.appendList("Other");
    QCOMPARE(f.api.gets, QStringList{f.store.readPath()});
    QVERIFY(f.store.isLoaded());
    // Only the two lists of the server remain: "New" and "Other" were made on an unloaded store
    // and give way to what the load brings.
    QCOMPARE(f.store.groups().size(), 2);
    QCOMPARE(f.store.groups().first().name, QString("Mine"));
    QCOMPARE(f.store.groups().first().keys, QStringList{"REG_X"});
    QVERIFY(f.api.puts.isEmpty());

    // From here on changes go out with everything the server held.
    f.store.appendList("Third");
    QCOMPARE(f.api.puts.size(), 1);
    const auto sent =
        decodeWatchListGroups(f.api.puts.first().second["user_fav_list"].toString(), {});
    // Two lists from the server plus "Third". Finding Banks in its place shows that the put
    // carries the whole set and not just the change.
    QCOMPARE(sent->size(), 3);
    QCOMPARE(sent->at(1).name, QString("Banks"));
}

// The result tells whether a list had to be made. The second call finds one, returns false and
// leaves the revision alone, so nothing that follows the revision is stirred.
void TestWatchLists::ensureWatchListExists() {
    Fixture f;
    QVERIFY(f.store.ensureWatchListExists());
    QCOMPARE(f.store.groups().first().name, QString("Favourite"));
    QCOMPARE(f.store.selectedIndex(), 0);
    const int rev = f.store.revision();
    QVERIFY(!f.store.ensureWatchListExists());
    QCOMPARE(f.store.revision(), rev);
}

// Runs without a GUI application. The moc file is included below because the Q_OBJECT class is
// declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestWatchLists)
#include "test_watch_lists.moc"
