/*
 * Checks how candle replies become bars, how live prices extend or add bars, who receives a reply,
 * and how the chart's visible window zooms and pans. Replies pass through parseChartBars into
 * lists whose prices stay text. The index chart then follows ticks by a clock, while the symbol
 * page's bars follow the time written in their labels. IndexChartState joins these steps: a tick
 * selects the index and sends a request, a reply fills the bars, and whichever panel asked last
 * owns the next reply. A fake clock moves time by hand, so interval boundaries are exact.
 */
#include "app/portfolio/reply_fields.h"
#include "app/research/bars_from_ticks.h"
#include "app/research/chart_bars.h"
#include "app/research/chart_zoom.h"
#include "app/research/index_chart_state.h"
#include "engine/api/clock.h"

#include <QJsonArray>
#include <QtTest>

using namespace app::research;
using app::portfolio::ReplyFormatError;

namespace {

// Builds a list with a single bar whose close equals its open, so a test can tell an untouched
// close from one set by a tick. Prices are text, which also allows unreadable ones such as "n/a".
ChartBarList oneBar(const QString& label, const QString& o, const QString& h, const QString& l) {
    CandleChartEntity c;
    c.dateTime = label;
    c.open = o;
    c.close = o;
    c.high = h;
    c.low = l;
    return ChartBarList{{c}};
}

} // namespace

// Each test builds its own clock, bars and chart state, so no test depends on what another one
// left behind.
class TestChartBars : public QObject {
    Q_OBJECT
private slots:
    // A missing "candle_time" gives an empty label and a null price gives "0.0", so a sparse entry
    // still counts as a bar. An empty "d" is a valid reply without bars.
    void crReply() {
        const QJsonObject msg{{"t", "cr"},
                              {"d", QJsonArray{QJsonObject{{"candle_time", "10:00"},
                                                           {"open", "1"},
                                                           {"high", "3"},
                                                           {"low", "0.5"},
                                                           {"close", "2"}},
                                               QJsonObject{{"open", QJsonValue::Null}}}}};
        const ChartBarList list = parseChartBars(msg);
        QCOMPARE(list.bars.size(), 2);
        QCOMPARE(list.bars[0].high, QString("3"));
        QCOMPARE(list.bars[0].close, QString("2"));
        QCOMPARE(list.bars[1].dateTime, QString());
        QCOMPARE(list.bars[1].open, QString("0.0"));
        QCOMPARE(
            list.bars[0].toString(),
            QString("CandleChartEntity(dateTime: 10:00, open: 1, close: 2, high: 3, low: 0.5)"));
        QVERIFY(parseChartBars(QJsonObject{{"t", "cr"}, {"d", QJsonArray{}}}).bars.isEmpty());
        // Wrong types throw instead of falling back to defaults: text in place of the array, a
        // number in place of a bar, and a price sent as the number 1.5 instead of text.
        QVERIFY_THROWS_EXCEPTION(ReplyFormatError, parseChartBars(QJsonObject{{"d", "x"}}));
        QVERIFY_THROWS_EXCEPTION(ReplyFormatError,
                                 parseChartBars(QJsonObject{{"d", QJsonArray{1}}}));
        QVERIFY_THROWS_EXCEPTION(
            ReplyFormatError,
            parseChartBars(QJsonObject{{"d", QJsonArray{QJsonObject{{"open", 1.5}}}}}));
    }

