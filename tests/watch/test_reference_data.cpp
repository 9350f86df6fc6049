/*
 * Checks how exchange replies, given as a header row plus data rows, become symbol, market type
 * and cap/lock tables, and how lookups answer from them. The parser tests feed hand-built JSON to
 * the free functions, which return an empty result and an error text when a reply is malformed.
 * The lookup tests put lists straight into SymbolMaster and CapLockTable. The loader tests join
 * both halves: FakeWatchApi serves replies by path, ReferenceDataLoader parses them into the two
 * tables, and failures come out as toasts in FakeNotifier. Market types come before the other
 * tables, since they turn a type such as "01" into a market such as "REG".
 */
#include "app/services/symbol_master_directory.h"
#include "app/watch/cap_lock.h"
#include "app/watch/reference_data_loader.h"
#include "app/watch/symbol_master.h"
#include "fake_watch_api.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace app::watch;

namespace {
// Builds the column form of a reply: names once under "header", and under "data" one array of
// cells for each row. Cells are matched to names by position, so a row must follow the order of
// the header given with it.
QJsonObject table(const QStringList& header, const QList<QJsonArray>& rows) {
    QJsonArray h;
    for (const QString& s : header)
        h.append(s);
    QJsonArray d;
    for (const QJsonArray& r : rows)
        d.append(r);
    return {{"header", h}, {"data", d}};
}
// Takes the object by value and adds the status fields to that copy, replacing fields of the same
// name. withStatus({}) is therefore a successful reply with no tables, which tests fill or damage
// afterwards.
QJsonObject withStatus(QJsonObject o) {
    o.insert("success", true);
    o.insert("execTime", 0.5);
    o.insert("msg", "ok");
    o.insert("errCode", 0);
    return o;
}
// Each pair is (market type, market code), so {"01", "REG"} makes rows of type "01" belong to
// market REG.
MarketTypeList types(const QList<QPair<QString, QString>>& rows) {
    MarketTypeList l;
    l.success = true;
    for (const auto& r : rows)
        l.marketTypes.append({r.first, r.second});
    return l;
}
// Rows built with these columns give their six cells in this order; the third cell, for example,
// is the sector code.
const QStringList kSymbolCols{"market_code", "symbol_code",     "sector_code",
                              "cot_status",  "security_status", "sharia_comp_status"};
} // namespace

// Each test builds its own tables and fakes, so none depends on what another left behind.
class TestReferenceData : public QObject {
    Q_OBJECT
private slots:
    void marketTypesFirstRowWins();
    void symbolRowDefaultsNamesAndLogos();
    void unknownMarketLoggedOncePerInstance();
    void malformedRepliesFail_data();
    void malformedRepliesFail();
    void lookupsAndPreferredMarket();
    void sectorCodeOfPrefersExactName();
    void lookupsFollowAListAtAFreedListsAddress();
    void capLockParsingAndLookup();
    void capLockDefaultsAndFailures();
    void capWatchSplit();
    void loaderKeepsPreviousTablesOnFailure();
    void symbolListLogLineIsTheReply();
};

// Both rows for type "01" are kept in the list; the choice is made on lookup, where the first
// match gives REG and XXX is not reached.
void TestReferenceData::marketTypesFirstRowWins() {
    QString err;
    const auto mt = marketTypesFromResponse(
        withStatus(table({"market_type", "market_code"}, {{"01", "REG"}, {"01", "XXX"}})), &err);
    QVERIFY2(mt, qPrintable(err));
    QCOMPARE(mt->marketTypes.size(), 2);
    UnknownMarketSet unknown;
    QJsonObject reply = withStatus({});
    reply.insert("symbolInfo", table(kSymbolCols, {{"01", "OGDC", "10", "YES", "A", "Y"}}));
    const auto list = symbolListFromResponse(reply, *mt, "https://x", unknown, {}, &err);
    QVERIFY(list);
    QCOMPARE(list->symbols.at(0).market, QString("REG"));
    // No market types at all: an empty list of types, not a failure.
    const auto none = marketTypesFromResponse(QJsonObject{{"success", true}}, &err);
    // A missing "msg" reads as empty text. This reply has no "execTime" either, which the symbol
    // list parser would refuse.
    QVERIFY(none && none->marketTypes.isEmpty() && none->msg.isEmpty());
}

