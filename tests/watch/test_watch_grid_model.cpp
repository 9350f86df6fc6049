/*
 * Drives the watch grid model with hand-built quotes and a fake clock, so delayed repaints, flash
 * expiry and scroll holds are checked to the millisecond without real waiting. The usual path is
 * that setRows fills the grid, applyQuote writes the changed cells silently and returns their
 * columns, and dataChanged follows once the clock is advanced or a tick batch ends. Formatting and
 * tones are checked on plain functions from data tables, without a model. Tests that need a model
 * build their own fixture, so no state passes between them.
 */
#include "app/watch/watch_columns.h"
#include "app/watch/watch_grid_model.h"
#include "watch_fixtures.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace app::watch;
using F = QuoteField;

namespace {
// Columns are looked up by field, so the tests do not depend on the order of the columns.
int col(F f) {
    return watchColumnOf(f);
}
// Member order matters: the model runs on the clock and the tester watches the model, so each is
// built after what it uses and destroyed before it. The tester turns an inconsistent signal or
// index into a test failure.
struct ModelFixture {
    engine::FakeClock clock;
    WatchGridModel model{clock};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
};
// Rows "S0", "S1", ... priced 10.00.
QList<QuoteTick> numberedRows(int count) {
    QList<QuoteTick> rows;
    for (int i = 0; i < count; ++i)
        rows.append(pricedQuote("REG", QStringLiteral("S%1").arg(i), "10.00"));
    return rows;
}
QString text(const WatchGridModel& m, int row, F f) {
    return m.data(m.index(row, col(f))).toString();
}
} // namespace

class TestWatchGridModel : public QObject {
    Q_OBJECT
private slots:
    void catalogueAndFormats_data();
    void catalogueAndFormats();
    void tones_data();
    void tones();
    void rowsAndBlankRow();
    void tickWritesOnlyChangedCells();
    void tickMatchesMarketAndSymbol();
    void shownTextFollowsTheLatestWrite();
    void flashStartsAndExpires();
    void repaintsAreCoalesced();
    void manyRowNoticesComeAsOneRange_data();
    void manyRowNoticesComeAsOneRange();
    void repaintsHeldWhileScrolling();
    void tickBatchShownAtOnceAtMostEvery40Ms();
    void sortKeepsBlankLastAndFollowsTicksOnlyWhenAsked();
    void editingAndMovingOnFavouriteOnly();
};

void TestWatchGridModel::catalogueAndFormats_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("shown");
    QTest::newRow("price") << int(F::lastTradePrice) << "1250.5"
                           << "1,250.50";
    // A zero last price is still shown as 0.00, unlike the zero bid price and ask volume below,
    // which give an empty cell.
    QTest::newRow("price zero") << int(F::lastTradePrice) << "0"
                                << "0.00";
    QTest::newRow("price with commas") << int(F::highPrice) << "1,234,567.891"
                                       << "1,234,567.89";
    QTest::newRow("volume") << int(F::volume) << "1234567"
                            << "1,234,567";
    QTest::newRow("change up") << int(F::netChange) << "1.25"
                               << "+1.25";
    QTest::newRow("change down") << int(F::netChange) << "-1.25"
                                 << "-1.25";
    QTest::newRow("change zero") << int(F::netChange) << "0"
                                 << "0.00";
    QTest::newRow("change percent") << int(F::netChangePercentage) << "1.25"
                                    << "+1.25%";
    QTest::newRow("bid zero is empty") << int(F::bidPrice) << "0"
                                       << "";
    QTest::newRow("ask vol zero is empty") << int(F::askVolume) << "0.00"
                                           << "";
    // A missing value shows a dash, which keeps it apart from the empty text of a zero bid.
    QTest::newRow("no value") << int(F::openPrice) << ""
                              << "-";
    // Text that is not a number passes through unchanged even in a price column.
    QTest::newRow("unparsable kept") << int(F::openPrice) << "n/a"
                                     << "n/a";
    QTest::newRow("text column") << int(F::lastTradeTime) << "10:01:02"
                                 << "10:01:02";
}

void TestWatchGridModel::catalogueAndFormats() {
    QFETCH(int, field);
    QFETCH(QString, raw);
    QFETCH(QString, shown);
    // Pins the size of the catalogue, so adding or removing a column fails here until the number
    // is updated.
    QCOMPARE(marketWatchColumns().size(), 24);
    const WatchColumn& c = marketWatchColumns()[watchColumnOf(F(field))];
    // Parses the raw text first and formats the result after, so a row of the table covers both
    // steps: 1234567 is read as a number and comes back as 1,234,567.
    QCOMPARE(formatWatchCell(c, WatchCellValue::fromQuoteText(c, raw)), shown);
}