    void requestsAndIntervals() {
        // The request is compared as exact text, so the single space before "d" is part of what
        // the test fixes.
        QCOMPARE(candlesRequestMessage("KSE100", "1"),
                 QString(R"({"a":"candles","m":"g", "d":{"symbol":"KSE100","interval":"1"}})"));
        // The first argument is the chart type, the second the interval's index. Line mode ignores
        // the index: 4 gives "1" here but "60" for candles.
        QCOMPARE(chartIntervalCode(1, 4), QString("1")); // line mode
        QCOMPARE(chartIntervalCode(0, 4), QString("60"));
        QCOMPARE(timeFrameIntervalCode(0), QString("1"));
        QCOMPARE(timeFrameIntervalCode(1), QString("15"));
        // Indexes 4 and 9 give "15" just as index 1 does, and the unreadable code below counts as
        // one minute, so odd input still yields a usable interval.
        QCOMPARE(timeFrameIntervalCode(4), QString("15"));
        QCOMPARE(timeFrameIntervalCode(9), QString("15"));
        QCOMPARE(barMinutesOfCode("x"), 1);
        // Only the "REG_" prefix is cut off; a key without it comes back unchanged.
        QCOMPARE(symbolOfRouteKey("REG_ABC"), QString("ABC"));
        QCOMPARE(symbolOfRouteKey("ABC"), QString("ABC"));
    }

    // Intervals are counted in whole minutes from the first tick, not from the label of the
    // server's bar. The first tick comes at 10:00:10, so with five-minute bars the next one starts
    // at 10:05:10.
    void indexBarsAcrossIntervalBoundaries() {
        engine::FakeClock clock(QDateTime(QDate(2026, 1, 5), QTime(10, 0, 10)));
        IndexBarFollower f(&clock);
        QVERIFY(!f.applyIndexValue(45000, 5)); // no reply yet
        f.setBars(oneBar("09:55", "44000", "44500", "43900"));
        // The label 09:55 is already more than five minutes old, yet the tick widens that bar
        // instead of adding one, because there is no earlier tick to count from. The open stays as
        // the server sent it.
        QVERIFY(f.applyIndexValue(45000, 5)); // first tick: extends the server's bar
        QCOMPARE(f.bars().bars.size(), 1);
        QCOMPARE(f.bars().bars[0].high, QString("45000.0"));
        QCOMPARE(f.bars().bars[0].close, QString("45000.0"));
        QCOMPARE(f.bars().bars[0].open, QString("44000"));
        // 10 s + 289 s is 10:04:59, and 289 s hold four whole minutes, one short of the interval.
        clock.advance(289000); // 10:04:59, 4 whole minutes
        QVERIFY(f.applyIndexValue(43000, 5));
        QCOMPARE(f.bars().bars.size(), 1);
        QCOMPARE(f.bars().bars[0].low, QString("43000.0"));
        // 289 s + 11 s = 300 s, exactly five minutes since the first tick, so a second bar begins.
        // It opens at the tick's own 43100, not at the previous close of 43000.
        clock.advance(11000); // 10:05:10, 5 whole minutes
        QVERIFY(f.applyIndexValue(43100, 5));
        QCOMPARE(f.bars().bars.size(), 2);
        QCOMPARE(f.bars().bars[1].dateTime, QString("10:05"));
        QCOMPARE(f.bars().bars[1].open, QString("43100.0"));
        // Values that never change a bar.
        QVERIFY(!f.applyIndexValue(0, 5));
        QVERIFY(!f.applyIndexValue(-3, 5));
        QVERIFY(!f.applyIndexValue(std::nan(""), 5));
        QVERIFY(!f.applyIndexValue(43200, 5, false)); // the detailed panel asked last
        QCOMPARE(f.bars().bars[1].close, QString("43100.0"));
        // An unreadable high takes the tick's value.
        f.setBars(oneBar("10:00", "1", "n/a", "1"));
        QVERIFY(f.applyIndexValue(2, 1));
        QCOMPARE(f.bars().bars[0].high, QString("2.0"));
    }

