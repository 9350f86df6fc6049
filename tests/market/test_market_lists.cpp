// The market REST lists: each reply reader on full replies and on the members it refuses, the
// list controllers' busy guard, error texts and version, and the rows the windows derive.
#include "app/market/market_overview_rows.h"
#include "app/market/sector_analytics.h"
#include "app/portfolio/reply_fields.h"
#include "support/reply_gate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

using namespace app::market;

namespace {

// Replies written with single quotes, read as JSON.
QJsonObject json(const char* text) {
    // Text that isn't valid JSON gives an empty object rather than an error, so a slip in a
    // literal shows up as a missing member. Every single quote is replaced, so a reply value can't
    // hold an apostrophe.
    return QJsonDocument::fromJson(QByteArray(text).replace('\'', '"')).object();
}

// Runs one reader and gives the text of the ReplyFormatError it throws. An accepted reply gives an
// empty text, which fails the caller's search for a member name. An exception of another type
// passes through.
template <class Parse> QString refusal(Parse parse, const char* text) {
    try {
        parse(json(text));
    } catch (const app::portfolio::ReplyFormatError& e) {
        return e.text();
    }
    return {};
}

// The list service of the controller tests: counts the calls, keeps the bodies, answers in
// turn, and holds the answers back while its gate is closed.
struct FakeLists {
    // While closed, it parks fetch in mid-call, which lets a test see the controller busy.
    ReplyGate gate;
    int calls = 0;
    QList<QJsonObject> bodies;
    // Functions rather than plain results, so that an answer can also throw. One must be queued
    // for each expected call.
    QList<std::function<GainerLooserResult()>> answers;
    QCoro::Task<GainerLooserResult> fetch(app::core::ApiRequestParams p) {
        // Counted and kept before the wait, so the number of started requests is known even while
        // their answers are held back.
        ++calls;
        bodies << p.body.value_or(QJsonObject());
        if (gate.closed)
            co_await qCoro(&gate, &ReplyGate::opened);
        // Takes the next answer off the list, then runs it. If it throws, the exception comes out
        // where the task is awaited, as from a failing service. The list must not be empty here.
        co_return answers.takeFirst()();
    }
};

} // namespace

// QtTest runs each private slot as a test, except those ending in _data, which fill the table for
// the slot of the same name. The class sits in a .cpp file, so its moc output has to be included
// at the end.
class TestMarketLists : public QObject {
    Q_OBJECT
private slots:
    void gainersLosersRowsAndDefaults() {
        const GainerLooserResult r = parseGainerLooserResult(
            json("{'success':true,'msg':'ok', "
                 "'execTime':1.5,'errCode':0,'header':['symbol_code','last_day_close_price', "
                 "'last_trade_price','net_change'],'data':[['OGDC','100.5','101','0.5'], "
                 "['PPL',null,'80',null]]}"));
        QVERIFY(r.success);
        QCOMPARE(r.msg, QStringLiteral("ok"));
        // Has to pass before rows[0] and rows[1] are read: a failed QCOMPARE returns from the
        // test, so the indexes below stay in range.
        QCOMPARE(r.rows.size(), 2);
        QCOMPARE(r.rows[0], (GainerLooserRow{"OGDC", "100.5", "101", "0.5"}));
        // A null cell becomes the text "0", here for both the last close and the net change.
        QCOMPARE(r.rows[1], (GainerLooserRow{"PPL", "0", "80", "0"}));
        // No header: a good reply with no rows.
        const GainerLooserResult empty =
            parseGainerLooserResult(json("{'success':true,'execTime':0}"));
        QVERIFY(empty.success);
        QVERIFY(empty.rows.isEmpty());
    }