void TestWatchGridModel::tones_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("tone");
    QTest::newRow("change down") << int(F::netChange) << "-1.25" << int(WatchTextTone::Negative);
    QTest::newRow("change flat") << int(F::netChange) << "0.00" << int(WatchTextTone::Neutral);
    QTest::newRow("change up") << int(F::netChange) << "+1.25" << int(WatchTextTone::Positive);
    // From here the column decides the tone, not the sign: the same value 1 is Positive for the
    // high, Negative for the aggregate sell volume and Bid for the bid volume.
    QTest::newRow("high") << int(F::highPrice) << "1" << int(WatchTextTone::Positive);
    QTest::newRow("agg sell") << int(F::aggregateSellVol) << "1" << int(WatchTextTone::Negative);
    QTest::newRow("bid vol") << int(F::bidVolume) << "1" << int(WatchTextTone::Bid);
    QTest::newRow("ask") << int(F::askPrice) << "1" << int(WatchTextTone::Ask);
    QTest::newRow("symbol") << int(F::symbolCode) << "OGDC" << int(WatchTextTone::Normal);
}

void TestWatchGridModel::tones() {
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(int, tone);
    QCOMPARE(int(watchCellTone(marketWatchColumns()[watchColumnOf(F(field))], value)), tone);
}

void TestWatchGridModel::rowsAndBlankRow() {
    ModelFixture f;
    f.model.setRows({}, true); // an empty favourite list still gets the blank row
    QCOMPARE(f.model.rowCount(), 1);
    QVERIFY(f.model.hasBlankRow());
    QCOMPARE(text(f.model, 0, F::symbolCode), WatchGridModel::kAddSymbolText);
    QCOMPARE(text(f.model, 0, F::lastTradePrice), QString());
    // The second setRows replaces the first. Two quotes and the blank row make three rows, while
    // rowKeys lists the two real ones only.
    f.model.setRows({pricedQuote("REG", "OGDC", "101.50"), QuoteTick::blank("REG", "PPL")}, true);
    QCOMPARE(f.model.rowCount(), 3);
    QCOMPARE(f.model.rowKeys(), QStringList({"REG_OGDC", "REG_PPL"}));
    QCOMPARE(text(f.model, 0, F::lastTradePrice), QString("101.50"));
    QCOMPARE(text(f.model, 1, F::lastTradePrice), QString("-"));
    // "-" carries no sign: no colour of its own.
    QCOMPARE(f.model.data(f.model.index(1, col(F::netChange)), WatchGridModel::ToneRole).toInt(),
             int(WatchTextTone::Normal));
    // No change was passed for this quote, so the fixture's default change, a positive one, sets
    // the tone.
    QCOMPARE(f.model.data(f.model.index(0, col(F::netChange)), WatchGridModel::ToneRole).toInt(),
             int(WatchTextTone::Positive));
    QCOMPARE(f.model.headerData(col(F::avgPrice), Qt::Horizontal).toString(), QString("Average"));
}