// The row's code is OGDC-JAN while itemInfo knows only OGDC, so the name and the logo must both
// come from the part before the dash. The three null cells show the defaults: "NO" for the COT
// status, empty for the security status and "N" for the Sharia status.
void TestReferenceData::symbolRowDefaultsNamesAndLogos() {
    QJsonObject reply = withStatus({});
    reply.insert("symbolInfo", table(kSymbolCols, {{"01", "OGDC-JAN", "10", QJsonValue(),
                                                    QJsonValue(), QJsonValue()}}));
    reply.insert("itemInfo", table({"symbol_code", "symbol_name"}, {{"OGDC", "Oil & Gas"}}));
    reply.insert("sectorInfo", table({"sector_code", "sector_name"}, {{"10", "Energy"}}));
    UnknownMarketSet unknown;
    QString err;
    const auto list = symbolListFromResponse(reply, types({{"01", "FUT"}}), "https://api.test",
                                             unknown, {}, &err);
    QVERIFY2(list, qPrintable(err));
    const SymbolEntity& s = list->symbols.at(0);
    QCOMPARE(s.market, QString("FUT"));
    QCOMPARE(s.symbolName, QString("Oil & Gas"));
    QCOMPARE(s.symbolImg, QString("https://api.test/assets/logos/OGDC.png"));
    QCOMPARE(s.sectorName, QString("Energy"));
    QCOMPARE(s.cotStatus, QString("NO"));
    QCOMPARE(s.securityStatus, QString());
    QCOMPARE(s.shariaStatus, QString("N"));
    QCOMPARE(list->sectors.size(), 1);

    // "symbolInfo" null with a sector table: no symbols, sectors parsed.
    reply.insert("symbolInfo", QJsonValue());
    // Replacing the table with null is accepted like an empty one. No market types are needed
    // here, since there is no symbol row to translate.
    const auto onlySectors = symbolListFromResponse(reply, {}, "", unknown, {}, &err);
    QVERIFY(onlySectors);
    QVERIFY(onlySectors->symbols.isEmpty());
    QCOMPARE(onlySectors->sectors.size(), 1);
}

// The caller owns the set of codes already reported and passes it to each parse. Two rows with
// "99" give one line, naming the first symbol, and a reload with the same set adds none; a fresh
// set would report the code again.
void TestReferenceData::unknownMarketLoggedOncePerInstance() {
    QJsonObject reply = withStatus({});
    reply.insert("symbolInfo", table(kSymbolCols, {{"99", "AAA", "1", "NO", "", "N"},
                                                   {"99", "BBB", "1", "NO", "", "N"}}));
    UnknownMarketSet unknown;
    QStringList logged;
    const WatchLogFn log = [&](const QString& l) { logged.append(l); };
    QString err;
    const auto list = symbolListFromResponse(reply, types({{"01", "REG"}}), "", unknown, log, &err);
    QVERIFY(list);
    // An unknown type does not drop the row: the raw code "99" stands in as its market.
    QCOMPARE(list->symbols.at(1).market, QString("99"));
    QCOMPARE(logged,
             QStringList{"SymbolList: unknown market type \"99\" (first seen on AAA) — not in "
                         "market-types"});
    symbolListFromResponse(reply, types({{"01", "REG"}}), "", unknown, log, &err); // reload
    QCOMPARE(logged.size(), 1);
}

// Each row is a reply the symbol list parser must refuse as a whole, even if only one cell is
// wrong.
void TestReferenceData::malformedRepliesFail_data() {
    QTest::addColumn<QJsonObject>("reply");
    QJsonObject noExec = withStatus({});
    noExec.remove("execTime");
    QTest::newRow("no execTime") << noExec;
    QJsonObject badSymbol = withStatus({});
    // The second cell is the number 12 where text is expected; it is not converted to "12".
    badSymbol.insert("symbolInfo", table(kSymbolCols, {{"01", 12, "1", "NO", "", "N"}}));
    QTest::newRow("numeric symbol_code") << badSymbol;
    QJsonObject badSector = withStatus({});
    // A null name is an error here, although null status cells in a symbol row get defaults.
    badSector.insert("sectorInfo", table({"sector_code", "sector_name"}, {{"1", QJsonValue()}}));
    QTest::newRow("null sector name") << badSector;
    QTest::newRow("no success") << QJsonObject{{"execTime", 1}};
}