    void otherTablesRead() {
        const NetAssetValueResult nav =
            parseNetAssetValueResult(json("{'success':true, "
                                          "'execTime':0,'header':['etf_code','volume','rate','nav']"
                                          ",'data':[['MZNPETF','1200', '12.5','12.4321']]}"));
        // value(0) gives a default row when the list is empty, so a reader that drops the row
        // fails the comparison instead of reading out of range.
        QCOMPARE(nav.rows.value(0), (NetAssetValueRow{"MZNPETF", "1200", "12.5", "12.4321"}));

        // This reader turns cells into numbers and is lenient: the code 123 arrives as a JSON
        // number and is kept as text, '110' and 90.5 both read as numbers, '2e3' is 2000, and
        // 'abc' and null count as 0.
        const PreviousIndicesResult prev = parsePreviousIndicesResult(json(
            "{'success':true, "
            "'header':['index_code','current_index','high_index','low_index','net_change', "
            "'volume_traded','value_traded'],'data':[[123,'110','abc',90.5,'10',null,'2e3']]}"));
        QCOMPARE(prev.rows.size(), 1);
        const PreviousIndexRow p = prev.rows[0];
        QCOMPARE(p.indexCode, QStringLiteral("123"));
        QCOMPARE(p.currentIndex, 110.0);
        QCOMPARE(p.highIndex, 0.0);
        QCOMPARE(p.lowIndex, 90.5);
        QCOMPARE(p.volumeTraded, 0.0);
        QCOMPARE(p.valueTraded, 2000.0);

        const SectorPerformanceResult sec = parseSectorPerformanceResult(
            json("{'success':true, "
                 "'execTime':0,'header':['sector_name','tot_vol','item_name','max_vol'], "
                 "'data':[['BANKS','900','MEBL','400']]}"));
        // The volumes stay texts in the row; computeSectorAnalytics is what reads them as numbers.
        QCOMPARE(sec.rows.value(0), (SectorPerformanceRow{"BANKS", "900", "MEBL", "400"}));

        const TopLeadersResult top = parseTopLeadersResult(json(
            "{'success':true,'execTime':0, "
            "'header':['symbol','price','volume','net_change'],'data':[['LUCK','700','5','1']]}"));
        QCOMPARE(top.rows.value(0), (TopLeaderRow{"LUCK", "700", "5", "1"}));

        // This reply spells its code errorCode, where the list replies use errCode, and it carries
        // a link in place of rows.
        const AnalyticsInfo info = parseAnalyticsInfo(
            json("{'success':true,'execTime':0,'errorCode':0,'url':'http://127.0.0.1/h'}"));
        QVERIFY(info.success);
        QCOMPARE(info.url, QStringLiteral("http://127.0.0.1/h"));
    }

    void refusedReplies_data() {
        // Chooses the parser in the switch of refusedReplies, so a new reader needs a case there
        // as well as rows here.
        QTest::addColumn<int>("reader");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("named");
        // The gainers reader refuses the number 5 as a symbol, while the previous indices reader
        // accepts 123 as an index code.
        QTest::newRow("number where a text belongs")
            << 0 << "{'success':true,'execTime':0,'header':['symbol_code'],'data':[[5]]}"
            << "symbol_code";
        QTest::newRow("success missing") << 0 << "{'execTime':0}"
                                         << "success";
        QTest::newRow("execTime missing") << 1 << "{'success':true}"
                                          << "execTime";
        // errCode may be left out, as in the NAV reply above, but one that is present has to be
        // whole, so 1.5 is refused.
        QTest::newRow("errCode not whole") << 1 << "{'success':true,'execTime':0,'errCode':1.5}"
                                           << "errCode";
        // The header lacks net_change. The reader must name that column and not fill in a zero for
        // it.
        QTest::newRow("required text missing")
            << 2 << "{'success':true,'execTime':0,'header':['current_index'],'data':[['1']]}"
            << "net_change";
        QTest::newRow("analytics code not whole")
            << 3 << "{'success':true,'execTime':0,'errorCode':'x'}"
            << "errorCode";
    }
    void refusedReplies() {
        QFETCH(int, reader);
        QFETCH(QString, reply);
        QFETCH(QString, named);
        // Kept in a named variable so that the bytes outlive the constData() pointer handed to the
        // reader.
        const QByteArray text = reply.toUtf8();
        QString why;
        switch (reader) {
        case 0:
            why = refusal(parseGainerLooserResult, text.constData());
            break;
        case 1:
            why = refusal(parseNetAssetValueResult, text.constData());
            break;
        case 2:
            why = refusal(parseSingleExchangeResult, text.constData());
            break;
        default:
            why = refusal(parseAnalyticsInfo, text.constData());
        }
        // Looks for the member's name and not the full sentence, so the wording of the refusal may
        // change without breaking the rows.
        QVERIFY2(why.contains(named), qPrintable(why));
    }