void TestWatchGridModel::tickWritesOnlyChangedCells() {
    ModelFixture f;
    f.model.setRows({pricedQuote("REG", "OGDC", "1,200.00")}, false);
    QuoteTick t = pricedQuote("REG", "OGDC", "1,250.00");
    // The two quotes differ in price alone, so the price column is the only one returned. The
    // stored number is 1250 whatever commas the text had.
    QCOMPARE(f.model.applyQuote(t, true), QList<int>{col(F::lastTradePrice)});
    QCOMPARE(f.model.cell(0, col(F::lastTradePrice)).number, 1250.0);
    QCOMPARE(f.model.data(f.model.index(0, col(F::lastTradePrice)), WatchGridModel::FlashRole), 1);
    // The same values again write nothing; a zero never replaces a real price.
    QVERIFY(f.model.applyQuote(t, true).isEmpty());
    t.set(F::lastTradePrice, "0");
    t.set(F::netChange, "abc"); // unreadable counts as 0
    // Both fields count as 0 here and neither is written, so the change of the row also stays as
    // it was.
    QVERIFY(f.model.applyQuote(t, true).isEmpty());
    QCOMPARE(text(f.model, 0, F::lastTradePrice), QString("1,250.00"));
    // Only the trade time: written without a flash, and repainted on its own, not only with
    // the next flash.
    f.clock.advance(5000);
    // The 5000 ms are past both the repaint delay and the 3 s flash, so whatever is pending later
    // comes from the time write alone.
    QVERIFY(!f.model.isNotifyPending());
    QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);
    // Values are compared as numbers: 1250 equals the stored 1,250.00. The change and volume given
    // here equal the fixture's defaults, which leaves the trade time as the only difference.
    t = pricedQuote("REG", "OGDC", "1250", "1.00", "1000", "10:00:05");
    QCOMPARE(f.model.applyQuote(t, true), QList<int>{col(F::lastTradeTime)});
    QCOMPARE(f.model.data(f.model.index(0, col(F::lastTradeTime)), WatchGridModel::FlashRole), 0);
    QVERIFY(f.model.isNotifyPending());
    f.clock.advance(WatchGridModel::kNotifyMs);
    QCOMPARE(changed.count(), 1);
    const auto from = changed.at(0).at(0).value<QModelIndex>();
    const auto to = changed.at(0).at(1).value<QModelIndex>();
    // The notice has to cover the changed cell but may be wider.
    QVERIFY(from.row() <= 0 && to.row() >= 0);
    QVERIFY(from.column() <= col(F::lastTradeTime) && to.column() >= col(F::lastTradeTime));
    QCOMPARE(text(f.model, 0, F::lastTradeTime), QString("10:00:05"));
    // An empty time does not erase the one already held.
    t.set(F::lastTradeTime, "");
    QVERIFY(f.model.applyQuote(t, true).isEmpty());
    // A fall flashes down.
    t.set(F::lastTradePrice, "1,100");
    f.model.applyQuote(t, true);
    // The flash role carries the direction: 1 after the rise to 1,250 above, -1 after this fall to
    // 1,100, and 0 for no flash.
    QCOMPARE(f.model.data(f.model.index(0, col(F::lastTradePrice)), WatchGridModel::FlashRole), -1);
}

void TestWatchGridModel::shownTextFollowsTheLatestWrite() {
    ModelFixture f;
    f.model.setRows({pricedQuote("REG", "OGDC", "100.00", "+1.00"),
                     pricedQuote("REG", "PPL", "50.00", "+1.00")},
                    false);
    const int change = col(F::netChange);
    const auto tone = [&](int row) {
        return f.model.data(f.model.index(row, change), WatchGridModel::ToneRole).toInt();
    };
    // This first read matters: if the model kept the text from it, a write that failed to renew it
    // would still show 100.00 below.
    QCOMPARE(text(f.model, 0, F::lastTradePrice), QString("100.00")); // shown once
    QCOMPARE(tone(0), int(WatchTextTone::Positive));
    // Two writes in a row with no read between them, then a sort that moves the rows: what is
    // read afterwards is the last value's text and tone, through both ways of reading it.
    f.model.applyQuote(pricedQuote("REG", "OGDC", "1,234.5", "-2.00"), true);
    f.model.applyQuote(pricedQuote("REG", "OGDC", "1,300.25", "-3.50"), true);
    f.model.sort(col(F::lastTradePrice), Qt::DescendingOrder);
    QCOMPARE(f.model.rowKey(0), QString("REG_OGDC"));
    QCOMPARE(text(f.model, 0, F::lastTradePrice), QString("1,300.25"));
    QCOMPARE(text(f.model, 0, F::netChange), QString("-3.50"));
    QCOMPARE(tone(0), int(WatchTextTone::Negative));
    // The second way of reading: one call gives text and tone together, and both have to agree
    // with what data returns.
    const WatchGridModel::CellPaint paint = f.model.cellPaint(0, change);
    QCOMPARE(*paint.text, QString("-3.50"));
    QCOMPARE(int(paint.tone), int(WatchTextTone::Negative));
    // The row that was not written keeps its text.
    QCOMPARE(text(f.model, 1, F::lastTradePrice), QString("50.00"));
    QCOMPARE(tone(1), int(WatchTextTone::Positive));
}

void TestWatchGridModel::tickMatchesMarketAndSymbol() {
    ModelFixture f;
    f.model.setRows({pricedQuote("REG", "OGDC", "100.00"), pricedQuote("FUT", "OGDC", "101.00")},
                    false);
    // Both rows hold the symbol OGDC, so only the market tells them apart, and the REG row has to
    // keep its price.
    f.model.applyQuote(pricedQuote("FUT", "OGDC", "105.00"), true);
    QCOMPARE(text(f.model, 0, F::lastTradePrice), QString("100.00"));
    QCOMPARE(text(f.model, 1, F::lastTradePrice), QString("105.00"));
    // A quote that matches no row writes nothing and returns an empty list.
    QVERIFY(f.model.applyQuote(pricedQuote("BNB", "OGDC", "1.00"), true).isEmpty());
}