void TestReferenceData::malformedRepliesFail() {
    QFETCH(QJsonObject, reply);
    UnknownMarketSet unknown;
    QString err;
    QVERIFY(!symbolListFromResponse(reply, {}, "", unknown, {}, &err));
    // The error text must be filled in, because it is all a caller learns about the cause.
    QVERIFY(!err.isEmpty());
}

// OGDC is listed under FUT before REG, so the checks can tell a preference for REG from simply
// taking the first row.
void TestReferenceData::lookupsAndPreferredMarket() {
    SymbolMaster master;
    SymbolListEntity list;
    list.symbols = {{"FUT", "ONLYFUT", "", "", "", "", "NO", "", "N"},
                    {"FUT", "OGDC", "Oil", "", "", "", "NO", "", "Y"},
                    {"REG", "OGDC", "Oil", "", "", "", "NO", "", "Y"}};
    // A list marked unsuccessful answers no lookups, although it has rows.
    list.success = false;
    master.setSymbolList(list);
    QVERIFY(master.findSymbolByMarket("REG", "OGDC").isEmpty()); // not loaded
    list.success = true;
    master.setSymbolList(list);
    QCOMPARE(master.findSymbolByMarket("FUT", "OGDC").market, QString("FUT"));
    QVERIFY(master.findSymbolByMarket("BNB", "OGDC").isEmpty());
    // REG wins when the symbol trades there, otherwise the market it does have is given. A code
    // found nowhere also gives REG, so this result does not prove that the symbol exists.
    QCOMPARE(master.preferredMarketOfSymbol("OGDC"), QString("REG"));
    QCOMPARE(master.preferredMarketOfSymbol("ONLYFUT"), QString("FUT"));
    QCOMPARE(master.preferredMarketOfSymbol("NOPE"), QString("REG"));
    // The code is trimmed and matched without regard to case. The asked market is tried first: FUT
    // has OGDC and is kept, BNB does not and falls back to REG, and ONLYFUT asked for in REG is
    // found in FUT.
    QCOMPARE(master.resolveSymbolEntity("ogdc ", "FUT")->market, QString("FUT"));
    QCOMPARE(master.resolveSymbolEntity("ogdc", "BNB")->market, QString("REG"));
    QCOMPARE(master.resolveSymbolEntity("onlyfut", "REG")->market, QString("FUT"));
    // Unlike preferredMarketOfSymbol, an unknown code gives an empty result here, so callers must
    // test it before reading a field.
    QVERIFY(!master.resolveSymbolEntity("NOPE"));
    // A new list object takes effect at the next lookup.
    list.symbols = {{"REG", "NEW", "", "", "", "", "NO", "", "N"}};
    master.setSymbolList(list);
    QVERIFY(master.findSymbolByMarket("REG", "OGDC").isEmpty());
    QCOMPARE(master.findSymbolByMarket("REG", "NEW").symbolCode, QString("NEW"));
}

