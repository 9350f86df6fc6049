/*
 * Sends one "bh" message through the dispatcher, the router and the COT follower, and checks that
 * an order controller already set to a leverage buy carries the right side on its next send. The
 * tables come from canned replies and are shared by the follower and the order reference data, so
 * a status changed by the feed is the one the next submit reads. Each data row names the message,
 * the sides before and after it, and the status it leaves. The order counts: load the tables,
 * attach the follower, submit, dispatch, submit again.
 */
#include "../orders/fake_order_sender.h"
#include "app/connections/feed_dispatcher.h"
#include "app/connections/page_set_feed_router.h"
#include "app/orders/order_details_controller.h"
#include "app/orders/order_reference_data.h"
#include "app/page_set/page_set_cot_status.h"
#include "app/watch/reference_data.h"
#include "engine/api/clock.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace app;
using Kind = orders::OrderDetailsController::Kind;

namespace {
QJsonObject obj(const QByteArray& json) {
    return QJsonDocument::fromJson(json).object();
}

// The load ports return tasks, so a canned object has to be wrapped in one. The parameter is taken
// by value, which gives the coroutine its own copy instead of a reference to the caller's
// temporary.
QCoro::Task<QJsonObject> ready(QJsonObject o) {
    co_return o;
}

// The session's tables over canned replies: ABC on REG and FUT without COT, XYZ with "MTS".
std::shared_ptr<watch::ReferenceData> loadedTables() {
    watch::ReferenceLoads loads;
    loads.marketTypes = [](core::ApiRequestParams) {
        return ready(obj(
            R"({"success":true,"execTime":1,"msg":"","errCode":0,"header":["market_type","market_code"],
                             "data":[["01","REG"],["02","FUT"]]})"));
    };
    // ABC stands under both market codes, so a status can only be looked up by market and symbol
    // together.
    loads.symbolList = [](core::ApiRequestParams) {
        return ready(obj(R"({"success":true,"execTime":1,"msg":"","errCode":0,"symbolInfo":{
            "header":["market_code","symbol_code","sector_code","cot_status"],
            "data":[["01","ABC","10","NO"],["02","ABC","10","NO"],["01","XYZ","10","MTS"]]}})"));
    };
    auto data = std::make_shared<watch::ReferenceData>(loads, watch::WatchEndpoints{});
    // Each load is waited for in turn, so the codes 01 and 02 are known before the symbol rows
    // that use them come in.
    QCoro::waitFor(data->loader().loadMarketTypes());
    QCoro::waitFor(data->loader().loadSymbolList());
    return data;
}
} // namespace

class TestPageSetCotStatus : public QObject {
    Q_OBJECT
private slots:
    void bhFlipsLeverageBuyOnOpenOrderPage_data();
    void bhFlipsLeverageBuyOnOpenOrderPage();
};

void TestPageSetCotStatus::bhFlipsLeverageBuyOnOpenOrderPage_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("bh");
    QTest::addColumn<QString>("sideBefore");
    QTest::addColumn<QString>("sideAfter");
    QTest::addColumn<QString>("cotAfter");
    // ABC is loaded with "NO", so the first send carries "1"; the message turns the status to
    // "MTS" and the second send carries "G".
    QTest::newRow("MTS given") << "REG_ABC"
                               << QByteArray(R"({"Mode":"1","SymbolCode":"ABC","CotStatus":"MTS"})")
                               << "1"
                               << "G"
                               << "MTS";
    // The message names no market. With the row above, this shows that ABC changes under FUT as
    // well as under REG.
    QTest::newRow("BOTH given, other market")
        << "FUT_ABC" << QByteArray(R"({"Mode":"1","SymbolCode":"ABC","CotStatus":"BOTH"})") << "1"
        << "G"
        << "BOTH";
    // The opposite direction: XYZ is loaded with "MTS" and starts at "G", then falls back to "1".
    QTest::newRow("MTS taken away")
        << "REG_XYZ" << QByteArray(R"({"Mode":"1","SymbolCode":"XYZ","CotStatus":"NO"})") << "G"
        << "1"
        << "NO";
    QTest::newRow("mode 0 is ignored")
        << "REG_ABC" << QByteArray(R"({"Mode":"0","SymbolCode":"ABC","CotStatus":"MTS"})") << "1"
        << "1"
        << "NO";
    QTest::newRow("another symbol")
        << "REG_ABC" << QByteArray(R"({"Mode":"1","SymbolCode":"XYZ","CotStatus":"NO"})") << "1"
        << "1"
        << "NO";
    // "abc" must not match the table's "ABC", so both the status and the side stay.
    QTest::newRow("code compared exactly")
        << "REG_ABC" << QByteArray(R"({"Mode":"1","SymbolCode":"abc","CotStatus":"MTS"})") << "1"
        << "1"
        << "NO";
}