    void previousIndicesTakeAMissingExecTime() {
        // The NAV reader refuses this same reply for want of execTime; this one has to accept it.
        QVERIFY(parsePreviousIndicesResult(json("{'success':true}")).success);
    }

    // One load at a time; a good reply bumps the version, a refusal and a failure only set the
    // error text and keep the rows.
    void controllerLoads() {
        // fake and logged stand before the controller because the lambdas below hold references to
        // them. Locals are destroyed in reverse order, so both outlive it.
        FakeLists fake;
        QStringList logged;
        MarketListDeps<GainerLooserResult> d;
        d.path = QStringLiteral("/api/exchange/gainers-losers");
        // The trailing space matters: the error text is the title with the message joined on,
        // "Gainer/Looser " and "closed". logName is joined to the log line in the same way.
        d.title = QStringLiteral("Gainer/Looser ");
        d.logName = QStringLiteral("GainerLooser ");
        d.log = app::core::DevLog([&](const app::core::DevLogEntry& e) { logged << e.text; });
        d.fetch = [&fake](app::core::ApiRequestParams p) { return fake.fetch(std::move(p)); };
        ReplyGate& gate = fake.gate;
        int& calls = fake.calls;
        QList<QJsonObject>& bodies = fake.bodies;
        auto& answers = fake.answers;
        GainerLooserController c(d);
        // One answer for the two loads that follow, since the busy guard must stop the second
        // before it reaches the fake.
        answers << [] { return GainerLooserResult{true, {{"A", "1", "2", "1"}}, {}}; };
        gate.closed = true;
        // A QCoro task starts running at the call, so this load is already waiting at the gate
        // when the next line tries another. The task is kept so that waitFor can finish it.
        QCoro::Task<> first = c.loadGainersLosers();
        c.loadGainersLosers();
        QVERIFY(c.isBusy());
        gate.open();
        // Runs an event loop until the held load has ended; the checks below read what it leaves
        // behind.
        QCoro::waitFor(std::move(first));
        QCOMPARE(calls, 1);
        // REG is the market sent when none has been selected yet.
        QCOMPARE(bodies.value(0).value("marketCode").toString(), QStringLiteral("REG"));
        QVERIFY(!c.isBusy());
        QCOMPARE(c.version(), 1);
        QCOMPARE(c.result().rows.size(), 1);

        // This answer arrives normally but reports success as false, so its message goes into the
        // error text while version 1 and the row of the first load stay.
        answers << [] { return GainerLooserResult{false, {}, QStringLiteral("closed")}; };
        // Selecting another market loads at once. With the gate open the fake answers without
        // suspending, so the checks can follow with no wait.
        c.selectGainersLosersMarket(QStringLiteral("FUT"));
        QCOMPARE(bodies.value(1).value("marketCode").toString(), QStringLiteral("FUT"));
        QCOMPARE(c.errorText(), QStringLiteral("Gainer/Looser closed"));
        QCOMPARE(c.version(), 1);
        QCOMPARE(c.result().rows.size(), 1);

        c.selectGainersLosersMarket(QStringLiteral("FUT")); // the chip already chosen
        // Still 2, as the repeated choice sent nothing. No answer is queued at this point, so a
        // further fetch would have had nothing to take.
        QCOMPARE(calls, 2);

        // The return type is written out because a lambda that just throws is deduced as void,
        // which can't be stored as a function returning a result.
        answers << []() -> GainerLooserResult {
            throw app::portfolio::ReplyFormatError(QStringLiteral("success is missing"));
        };
        c.loadGainersLosers();
        // An exception is handled like a refused reply, with the title in front on screen and
        // logName in front in the log.
        QCOMPARE(c.errorText(), QStringLiteral("Gainer/Looser success is missing"));
        QVERIFY(logged.contains(QStringLiteral("GainerLooser success is missing")));
        QCOMPARE(c.result().rows.size(), 1);
    }