// Lists are replaced whole and the old one freed, so a later list of the same shape often lands
// where an earlier one was: the lookups (symbol rows, cap/lock rates, sectors) still follow the
// list set last, however many were set between two lookups.
void TestReferenceData::lookupsFollowAListAtAFreedListsAddress() {
    // Makes list number n, with sector code "S" + n and OGDC first or second. For n = 0 and odd n
    // it is row 0, for n = 2, 4, 6 and 8 it is row 1, while the number of rows stays 2.
    const auto symbols = [](int n) {
        SymbolListEntity list;
        list.success = true;
        const SymbolEntity ogdc{"REG", "OGDC", "Oil", "", "S" + QString::number(n),
                                "",    "NO",   "",    "Y"};
        const SymbolEntity other{"REG", "PPL", "Petroleum", "", "", "", "NO", "", "Y"};
        // The same size each time, the row moved: stale row numbers would find the other row.
        list.symbols = n % 2 == 0 && n > 0 ? QList{other, ogdc} : QList{ogdc, other};
        list.sectors = {{"S" + QString::number(n), "Sector " + QString::number(n)}};
        return list;
    };
    // The upper value carries the number of the table: n = 3 gives "103", so an answer from an
    // older table is recognised at once.
    const auto rates = [](int n) {
        CapLockRSEntity r;
        r.success = true;
        r.data = {{"REG", "OGDC", QString::number(100 + n), "1"}};
        return r;
    };
    SymbolMaster master;
    // The directory is given a pointer to the master, so the master is declared first and
    // destroyed last.
    app::services::SymbolMasterDirectory directory(&master);
    CapLockTable capLock;
    master.setSymbolList(symbols(0));
    capLock.setRates(rates(0));
    // These addresses are only compared later, not read through, because the objects behind them
    // may be gone after the next set.
    const void* firstList = &master.symbolList();
    const void* firstRates = &capLock.rates();
    // Looking everything up once before the first replacement matters: an index built on first use
    // would otherwise be made from a later list and could not be stale.
    QCOMPARE(master.findSymbolByMarket("REG", "OGDC").sectorCode, QString("S0"));
    QCOMPARE(directory.sectorBySymbol().value("OGDC"), QString("Sector 0"));
    QCOMPARE(capLock.findSymbolInfoByMarket("REG", "OGDC").uval, QString("100"));
    bool listReused = false;
    bool ratesReused = false;
    // Tries up to 8 replacements and stops once both the list and the rates have been seen at
    // their first addresses again, not necessarily in the same round.
    for (int n = 1; n <= 8 && !(listReused && ratesReused); ++n) {
        master.setSymbolList(symbols(n));
        capLock.setRates(rates(n));
        listReused = listReused || &master.symbolList() == firstList;
        ratesReused = ratesReused || &capLock.rates() == firstRates;
        // Odd rounds are normally not looked up, so two replacements pass between checks: list 1
        // is set unseen, then at n = 2 OGDC has moved from row 0 to row 1 and must give S2 and
        // 102. The second condition makes sure the last round is checked before the loop ends.
        if (n % 2 == 0 || (listReused && ratesReused)) {
            QCOMPARE(master.findSymbolByMarket("REG", "OGDC").sectorCode, "S" + QString::number(n));
            QCOMPARE(master.resolveSymbolEntity("OGDC")->sectorCode, "S" + QString::number(n));
            QCOMPARE(directory.sectorBySymbol().value("OGDC"), "Sector " + QString::number(n));
            QCOMPARE(capLock.findSymbolInfoByMarket("REG", "OGDC").uval, QString::number(100 + n));
        }
    }
    // Reuse of an address is up to the allocator, so its absence is reported as a note and does
    // not fail the test.
    if (!listReused || !ratesReused)
        qInfo("the allocator gave no freed address again; only the plain replacement was checked");
}

// "Bank" is also part of "Commercial Banks", which comes first in the list, so code 02 shows that
// an exact name is sought before a partial one. "Banks" has no exact match and falls back to the
// name containing it, code 01.
void TestReferenceData::sectorCodeOfPrefersExactName() {
    SymbolMaster master;
    SymbolListEntity list;
    list.success = true;
    list.sectors = {{"01", "Commercial Banks"}, {"02", "Bank"}};
    master.setSymbolList(list);
    QCOMPARE(master.sectorCodeOf("Bank"), QString("02"));
    QCOMPARE(master.sectorCodeOf("Banks"), QString("01"));
    QCOMPARE(master.sectorCodeOf("Cement"), QString());
    // Labels keep the order of the list; they are not sorted.
    QCOMPARE(master.sectorLabels(), QStringList({"Commercial Banks", "Bank"}));
}

// Type "77" is not among the market types, so the row is kept under "77" and can be looked up by
// that code.
void TestReferenceData::capLockParsingAndLookup() {
    QString err;
    const auto rates = capLockRatesFromResponse(
        withStatus(table({"market_code", "symbol_code", "uval", "lval"},
                         {{"01", "OGDC", "110.00", "90.00"}, {"77", "OGDC", "1", "2"}})),
        types({{"01", "REG"}}), &err);
    QVERIFY2(rates, qPrintable(err));
    QCOMPARE(rates->data.at(0).marketCode, QString("REG"));
    QCOMPARE(rates->data.at(1).marketCode, QString("77"));
    CapLockTable t;
    QCOMPARE(t.findSymbolInfoByMarket("REG", "OGDC"), UpperLowerEntity{}); // before any load
    t.setRates(*rates);
    QCOMPARE(t.findSymbolInfoByMarket("REG", "OGDC").uval, QString("110.00"));
    QCOMPARE(t.findSymbolInfoByMarket("REG", "OGDC").lval, QString("90.00"));
    QCOMPARE(t.findSymbolInfoByMarket("77", "OGDC").uval, QString("1"));
    // There is no fallback to another market: OGDC has rates in REG and 77, yet FUT gives an empty
    // entry.
    QCOMPARE(t.findSymbolInfoByMarket("FUT", "OGDC"), UpperLowerEntity{});
    // A second load replaces the table.
    CapLockRSEntity second = *rates;
    // The copy keeps the success flag and status fields of the first reply; only its rows are
    // exchanged.
    second.data = {{"REG", "OGDC", "120.00", "80.00"}};
    t.setRates(second);
    QCOMPARE(t.findSymbolInfoByMarket("REG", "OGDC").uval, QString("120.00"));
    // The row for 77 was only in the first table, so finding it now would mean the tables had been
    // merged.
    QCOMPARE(t.findSymbolInfoByMarket("77", "OGDC"), UpperLowerEntity{});
}