void TestWatchGridModel::flashStartsAndExpires() {
    ModelFixture f;
    f.model.setRows({pricedQuote("REG", "OGDC", "100.00"), pricedQuote("REG", "PPL", "50.00")},
                    false);
    const QModelIndex price = f.model.index(0, col(F::lastTradePrice));
    const QModelIndex other = f.model.index(1, col(F::lastTradePrice));
    f.model.applyQuote(pricedQuote("REG", "OGDC", "101.00"), true);
    f.model.applyQuote(pricedQuote("REG", "PPL", "51.00"), true);
    f.clock.advance(2000);
    f.model.applyQuote(pricedQuote("REG", "OGDC", "102.00"), true); // flashes 3 s from now
    f.clock.advance(1000);
    // At 3000 ms PPL's flash from time 0 has just ended. OGDC was written again at 2000 ms, which
    // restarted its 3 s, so it flashes until 5000 ms.
    QCOMPARE(f.model.data(price, WatchGridModel::FlashRole), 1);
    QCOMPARE(f.model.data(other, WatchGridModel::FlashRole), 0);
    QCOMPARE(f.model.flashingRowCount(), 1); // the sweep cleared PPL's mark
    f.clock.advance(2000);
    QCOMPARE(f.model.data(price, WatchGridModel::FlashRole), 0);
    // The role already reads 0 at 5000 ms. The row count is lowered by the sweep, so the clock
    // gets another 200 ms for one to run.
    f.clock.advance(200);
    QCOMPARE(f.model.flashingRowCount(), 0);
    f.clock.advance(1000);
    QCOMPARE(f.clock.pendingCount(), 0); // no sweep runs without flashing cells
}

void TestWatchGridModel::repaintsAreCoalesced() {
    ModelFixture f;
    f.model.setRows(numberedRows(10), false);
    QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);
    // Prices 11, 12 and 13 go to S0, S1 and S2 in turn. The nine writes are expected to end in
    // three notices.
    for (int round = 0; round < 3; ++round) { // several ticks of the same rows in one window
        for (int i = 0; i < 3; ++i)
            f.model.applyQuote(
                pricedQuote("REG", QStringLiteral("S%1").arg(i), QString::number(11 + round)),
                true);
    }
    QCOMPARE(changed.size(), 0); // writes are silent
    // Stepping 39 ms and then 1 ms pins the delay to exactly 40 ms after the first write.
    f.clock.advance(39);
    QCOMPARE(changed.size(), 0);
    f.clock.advance(1);
    QCOMPARE(changed.size(), 3); // one per changed row
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
    // Only the span of the columns that changed in the row.
    QCOMPARE(changed.at(0).at(0).toModelIndex().column(), watchColumnOf(F::lastTradePrice));
    QCOMPARE(changed.at(0).at(1).toModelIndex().column(), watchColumnOf(F::lastTradePrice));
    changed.clear();
    // Columns that changed apart get a notice each, without the unchanged ones between them.
    QuoteTick apart = pricedQuote("REG", "S7", "10.00", "1.00", "5000");
    apart.set(F::bidPrice, "9.50");
    f.model.applyQuote(apart, true);
    f.clock.advance(40);
    QList<std::pair<int, int>> spans;
    for (const auto& args : changed)
        spans.append({args.at(0).toModelIndex().column(), args.at(1).toModelIndex().column()});
    // S7 keeps its price of 10.00, so only the bid and the volume differ. Two separate spans are
    // expected, the bid first because its column comes first.
    const int bid = watchColumnOf(F::bidPrice), volume = watchColumnOf(F::volume);
    QCOMPARE(spans, (QList<std::pair<int, int>>{{bid, bid}, {volume, volume}}));
    changed.clear();
    // Six of ten rows change. The single range then runs to the last row, 9, although S6 to S9
    // were not written in this window.
    for (int i = 0; i < 6; ++i) // more than half of the rows: one range
        f.model.applyQuote(pricedQuote("REG", QStringLiteral("S%1").arg(i), "20"), true);
    f.clock.advance(40);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 9);
    // Counts rounds of notices, not signals: the three windows sent 3, 2 and 1 signals.
    QCOMPARE(f.model.notifyCount(), 3);
}