// A leverage buy sends side "G" only for MTS/BOTH symbols; a "bh" arriving while the order page
// is open must change what its next send carries.
void TestPageSetCotStatus::bhFlipsLeverageBuyOnOpenOrderPage() {
    QFETCH(QString, key);
    QFETCH(QByteArray, bh);
    QFETCH(QString, sideBefore);
    QFETCH(QString, sideAfter);
    QFETCH(QString, cotAfter);
    const auto tables = loadedTables();
    // Stops here if the canned replies were refused, as the side checks below would then fail for
    // an unrelated reason.
    QVERIFY(tables->master().isLoaded());
    connections::FeedDispatcher dispatcher;
    engine::FakeClock clock;
    connections::PageSetFeedRouter router(dispatcher, clock);
    QStringList logLines;
    router.setLog([&](const QString& line) { logLines << line; });
    QObject context;
    page_set::followCotStatus(
        router, [tables] { return tables; }, &context);

    // The order page's controller as its route builds it: the COT status read at each send.
    orders::OrderReferenceData reference([tables] { return tables; });
    FakeOrderSender sender;
    // "REG_ABC" gives the market "REG"; the symbol is later taken as all that follows the first
    // underscore.
    const QString market = key.section(u'_', 0, 0);
    orders::OrderDetailsController::Ports p;
    p.accountCodes = [] { return QStringList{QStringLiteral("C001")}; };
    p.marketState = [] { return QStringLiteral("OPENED"); };
    // The band has to hold the price of 100.50 set below, so that only the side is under test.
    p.band = [](const QString&, const QString&) {
        return orders::OrderPriceBand{QStringLiteral("95.00"), QStringLiteral("105.00")};
    };
    p.cotStatus = [&reference, market](const QString& s) { return reference.cotStatus(market, s); };
    p.sender = [&sender] { return &sender; };
    p.clock = &clock;
    orders::OrderDetailsController c(p, 0, key, true, true);
    c.account = QStringLiteral("C001");
    c.pin = QStringLiteral("1234");
    c.volume = QStringLiteral("100");
    c.price = QStringLiteral("100.50");
    c.selectOrderDetailsSide(Kind::LBuy);
    // The order text's side member, as the message builder writes it.
    const auto sides = [](const QString& text, const QString& code) {
        return text.contains(QStringLiteral("\"54\": \"") + code + u'"');
    };

    // The first send fixes the side before the message. The same controller submits again below
    // without being touched, so a different side can only come from the status read at that send.
    QVERIFY(c.submit().has_value());
    QCOMPARE(sender.texts.size(), 1);
    QVERIFY2(sides(sender.texts.at(0), sideBefore), qPrintable(sender.texts.at(0)));

    dispatcher.dispatch(QJsonObject{{"t", "bh"}, {"d", obj(bh)}}, connections::ServerKind::Message);
    const QString symbol = key.section(u'_', 1);
    // Read straight after dispatch with no event loop in between: the tables must have changed by
    // the time dispatch returns.
    QCOMPARE(tables->master().findSymbolByMarket(market, symbol).cotStatus, cotAfter);
    QVERIFY(c.submit().has_value());
    QCOMPARE(sender.texts.size(), 2);
    QVERIFY2(sides(sender.texts.at(1), sideAfter), qPrintable(sender.texts.at(1)));
    // Noted whatever its mode.
    QCOMPARE(logLines.size(), 1);
    QVERIFY(logLines.at(0).startsWith(QStringLiteral("bh:{")));
}

QTEST_GUILESS_MAIN(TestPageSetCotStatus)
#include "test_page_set_cot_status.moc"