    // The list is capped at 600 bars. Labels run from "0" to "599"; one bar more pushes out the
    // oldest, so the first label becomes "1" while the size stays the same.
    void indexBarsKeepSixHundred() {
        engine::FakeClock clock;
        IndexBarFollower f(&clock);
        ChartBarList many;
        for (int i = 0; i < 600; ++i)
            many.bars.append(oneBar(QString::number(i), "1", "1", "1").bars[0]);
        f.setBars(many);
        // This tick only extends bar "599". Without it the next tick would be the first one and
        // would add no bar, however far the clock had moved.
        QVERIFY(f.applyIndexValue(2, 1)); // sets the bar start
        clock.advance(60000);
        QVERIFY(f.applyIndexValue(3, 1));
        QCOMPARE(f.bars().bars.size(), 600);
        QCOMPARE(f.bars().bars.first().dateTime, QString("1"));
    }

    // Here the bar's span comes from its label: 02:30PM with five minutes covers 14:30:00 up to,
    // but not including, 14:35:00. The tick at 14:34:59 lowers the bar, and one second later a new
    // bar labelled 02:35PM begins.
    void symbolPageBars() {
        const QDateTime day(QDate(2026, 1, 5), QTime(14, 34, 59));
        QList<CandleChartEntity> bars = oneBar("02:30PM", "10", "11", "9").bars;
        QVERIFY(updateBuySellCandleFromTick(bars, "8.50", day, 5));
        QCOMPARE(bars.size(), 1);
        QCOMPARE(bars[0].low, QString("8.50")); // the text as received
        QCOMPARE(bars[0].open, QString("10"));
        QCOMPARE(bars[0].dateTime, QString("02:30PM"));
        QVERIFY(updateBuySellCandleFromTick(bars, "9", day.addSecs(1), 5));
        QCOMPARE(bars.size(), 2);
        QCOMPARE(bars[1].dateTime, QString("02:35PM"));
        // A 24-hour label reads the same.
        QList<CandleChartEntity> h24 = oneBar("14:30", "10", "11", "9").bars;
        QVERIFY(updateBuySellCandleFromTick(h24, "10.5", day, 5));
        QCOMPARE(h24.size(), 1);
        // An unreadable label stops updates.
        QList<CandleChartEntity> odd = oneBar("yesterday", "1", "1", "1").bars;
        // Without a readable time there is no telling which interval the tick falls in, so the
        // call returns false.
        QVERIFY(!updateBuySellCandleFromTick(odd, "2", day, 5));
    }