void TestWatchGridModel::manyRowNoticesComeAsOneRange_data() {
    QTest::addColumn<int>("changedRows");
    QTest::addColumn<int>("notices");
    QTest::newRow("a notice per row")
        << WatchGridModel::kMaxRowNotices << WatchGridModel::kMaxRowNotices;
    // Both cases are taken from the limit itself, so the table follows when the limit is changed.
    QTest::newRow("one more: one range") << WatchGridModel::kMaxRowNotices + 1 << 1;
}

void TestWatchGridModel::manyRowNoticesComeAsOneRange() {
    // Far fewer than half of the rows change, but enough that their notices would be many.
    QFETCH(int, changedRows);
    QFETCH(int, notices);
    ModelFixture f;
    f.model.setRows(numberedRows(100), false);
    QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);
    // Each number is a bit mask with one bit per column, so a row where only the price changed has
    // just the price column's bit set.
    QList<std::pair<quint32, quint32>> noticed; // of the last changed row and of an unchanged one
    // The masks are read while the signal is being delivered, since they describe the notice being
    // sent at that moment.
    connect(&f.model, &QAbstractItemModel::dataChanged, &f.model, [&] {
        // Changed rows are multiples of 3, so with n of them the last is row 3 * (n - 1), and row
        // 1 is never among them.
        noticed.append({f.model.noticedColumns(3 * (changedRows - 1)), f.model.noticedColumns(1)});
    });
    // The grid has 100 rows, so the last index stays within it for up to 34 changed rows. A higher
    // notice limit would need more rows here.
    for (int i = 0; i < changedRows; ++i) // every third row, the price alone
        f.model.applyQuote(pricedQuote("REG", QStringLiteral("S%1").arg(3 * i), "11.00"), true);
    f.clock.advance(WatchGridModel::kNotifyMs);
    QCOMPARE(changed.size(), notices);
    if (notices == 1) {
        // The one range covers the whole grid, from the first cell to the last column of row 99,
        // not just the rows that changed.
        QCOMPARE(changed.at(0).at(0).toModelIndex(), f.model.index(0, 0));
        QCOMPARE(changed.at(0).at(1).toModelIndex(), f.model.index(99, kWatchColumnCount - 1));
    }
    // Whichever way it went out, the last changed row's own cell is what the notice stands for.
    QCOMPARE(noticed.last(), std::make_pair(1u << col(F::lastTradePrice), 0u));
}

void TestWatchGridModel::repaintsHeldWhileScrolling() {
    ModelFixture f;
    f.model.setRows({pricedQuote("REG", "OGDC", "100.00")}, false);
    QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);
    f.model.markInteraction();
    f.model.applyQuote(pricedQuote("REG", "OGDC", "101.00"), true);
    f.clock.advance(40);
    QCOMPARE(changed.size(), 0); // dropped during the first 500 ms
    f.clock.advance(460);
    // This write comes at 500 ms, when the hold has ended, and its notice follows at 540 ms. The
    // write made during the hold gets no notice of its own.
    f.model.applyQuote(pricedQuote("REG", "OGDC", "102.00"), true);
    f.clock.advance(40);
    QCOMPARE(changed.size(), 1);
    QVERIFY(!f.model.isInteracting());
}

void TestWatchGridModel::tickBatchShownAtOnceAtMostEvery40Ms() {
    ModelFixture f;
    f.model.setRows({pricedQuote("REG", "OGDC", "100.00"), pricedQuote("REG", "PPL", "50.00")},
                    false);
    QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);
    f.model.endTickBatch(); // a batch that changed nothing arms nothing
    QCOMPARE(f.clock.pendingCount(), 0);
    // The end of a batch shows it without the 40 ms wait a lone write gets.
    f.model.applyQuote(pricedQuote("REG", "OGDC", "101.00"), true);
    QCOMPARE(changed.size(), 0);
    // The notice goes out inside this call, with no step of the clock in between.
    f.model.endTickBatch();
    QCOMPARE(changed.size(), 1);
    QVERIFY(!f.model.isNotifyPending());
    // A batch 10 ms after that notice waits until 40 ms after it, not 40 ms after the write.
    f.clock.advance(10);
    f.model.applyQuote(pricedQuote("REG", "PPL", "51.00"), true);
    f.model.endTickBatch();
    QCOMPARE(changed.size(), 1);
    // The write came 10 ms after the last notice, so 29 ms more makes 39 and nothing may be sent
    // yet. The next millisecond completes the 40.
    f.clock.advance(29);
    QCOMPARE(changed.size(), 1);
    f.clock.advance(1);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.last().at(0).toModelIndex().row(), f.model.rowOfKey("REG_PPL"));
    // While a scroll holds repaints the batch's end shows nothing.
    f.clock.advance(100);
    // The last notice is 100 ms old by now, so the 40 ms spacing no longer delays anything and
    // only the scroll hold can keep the batch from showing.
    f.model.markInteraction();
    f.model.applyQuote(pricedQuote("REG", "OGDC", "102.00"), true);
    f.model.endTickBatch();
    f.clock.advance(40);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(f.model.notifyCount(), 2);
}