    void offlineLoadOnlyClearsTheError() {
        int calls = 0;
        MarketListDeps<NetAssetValueResult> d;
        d.title = QStringLiteral("Net Assets Value ");
        // Reporting offline makes load() end before it calls fetch, so the version stays 0 and the
        // controller isn't left busy.
        d.online = [] { return false; };
        d.fetch = [&](app::core::ApiRequestParams) -> QCoro::Task<NetAssetValueResult> {
            ++calls;
            co_return NetAssetValueResult{};
        };
        NetAssetValueController c(d);
        c.load();
        QCOMPARE(calls, 0);
        QCOMPARE(c.version(), 0);
        QVERIFY(c.errorText().isEmpty());
        QVERIFY(!c.isBusy());
    }

    void gainersAndLosers() {
        GainerLooserResult r{true,
                             {{"UP", "1", "1", "1.5"},
                              {"FLAT", "1", "1", "0"},
                              {"DOWN", "1", "1", "-0.25"},
                              {"ODD", "1", "1", "n/a"},
                              {"BIG", "1", "1", "3"}},
                             {}};
        const QList<GainerLooserRow> g = selectGainers(r);
        // Gainers are the changes of zero or more, highest first: BIG 3, UP 1.5, then FLAT and
        // ODD, whose "n/a" counts as 0. That leaves DOWN as the one loser.
        QCOMPARE(g.size(), 4);
        QCOMPARE(g[0].symbolCode, QStringLiteral("BIG"));
        QCOMPARE(g[1].symbolCode, QStringLiteral("UP"));
        const QList<GainerLooserRow> l = selectLosers(r);
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].symbolCode, QStringLiteral("DOWN"));
    }

    void etfDiff_data() {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("nav");
        QTest::addColumn<QString>("diff");
        QTest::newRow("zeros") << "0"
                               << "0"
                               << "0.0000";
        // The difference is rate minus NAV with four decimals: 12.5 - 12.4321 = 0.0679.
        QTest::newRow("premium") << "12.5"
                                 << "12.4321"
                                 << "0.0679";
        QTest::newRow("discount") << "9.9"
                                  << "10.05"
                                  << "-0.1500";
        QTest::newRow("rate not a number") << "abc"
                                           << "2"
                                           << "-2.0000";
        // The thousands comma makes this rate unreadable, so the result is 0 - 3. Sector volumes
        // are read differently: there '1,000' counts as 1000.
        QTest::newRow("grouped rate counts as 0") << "1,000.5"
                                                  << "3"
                                                  << "-3.0000";
    }
    void etfDiff() {
        QFETCH(QString, rate);
        QFETCH(QString, nav);
        QFETCH(QString, diff);
        QCOMPARE(etfNavDiffText(etfNavDiff({"E", "0", rate, nav})), diff);
    }

    void previousPercent() {
        // The percentage is taken on the earlier value, current less change. Here that is 100 -
        // 100 = 0, and the result is 0 instead of a division by zero. The next row gives 10 / (110
        // - 10) = 10 %.
        QCOMPARE(previousIndexPercent({"A", 100, 0, 0, 100, 0, 0}), 0.0);
        QCOMPARE(previousIndexPercent({"A", 110, 0, 0, 10, 0, 0}), 10.0);
    }

    void indexCodesMergeWithoutRegardToCase() {
        IndexSliderRow kse;
        kse.code = QStringLiteral("KSE100");
        IndexSliderRow all;
        all.code = QStringLiteral("allshr");
        const IndicesSummaryRows rows = indicesSummaryRows(
            {kse, all}, {{"ALLSHR", 1, 0, 0, 0, 0, 0}, {"KMI30", 2, 0, 0, 0, 0, 0}});
        // Feed codes come first in their own order, then the codes found just in the previous
        // session. Codes are put in upper case, so "allshr" and "ALLSHR" become one entry, and the
        // maps are looked up with that form.
        QCOMPARE(rows.codes, (QStringList{"KSE100", "ALLSHR", "KMI30"}));
        QVERIFY(rows.previous.contains("ALLSHR"));
        QVERIFY(!rows.current.contains("KMI30"));
    }

    // The analytics of a fixed sector reply: the totals, the leader, the top three's share and
    // which sectors a single symbol drives.
    void sectorAnalyticsFromAReply() {
        const SectorPerformanceResult r = parseSectorPerformanceResult(json(
            "{'success':true,'execTime':0,'header':['sector_name','tot_vol','item_name','max_vol'],"
            "'data':[['CEMENT','1,000','LUCK','500'],['BANKS','4,000','HBL','2,001'],"
            "['OIL','3000','OGDC','1500'],['TECH','2000','SYS','2500'],['AUTO','n/"
            "a','PSMC','10']]}"));
        const SectorAnalytics a = computeSectorAnalytics(r.rows);
        // 1000 + 4000 + 3000 + 2000, with AUTO's "n/a" adding 0. AUTO still counts as a sector, so
        // the mean divides by five and not four.
        QCOMPARE(a.totalVolume, 10000.0);
        QCOMPARE(a.meanVolume, 2000.0);
        QCOMPARE(a.rowsByVolume.first().sectorName, QStringLiteral("BANKS"));
        QCOMPARE(a.largestSectorVolume, 4000.0);
        // BANKS, OIL and TECH: 4000 + 3000 + 2000 = 9000, which is 90 % of 10000.
        QCOMPARE(a.topThreeVolume, 9000.0);
        QCOMPARE(formatSharePercent(a.shareOf(a.topThreeVolume)), QStringLiteral("90.00%"));
        // The leader is the largest single-symbol volume, whatever its sector's size: SYS with
        // 2500 beats HBL with 2001.
        QCOMPARE(a.volumeLeader->itemName, QStringLiteral("SYS"));
        // BANKS at 50.025 % and TECH (capped at 100 %) count; CEMENT and OIL at exactly half
        // do not; AUTO has no readable total.
        QCOMPARE(a.singleSymbolSectors, 2);
        QCOMPARE(a.mostConcentrated->sectorName, QStringLiteral("TECH"));
        // AUTO sorts last with a total of 0, and its share is 0 rather than 10 divided by zero.
        QCOMPARE(topSymbolShare(a.rowsByVolume.last()), 0.0);
        QCOMPARE(
            concentrationSummary(a),
            QStringLiteral("2 of 5 sectors are driven by a single symbol (over 50% of the "
                           "sector's volume). Most concentrated: TECH — SYS is 100.00% of it."));
        QCOMPARE(sectorDistributionBars(a).size(), 5);
    }

    void sectorRestRowAndTies() {
        QList<SectorPerformanceRow> rows;
        // Volumes run from 800 for S0 down to 100 for S7. Seven sectors get their own bar and S7
        // falls into the rest bar, with 1 sector and a volume of 100.
        for (int i = 0; i < 8; ++i)
            rows.append({QStringLiteral("S%1").arg(i), QString::number(800 - i * 100), "X", "400"});
        const QList<SectorBar> bars = sectorDistributionBars(computeSectorAnalytics(rows));
        QCOMPARE(bars.size(), 8);
        QVERIFY(bars.last().rest);
        QCOMPARE(bars.last().sectors, 1);
        QCOMPARE(bars.last().volume, 100.0);
        // Exactly seven sectors fit without a rest bar.
        QCOMPARE(sectorDistributionBars(computeSectorAnalytics(rows.mid(0, 7))).size(), 7);
        // Equal highest shares: the earlier row of the reply is the most concentrated.
        const SectorAnalytics tie =
            computeSectorAnalytics({{"A", "100", "X", "90"}, {"B", "10", "Y", "9"}});
        QCOMPARE(tie.mostConcentrated->sectorName, QStringLiteral("A"));
        // Without rows there is no leader, so volumeLeader has to be tested before it is read
        // through.
        QVERIFY(!computeSectorAnalytics({}).volumeLeader);
    }

    // Below a thousand the number stands whole; K takes one decimal, M and B take two.
    void compactVolumes_data() {
        QTest::addColumn<double>("volume");
        QTest::addColumn<QString>("text");
        QTest::newRow("units") << 999.0 << "999";
        QTest::newRow("thousand") << 1000.0 << "1.0K";
        QTest::newRow("million and a half") << 1.5e6 << "1.50M";
        QTest::newRow("billions") << 2.5e9 << "2.50B";
    }
    void compactVolumes() {
        QFETCH(double, volume);
        QFETCH(QString, text);
        QCOMPARE(formatCompactVolume(volume), text);
    }

    // Thousandths of the symbols, rounded half away from zero, kept within 1..1000; both screen
    // sets' breadth bars take these.
    void breadthShares_data() {
        QTest::addColumn<int>("adv");
        QTest::addColumn<int>("unch");
        QTest::addColumn<int>("dec");
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<int>>("shares");
        // A total of zero gives the smallest share to all three instead of dividing by it.
        QTest::newRow("no symbols") << 0 << 0 << 0 << 0 << QList<int>{1, 1, 1};
        QTest::newRow("split") << 600 << 100 << 300 << 1000 << QList<int>{600, 100, 300};
        QTest::newRow("clamped up") << 1 << 0 << 0 << 1000 << QList<int>{1, 1, 1};
        QTest::newRow("half rounds away") << 1 << 1 << 0 << 2000 << QList<int>{1, 1, 1};
        // 5 of 2000 is 2.5, which becomes 3, and 1995 of 2000 is 997.5, which becomes 998. With
        // the lifted 1 the three add up to 1002, so the shares needn't sum to 1000.
        QTest::newRow("2.5 thousandths") << 5 << 0 << 1995 << 2000 << QList<int>{3, 1, 998};
        // 1997 of 2000 is 998.5. Rounding halves to the even number would give 998, so this row
        // tells the two rules apart.
        QTest::newRow("halves away from zero") << 3 << 0 << 1997 << 2000 << QList<int>{2, 1, 999};
        QTest::newRow("tiny unchanged") << 500 << 1 << 9499 << 10000 << QList<int>{50, 1, 950};
        // Dividing -5 by -10 would give 500; a negative total has to be treated like zero instead.
        QTest::newRow("total below zero") << -5 << -1 << -4 << -10 << QList<int>{1, 1, 1};
    }
    void breadthShares() {
        QFETCH(int, adv);
        QFETCH(int, unch);
        QFETCH(int, dec);
        QFETCH(int, total);
        QFETCH(QList<int>, shares);
        MarketBreadth b;
        b.advanced = adv;
        b.unchanged = unch;
        b.declined = dec;
        b.totalSymbols = total;
        // Qualified because the test slot of the same name hides the free function inside this
        // class.
        const auto s = app::market::breadthShares(b);
        QCOMPARE((QList<int>{s[0], s[1], s[2]}), shares);
    }
};

// No widgets are used here, so a core application is enough; it still supplies the event loop that
// waitFor needs.
QTEST_GUILESS_MAIN(TestMarketLists)
#include "test_market_lists.moc"