    // Only a price that is not a number leaves the symbol page's bar alone; any number, 0 too,
    // is a price the bar takes.
    void symbolPageTickPrices_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("low");
        QTest::newRow("empty") << "" << false << "9";
        QTest::newRow("not a number") << "abc" << false << "9";
        QTest::newRow("zero") << "0" << true << "0";
        QTest::newRow("negative") << "-1" << true << "-1";
        // 10.5 lies between the low of 9 and the high of 11, so the low stays, but the close still
        // moves to the tick.
        QTest::newRow("inside the bar") << "10.5" << true << "9";
    }
    void symbolPageTickPrices() {
        QFETCH(QString, price);
        QFETCH(bool, taken);
        const QDateTime day(QDate(2026, 1, 5), QTime(14, 31));
        QList<CandleChartEntity> bars = oneBar("02:30PM", "10", "11", "9").bars;
        QCOMPARE(updateBuySellCandleFromTick(bars, price, day, 5), taken);
        QCOMPARE(bars.size(), 1);
        // QTEST compares with the column "low" of the current row, so that column needs no QFETCH.
        QTEST(bars[0].low, "low");
        // A refused price leaves the close at "10", which oneBar copied from the open.
        QCOMPARE(bars[0].close, taken ? price : QString("10"));
    }

    void indexChartRequestsRepliesAndTicks() {
        engine::FakeClock clock(QDateTime(QDate(2026, 1, 5), QTime(10, 0)));
        QStringList sent;
        // The chart sends requests through this callback, so "sent" shows both what was asked and
        // how often.
        IndexChartState chart([&](const QString& t) { sent.append(t); }, &clock);
        app::market::IndexRowStore rows;
        rows.applyIndexText("KMIALLSHR|10|9|11|8|1|1");
        chart.followIndexTick("KMIALLSHR", rows); // the first update picks the default index
        QCOMPARE(chart.selectedChartIndex(), QString("KMIALLSHR"));
        QCOMPARE(sent.last(),
                 QString(R"({"a":"candles","m":"g", "d":{"symbol":"KMIALLSHR","interval":"1"}})"));
        rows.applyIndexText("KSE100|110|100|120|90|5|7");
        chart.followIndexTick("KSE100", rows);
        QCOMPARE(chart.selectedChartIndex(), QString("KMIALLSHR")); // stays

        // Changing the interval or the type sends a new request at once; index 4 stands for "60"
        // as long as the chart shows candles.
        chart.setChartIntervalIndex(4);
        QVERIFY(sent.last().contains(R"("interval":"60")"));
        chart.setChartType(1); // line mode always asks for "1"
        QVERIFY(sent.last().contains(R"("interval":"1")"));

        // A tick cannot start a chart by itself: until a reply has brought bars there is nothing
        // to extend.
        chart.followIndexTick("KMIALLSHR", rows); // no bars yet: nothing
        QVERIFY(chart.indexBars().bars.isEmpty());
        const QJsonObject reply{{"t", "cr"},
                                {"d", QJsonArray{QJsonObject{{"candle_time", "09:59"},
                                                             {"open", "9"},
                                                             {"high", "10"},
                                                             {"low", "9"},
                                                             {"close", "10"}}}}};
        QVERIFY(chart.takeChartReply(reply));
        // A malformed reply is turned down with false instead of an exception, and the bar already
        // there survives.
        QVERIFY(!chart.takeChartReply(QJsonObject{{"d", "bad"}}));
        QCOMPARE(chart.indexBars().bars.size(), 1);
        // The second field is the index value the bar takes: 12 here becomes the close "12.0".
        rows.applyIndexText("KMIALLSHR|12|9|12|8|1|1");
        chart.followIndexTick("KMIALLSHR", rows);
        QCOMPARE(chart.indexBars().bars.last().close, QString("12.0"));

        QList<ChartBarList> detailed;
        // Returning true tells the chart that the panel took the bars.
        chart.setDetailedReceiver([&detailed](const ChartBarList& b) {
            detailed << b;
            return true;
        });
        chart.noteDetailedRequest(); // replies and ticks belong to the other panel now
        // False means that the index chart did not take the reply, although it did arrive: the
        // panel's receiver got it.
        QVERIFY(!chart.takeChartReply(reply));
        QCOMPARE(detailed.size(), 1);
        rows.applyIndexText("KMIALLSHR|13|9|13|8|1|1");
        chart.followIndexTick("KMIALLSHR", rows);
        // The value 13 reaches the row store but not the bars, because the other panel asked last.
        QCOMPARE(chart.indexBars().bars.last().close, QString("12.0"));
    }

    // The Detailed window closing while its chart asked last: the index chart empties its bars,
    // asks for them anew and takes the next reply. While the index chart asked last, a close
    // changes nothing and asks nothing.
    void releaseByTheDetailedWindow() {
        engine::FakeClock clock(QDateTime(QDate(2026, 1, 5), QTime(10, 0)));
        QStringList sent;
        IndexChartState chart([&](const QString& t) { sent.append(t); }, &clock);
        app::market::IndexRowStore rows;
        rows.applyIndexText("KSE100|110|100|120|90|5|7");
        chart.followIndexTick("KSE100", rows);
        const QJsonObject bar{{"candle_time", "10:00"}, {"open", "9"}, {"close", "10"}};
        const QJsonObject reply{{"t", "cr"}, {"d", QJsonArray{bar, bar, bar}}};
        QVERIFY(chart.takeChartReply(reply));
        // The spy is created after the first reply, so it counts only signals sent from here on.
        QSignalSpy cleared(&chart, &IndexChartState::barsChanged);
        chart.releaseDetailed(); // the index chart asked last
        QCOMPARE(sent.size(), 1);
        QCOMPARE(cleared.size(), 0);
        QCOMPARE(chart.indexBars().bars.size(), 3);

        int detailed = 0;
        chart.setDetailedReceiver([&detailed](const ChartBarList&) {
            ++detailed;
            return true;
        });
        // Marks the panel as the last to ask; without this mark the release below would do
        // nothing, as it did above.
        chart.noteDetailedRequest();
        chart.releaseDetailed();
        QCOMPARE(chart.pendingChartRequest(), QString("chart"));
        QVERIFY(chart.indexBars().bars.isEmpty());
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.last(),
                 QString(R"({"a":"candles","m":"g", "d":{"symbol":"KSE100","interval":"1"}})"));
        QVERIFY(chart.takeChartReply(reply));
        // The receiver is still registered, yet it gets nothing: the pending request decides where
        // a reply goes, not the presence of a receiver.
        QCOMPARE(detailed, 0);
        QCOMPARE(chart.indexBars().bars.size(), 3);
    }

    // Where a reply goes after the Detailed panel asked last: to the panel while its state is
    // there, else to the index chart; a malformed reply to neither.
    void detailedReplyRouting_data() {
        QTest::addColumn<int>("receiver"); // 0 none, 1 alive, 2 gone
        QTest::addColumn<bool>("wellFormed");
        QTest::addColumn<int>("detailedBars"); // -1: none reached the panel
        QTest::addColumn<int>("indexBars");
        QTest::newRow("panel there") << 1 << true << 2 << 0;
        // "Gone" means that a receiver is registered but returns false, and the reply then falls
        // back to the index chart, as it does with no receiver at all.
        QTest::newRow("panel gone") << 2 << true << -1 << 2;
        QTest::newRow("no panel") << 0 << true << -1 << 2;
        QTest::newRow("malformed") << 1 << false << -1 << 0;
    }
    void detailedReplyRouting() {
        QFETCH(int, receiver);
        QFETCH(bool, wellFormed);
        QFETCH(int, detailedBars);
        QFETCH(int, indexBars);
        engine::FakeClock clock(QDateTime(QDate(2026, 1, 5), QTime(10, 0)));
        IndexChartState chart([](const QString&) {}, &clock);
        // -1 sets "not called" apart from an empty list, which would give 0.
        int got = -1;
        if (receiver != 0)
            chart.setDetailedReceiver([&got, receiver](const ChartBarList& b) {
                if (receiver == 2)
                    return false;
                got = int(b.bars.size());
                return true;
            });
        chart.noteDetailedRequest();
        const QJsonObject bar{{"candle_time", "10:00"}, {"open", "9"}, {"close", "10"}};
        const QJsonObject reply{
            {"t", "cr"},
            {"d", wellFormed ? QJsonValue(QJsonArray{bar, bar}) : QJsonValue(QJsonArray{1, 2})}};
        // The return value is true only when the index chart itself takes the bars, so it is false
        // both for a reply the panel took and for a malformed one.
        QCOMPARE(chart.takeChartReply(reply), indexBars > 0);
        QCOMPARE(got, detailedBars);
        QCOMPARE(int(chart.indexBars().bars.size()), indexBars);
    }

    // An axis shows the part from position to position + factor of the whole range, so factor 1 is
    // everything and a smaller factor is a closer view. The position stays between 0 and 1 -
    // factor.
    void wheelZoomAndPan() {
        AxisZoom x, y;
        const ChartZoomAxes axes{&x, &y};
        const QSizeF area(1000, 500);
        // A delta of -120 divides the factor by 1.15, giving about 0.87. The point under the
        // pointer keeps its place, here the left edge.
        chartWheelZoom(axes, area, {QPointF(0, 0), 0, -120, false});
        QVERIFY(qAbs(x.factor - 1 / 1.15) < 1e-12);
        QCOMPARE(x.position, 0.0); // left edge stays
        QCOMPARE(y.factor, 1.0);   // the wheel zooms time only
        const double end = x.position + x.factor;
        // With the pointer at the right edge, x = 1000 of 1000, the end of the window is the fixed
        // point. A hundred steps are enough to reach the lower limit.
        for (int i = 0; i < 100; ++i)
            chartWheelZoom(axes, area, {QPointF(1000, 0), 0, -120, false});
        QCOMPARE(x.factor, kMinZoomFactor);
        QVERIFY(qAbs(x.position + x.factor - end) < 1e-9); // the window's end stays
        const AxisZoom atLimit = x;
        // At the limit a further zoom returns false and must leave the position alone too, or the
        // view would drift with each extra wheel step.
        QVERIFY(!zoomAxisAround(&x, 1.15, 0.5));
        QCOMPARE(x, atLimit);
        for (int i = 0; i < 100; ++i)
            chartWheelZoom(axes, area, {QPointF(500, 0), 0, 120, false});
        QCOMPARE(x.factor, 1.0);
        // Panning at factor 1 does nothing; a horizontal delta or Shift pans.
        chartWheelZoom(axes, area, {QPointF(), 50, 0, false});
        QCOMPARE(x.position, 0.0);
        // 100 of 1000 pixels is 0.1 of the area, scaled by the factor 0.5 to a shift of 0.05: from
        // 0.25 to 0.30. Panning therefore slows down as the view gets closer.
        x = {0.5, 0.25};
        chartWheelZoom(axes, area, {QPointF(), 100, 0, false});
        QCOMPARE(x.position, 0.25 + 0.1 * 0.5);
        chartWheelZoom(axes, area, {QPointF(), 0, 10000, true});
        QCOMPARE(x.position, 0.5); // clamped to 1 - f
        // A null axis, a scale of zero and a shift that is not a number are each refused with
        // false.
        QVERIFY(!zoomAxisAround(nullptr, 2, 0.5));
        QVERIFY(!zoomAxisAround(&x, 0, 0.5));
        QVERIFY(!panAxisBy(&x, std::nan("")));
    }

    void pinchAndDrag() {
        AxisZoom x{0.5, 0.25}, y{0.5, 0.25};
        PinchZoom pinch;
        pinch.reset();
        // One-pointer drag: scale stays 1, both axes pan.
        pinch.update({&x, &y}, QSizeF(100, 100), 1.0, QPointF(50, 50), QPointF(10, 10));
        QCOMPARE(x.factor, 0.5);
        QCOMPARE(x.position, 0.25 - 0.1 * 0.5); // right shows earlier bars
        QCOMPARE(y.position, 0.25 + 0.1 * 0.5); // down shows higher prices
        // The scale goes from the remembered 1.0 to 2.0, so the factor halves from 0.5 to 0.25.
        // reset() then puts the remembered scale back to 1.0 for the next gesture.
        pinch.update({&x, &y}, QSizeF(100, 100), 2.0, QPointF(50, 50), QPointF());
        QCOMPARE(x.factor, 0.25);
        QCOMPARE(pinch.lastScale(), 2.0);
        pinch.reset();
        QCOMPARE(pinch.lastScale(), 1.0);
    }

    // With no earlier marker, any position counts as a move. A step of 0.3 on both axes, about
    // 0.42 in a straight line, is ignored, while 0.4 on both, about 0.57, counts.
    void marker() {
        QVERIFY(markerMoved(std::nullopt, QPointF(1, 1)));
        QVERIFY(!markerMoved(QPointF(1, 1), QPointF(1.3, 1.3)));
        QVERIFY(markerMoved(QPointF(1, 1), QPointF(1.4, 1.4)));
    }
};

// The guiless main is enough because the tests use only core types such as QPointF and QSizeF and
// open no window.
QTEST_GUILESS_MAIN(TestChartBars)
#include "test_chart_bars.moc"