void TestWatchGridModel::sortKeepsBlankLastAndFollowsTicksOnlyWhenAsked() {
    ModelFixture f;
    f.model.setRows({pricedQuote("REG", "A", "30"), pricedQuote("REG", "B", "10"),
                     pricedQuote("REG", "C", "20")},
                    true);
    // Prices 30, 20 and 10 give A, C, B, with the blank row left out of the ordering.
    f.model.sort(col(F::lastTradePrice), Qt::DescendingOrder);
    QCOMPARE(f.model.rowKeys(), QStringList({"REG_A", "REG_C", "REG_B"}));
    QVERIFY(f.model.hasBlankRow());
    f.model.applyQuote(pricedQuote("REG", "B", "40"), true);
    QCOMPARE(f.model.rowKeys(), QStringList({"REG_A", "REG_C", "REG_B"})); // ticks do not move rows
    // Uses the column and direction of the earlier sort. B now costs 40, so 40, 30, 20 gives B, A,
    // C.
    QVERIFY(f.model.resortBySortedColumn());
    QCOMPARE(f.model.rowKeys(), QStringList({"REG_B", "REG_A", "REG_C"}));
    // The lookup from key to row has to follow the move, or later ticks for B would land on
    // another row.
    QCOMPARE(f.model.rowOfKey("REG_B"), 0);
    // Row 3 is still the blank row after both sorts.
    QVERIFY(f.model.data(f.model.index(3, 0), WatchGridModel::BlankRowRole).toBool());
}

void TestWatchGridModel::editingAndMovingOnFavouriteOnly() {
    ModelFixture f;
    f.model.setRows(
        {pricedQuote("REG", "A", "1"), pricedQuote("REG", "B", "2"), pricedQuote("REG", "C", "3")},
        true);
    const QModelIndex sym = f.model.index(1, col(F::symbolCode));
    // Editing is off until it is switched on, and the same switch also governs moving rows, as the
    // refused moveRow below shows.
    QVERIFY(!(f.model.flags(sym) & Qt::ItemIsEditable));
    QVERIFY(!f.model.setData(sym, "X"));
    QVERIFY(!f.model.moveRow({}, 0, {}, 3));
    f.model.setEditingEnabled(true);
    QVERIFY(f.model.flags(sym) & Qt::ItemIsEditable);
    // The switch opens the symbol cell, while the bid price stays read-only.
    QVERIFY(!(f.model.flags(f.model.index(1, col(F::bidPrice))) & Qt::ItemIsEditable));
    QSignalSpy edited(&f.model, &WatchGridModel::symbolEdited);
    // The signal carries the row's present key and the typed text as it was entered, spaces and
    // lower case included, so tidying it is left to the receiver.
    QVERIFY(f.model.setData(sym, " ppl "));
    QCOMPARE(edited.at(0).at(0).toString(), QString("REG_B"));
    QCOMPARE(edited.at(0).at(1).toString(), QString(" ppl "));
    QSignalSpy moved(&f.model, &WatchGridModel::rowsReorderedByUser);
    // The target is the row to insert before, counted while A is still in place. Target 3 is the
    // blank row, so A ends up at row 2.
    QVERIFY(f.model.moveRow({}, 0, {}, 3)); // A to the end, before the blank row
    QCOMPARE(moved.at(0).at(0).toStringList(), QStringList({"REG_B", "REG_C", "REG_A"}));
    QVERIFY(!f.model.moveRow({}, 3, {}, 0)); // the blank row does not move
    QVERIFY(f.model.hasBlankRow());
}

// The tests use a model and a fake clock but no widgets, so an application object without a GUI is
// enough.
QTEST_GUILESS_MAIN(TestWatchGridModel)
#include "test_watch_grid_model.moc"