// Null "msg" and "errCode" become empty text and 0, and a reply without a table has no rows.
// "execTime" has no such default: without it the reply is refused.
void TestReferenceData::capLockDefaultsAndFailures() {
    QString err;
    const auto bare = capLockRatesFromResponse(
        QJsonObject{
            {"success", true}, {"execTime", 1}, {"msg", QJsonValue()}, {"errCode", QJsonValue()}},
        {}, &err);
    QVERIFY(bare);
    QVERIFY(bare->data.isEmpty());
    QCOMPARE(bare->errCode, 0);
    QCOMPARE(bare->msg, QString());
    QVERIFY(!capLockRatesFromResponse(QJsonObject{{"success", true}}, {}, &err));
    // The status fields are complete and an unknown market type is allowed, so the refusal comes
    // from the upper value being the number 1 and not text.
    QVERIFY(!capLockRatesFromResponse(
        withStatus(table({"market_code", "symbol_code", "uval", "lval"}, {{"01", "X", 1, "2"}})),
        {}, &err));
}

// Feed type U puts a symbol in the upper set and L in the lower one; Z belongs to neither and is
// passed over without an error. " ogdc " is trimmed and put in capitals.
void TestReferenceData::capWatchSplit() {
    QString err;
    const auto r = capWatchItemsFromResponse(
        withStatus(table({"symbol_code", "volume", "price", "total_traded_volme", "feed_type"},
                         {{" ogdc ", "1", "2", "3", "U"},
                          {"PPL-FEB", "1", "2", "3", "L"},
                          {"HUBC", "1", "2", "3", "Z"}})),
        "https://api.test", &err);
    QVERIFY2(r, qPrintable(err));
    // The logo address uses the code before the dash, PPL, while the sets below keep the full code
    // PPL-FEB.
    QCOMPARE(r->items.at(1).symbolImg, QString("https://api.test/assets/logos/PPL.png"));
    const CapWatchSets sets = splitCapWatch(*r);
    QCOMPARE(sets.upperCapped, QSet<QString>{"OGDC"});
    QCOMPARE(sets.lowerLocked, QSet<QString>{"PPL-FEB"});
    // Columns missing from the header make the whole reply fail, even though the row fits its own
    // header.
    QVERIFY(!capWatchItemsFromResponse(withStatus(table({"symbol_code", "volume"}, {{"A", "1"}})),
                                       "", &err));
}

// Runs one loader through success, failure and being offline in turn. The steps build on each
// other: the failure part needs the tables filled by the first load.
void TestReferenceData::loaderKeepsPreviousTablesOnFailure() {
    FakeWatchApi api;
    FakeNotifier notifier;
    SymbolMaster master;
    CapLockTable capLock;
    ReferenceDataLoader loader(watch_test::referenceLoadsOver(api), notifier,
                               {"/pub", "/priv", "https://api.test"}, master, capLock,
                               [](const QString&) {});
    api.replies["/pub/exchange/market-types"] =
        withStatus(table({"market_type", "market_code"}, {{"01", "REG"}}));
    QJsonObject symbols = withStatus({});
    symbols.insert("symbolInfo", table(kSymbolCols, {{"01", "OGDC", "1", "NO", "", "Y"}}));
    api.replies["/pub/exchange/item-list"] = symbols;
    api.replies["/pub/exchange/cap-lock-rs"] = withStatus(
        table({"market_code", "symbol_code", "uval", "lval"}, {{"01", "OGDC", "9", "1"}}));
    // waitFor runs an event loop until the coroutine ends, so the checks after it see the finished
    // load.
    QCoro::waitFor(loader.loadAll());
    // The order is part of the check: item-list and cap-lock-rs rows carry type "01", which
    // becomes REG only if market-types has been loaded before them.
    QCOMPARE(api.gets, QList<QString>({"/pub/exchange/market-types", "/pub/exchange/item-list",
                                       "/pub/exchange/cap-lock-rs"}));
    QCOMPARE(master.findSymbolByMarket("REG", "OGDC").shariaStatus, QString("Y"));
    QCOMPARE(capLock.findSymbolInfoByMarket("REG", "OGDC").uval, QString("9"));
    QVERIFY(notifier.toasts.isEmpty());

    // This reply is well formed but reports failure, while the next one reports success but cannot
    // be parsed. Both ways must leave the old table in place.
    api.replies["/pub/exchange/item-list"] =
        QJsonObject{{"success", false}, {"msg", "down"}, {"execTime", 0}, {"errCode", 0}};
    api.replies["/pub/exchange/cap-lock-rs"] = QJsonObject{{"success", true}}; // no execTime
    QCoro::waitFor(loader.loadAll());
    // One toast for each failed table, in load order: a failed symbol list does not stop the
    // cap/lock load after it.
    QCOMPARE(notifier.toasts,
             QStringList({"SymbolList 48 down", "CapLockRS \"execTime\" is not a number"}));
    // The rows from the first load still answer.
    QCOMPARE(master.findSymbolByMarket("REG", "OGDC").symbolCode, QString("OGDC"));
    QCOMPARE(capLock.findSymbolInfoByMarket("REG", "OGDC").uval, QString("9"));

    // The fake looks replies up by the whole path, so the query is part of the key; any difference
    // in it would give the "not found" reply.
    api.replies["/pub/exchange/feed-by-watch-type?feedType=C"] =
        withStatus(table({"symbol_code", "volume", "price", "total_traded_volme", "feed_type"},
                         {{"ogdc", "1", "2", "3", "L"}}));
    const auto sets = QCoro::waitFor(loader.loadCapWatch());
    QVERIFY(sets);
    QCOMPARE(sets->lowerLocked, QSet<QString>{"OGDC"});
    api.replies["/pub/exchange/feed-by-watch-type?feedType=C"] =
        QJsonObject{{"success", false}, {"msg", "closed"}, {"execTime", 0}, {"errCode", 0}};
    // A failed cap watch load gives an empty result, which a caller can tell from a successful
    // load with two empty sets.
    QVERIFY(!QCoro::waitFor(loader.loadCapWatch()));

    // Replies are still in the table, so an empty request list shows that the loader checks the
    // network before asking. The list is cleared first because the loads above filled it.
    api.online = false;
    api.gets.clear();
    QCoro::waitFor(loader.loadAll());
    QVERIFY(api.gets.isEmpty());
}

// The developer log keeps the reply as it came, not a summary of it.
void TestReferenceData::symbolListLogLineIsTheReply() {
    // Only the symbol list is loaded, so it is the one reply this test has to provide.
    FakeWatchApi api;
    FakeNotifier notifier;
    SymbolMaster master;
    CapLockTable capLock;
    QStringList lines;
    ReferenceDataLoader loader(watch_test::referenceLoadsOver(api), notifier,
                               {"/pub", "/priv", "https://api.test"}, master, capLock,
                               [&lines](const QString& l) { lines << l; });
    QJsonObject symbols = withStatus({});
    symbols.insert("symbolInfo", table(kSymbolCols, {{"01", "OGDC", "1", "NO", "", "Y"}}));
    api.replies["/pub/exchange/item-list"] = symbols;
    QVERIFY(QCoro::waitFor(loader.loadSymbolList()));
    // The loader may log other lines too, so only those containing this label are counted.
    const QStringList logged = lines.filter("PellowSymbolList ");
    QCOMPARE(logged.size(), 1);
    QVERIFY(logged.first().startsWith("PellowSymbolList {"));
    // "PellowSymbolList " is 17 characters long with its space, so mid(17) starts at the brace. A
    // line that was shortened or had text after the JSON would not parse and would give an empty
    // object.
    const QJsonObject back = QJsonDocument::fromJson(logged.first().mid(17).toUtf8()).object();
    // Comparing parsed objects ignores key order and spacing but finds any field that was lost or
    // changed.
    QCOMPARE(back, symbols);
}

// No window is needed, but waitFor needs an application object for its event loop, and this macro
// provides a QCoreApplication.
QTEST_GUILESS_MAIN(TestReferenceData)
#include "test_reference_data.moc"
