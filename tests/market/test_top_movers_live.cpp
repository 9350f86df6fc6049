// The live top-30 rows on a fake clock: ranking by category, flashes of changed cells and their
// end, the re-sort after a change with the climb highlight, the coalesced repaint; and the 21
// columns' texts and colours.
#include "app/market/top_movers_cells.h"
#include "app/market/top_movers_live.h"
#include "app/market/top_movers_model.h"

#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QtTest>
#include <optional>

using app::connections::SymbolQuote;
using app::market::MoverCellTone;
using app::market::TopMoversLiveRows;
using app::market::TopMoversModel;
using app::watch::WatchTextTone;

namespace {

// Every row gets market REG and price 10, so rows built here differ only in symbol, volume and
// change. Fields not set stay empty. The live rows key such a quote as REG_ plus its symbol, for
// example REG_B.
SymbolQuote quote(const QString& symbol, const QString& volume, const QString& change = "0") {
    SymbolQuote q;
    q.marketCode = QStringLiteral("REG");
    q.symbolCode = symbol;
    q.volume = volume;
    q.netChange = change;
    q.lastTradePrice = QStringLiteral("10");
    return q;
}

QStringList symbolsOf(const QList<SymbolQuote>& rows) {
    QStringList out;
    for (const SymbolQuote& q : rows)
        out << q.symbolCode;
    return out;
}

// The member order matters: the rows hold on to the clock and the spy listens to the rows, so each
// must be built after what it uses and destroyed before it.
struct Fixture {
    engine::FakeClock clock;
    TopMoversLiveRows rows{clock};
    QSignalSpy revisions{&rows, &TopMoversLiveRows::revisionChanged};
};

// The table model over the live rows with the 21 default columns, and what it tells the view.
struct ModelFixture : Fixture {
    // The builder fills a table passed to it, so a lambda called on the spot makes the finished
    // table. It must stand before the model, which is constructed from it.
    app::market::TopMoversColumns columns = [] {
        app::market::TopMoversColumns c;
        app::market::buildTopMoversColumns(c, {}, {});
        return c;
    }();
    TopMoversModel model{rows, columns};
    QSignalSpy changed{&model, &QAbstractItemModel::dataChanged};
    QSignalSpy layouts{&model, &QAbstractItemModel::layoutChanged};
    QSignalSpy resets{&model, &QAbstractItemModel::modelReset};

    // Finds a column by its key, so the tests don't depend on the default positions. Returns -1
    // when no column has the key.
    int column(const QString& key) const {
        for (int c = 0; c < model.columnCount(); ++c)
            if (model.column(c).key == key)
                return c;
        return -1;
    }
    // Every (row, column) the view was told to repaint since the last call.
    QSet<QPair<int, int>> repainted() {
        QSet<QPair<int, int>> cells;
        // The first two arguments of dataChanged are the top left and bottom right cells, both
        // included. Each range is spread into single cells, and the set merges cells that were
        // reported twice.
        for (const QList<QVariant>& args : std::as_const(changed)) {
            const auto from = args.at(0).value<QModelIndex>();
            const auto to = args.at(1).value<QModelIndex>();
            for (int r = from.row(); r <= to.row(); ++r)
                for (int c = from.column(); c <= to.column(); ++c)
                    cells.insert({r, c});
        }
        // Forgetting the signals read so far lets a test call this once just to drop the repaints
        // of its initial load.
        changed.clear();
        return cells;
    }
};

} // namespace

class TestTopMoversLive : public QObject {
    Q_OBJECT
private slots:
    void listIsRankedByCategory_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("order");
        // C has "1,000" and B has "1000". They tie once the comma is ignored, so the symbol
        // decides and B comes first; A with 100 is last.
        QTest::newRow("leaders by volume, ties by symbol")
            << "Leaders" << QStringList{"B", "C", "A"};
        // The changes are A -2, C 0.5 and B 1, so ascending order gives A, C, B. Advancers is the
        // same list reversed.
        QTest::newRow("decliners lowest change first") << "Decliners" << QStringList{"A", "C", "B"};
        QTest::newRow("advancers highest change first")
            << "Advancers" << QStringList{"B", "C", "A"};
        QTest::newRow("unknown category is by volume") << "Other" << QStringList{"B", "C", "A"};
    }
    void listIsRankedByCategory() {
        QFETCH(QString, category);
        QFETCH(QStringList, order);
        Fixture f;
        f.rows.setCategory(category);
        f.rows.applyTopMoversRows(
            {quote("A", "100", "-2"), quote("C", "1,000", "0.5"), quote("B", "1000", "1")});
        QCOMPARE(symbolsOf(f.rows.rows()), order);
        // Setting the category on the empty list and then applying the rows gives one signal in
        // total, without the clock moving.
        QCOMPARE(f.revisions.size(), 1);
    }

    void tickFlashesChangedCellsForThreeSeconds() {
        Fixture f;
        f.rows.applyTopMoversRows({quote("A", "500"), quote("B", "100")});
        // Against the listed row, the price goes from 10 to 9.5, the volume from 100 to 0, and the
        // change stays at 0. Only the price may flash.
        SymbolQuote t = quote("B", "0");
        t.lastTradePrice = QStringLiteral("9.5");
        f.rows.applyTickToTopMoversRow(t);
        f.rows.applyTickToTopMoversRow(quote("ZZZ", "1")); // not listed: ignored
        // Tones are looked up first by row key, then by column key.
        const auto tones = f.rows.cellTones().value(QStringLiteral("REG_B"));
        QCOMPARE(tones.value("lastTradePrice"), MoverCellTone::fall);
        // A 0 after a volume is a missing figure: no colour, but the row takes the tick.
        QVERIFY(!tones.contains("volume"));
        QCOMPARE(f.rows.rows().at(1).volume, QStringLiteral("0"));
        // B is the only marked row, so the tick for the unlisted ZZZ left no entry behind.
        QCOMPARE(f.rows.cellTones().size(), 1);

        // The count is taken after the ticks, so the checks below measure only what the delayed
        // repaint adds.
        const int before = int(f.revisions.size());
        // Nothing is signalled 39 ms after the ticks and one signal comes at 40 ms, which pins the
        // delay to the millisecond.
        f.clock.advance(39);
        QCOMPARE(int(f.revisions.size()), before);
        f.clock.advance(1);
        QCOMPARE(int(f.revisions.size()), before + 1); // one repaint for the whole burst
        // This reaches 2940 ms, just short of the three seconds, and the next step reaches 3140
        // ms. The margin is needed because a periodic sweep removes expired marks, not a timer set
        // for each mark.
        f.clock.advance(2900);
        QVERIFY(f.rows.cellTones().contains("REG_B"));
        f.clock.advance(200);
        QVERIFY(f.rows.cellTones().isEmpty());
        QCOMPARE(f.clock.pendingCount(), 0); // the sweep stops with the last mark
    }

    // Under "Decliners" a change from -1.00 to -2.50 moves the row up: after 350 ms it is
    // highlighted in the climb tone for 600 ms, though its cells flashed as falls first.
    void climbingRowIsHighlightedAfterTheResort() {
        Fixture f;
        f.rows.setCategory(QStringLiteral("Decliners"));
        f.rows.setColumnFields({"symbolCode", "netChange"});
        // Lowest change first puts A with -2 above B with -1. The tick to -2.50 then makes B the
        // lowest.
        f.rows.applyTopMoversRows({quote("A", "1", "-2"), quote("B", "1", "-1")});
        f.rows.applyTickToTopMoversRow(quote("B", "1", "-2.50"));
        QCOMPARE(f.rows.cellTones().value("REG_B").value("netChange"), MoverCellTone::fall);
        // The order must hold at 349 ms and change at 350 ms, so a tick doesn't move its row at
        // once.
        f.clock.advance(349);
        QCOMPARE(symbolsOf(f.rows.rows()), (QStringList{"A", "B"}));
        f.clock.advance(1);
        QCOMPARE(symbolsOf(f.rows.rows()), (QStringList{"B", "A"}));
        const auto tones = f.rows.cellTones().value("REG_B");
        // The climb tone replaces the fall that the same cell showed before the re-sort.
        QCOMPARE(tones.value("netChange"), MoverCellTone::climb);
        // The symbol itself didn't change, so its tone can only come from the highlight of the
        // whole row.
        QCOMPARE(tones.value("symbolCode"), MoverCellTone::climb);
        QVERIFY(!f.rows.cellTones().contains("REG_A")); // it fell: no highlight
        // This is 1050 ms after the tick, long before a three-second flash would end. An empty map
        // shows that the fall mark doesn't come back once the highlight is over.
        f.clock.advance(700);
        QVERIFY(f.rows.cellTones().isEmpty());
    }

    void filterHoldsTheRanking() {
        Fixture f;
        f.rows.applyTopMoversRows({quote("AB", "500"), quote("XB", "100")});
        // The filter text is trimmed and its case ignored, and it may match anywhere in the
        // symbol: " b " finds both AB and XB.
        f.rows.setFilter(QStringLiteral(" b "));
        QCOMPARE(f.rows.filteredRows().size(), 2);
        f.rows.setFilter(QStringLiteral("x"));
        QCOMPARE(symbolsOf(f.rows.filteredRows()), QStringList{"XB"});
        // A volume of 900 beats AB's 500 and would put XB first. The 400 ms below go past the
        // re-sort delay, yet the order stays while a filter is set.
        f.rows.applyTickToTopMoversRow(quote("XB", "900"));
        f.clock.advance(400);
        QCOMPARE(symbolsOf(f.rows.rows()), (QStringList{"AB", "XB"}));
        // Only the ranking is held: the tick still reaches the row and flashes its volume.
        QCOMPARE(f.rows.cellTones().value("REG_XB").value("volume"), MoverCellTone::rise);
    }

    // A tick repaints the cells that look different and nothing else: a volume that comes back
    // as "1,000" for "1000" reads the same and stays as it is.
    void tickRepaintsOnlyTheCellsThatChanged() {
        ModelFixture f;
        // A has the larger volume, so B is row 1 in all the checks below.
        f.rows.applyTopMoversRows({quote("A", "5000"), quote("B", "1000")});
        QCOMPARE(f.model.rowCount(), 2);
        // Drops the repaints of the load, so that only those of the tick are counted.
        f.repainted();
        f.resets.clear();
        SymbolQuote t = quote("B", "1,000");
        t.lastTradePrice = QStringLiteral("10.5");
        t.bidPrice = QStringLiteral("10.4");
        f.rows.applyTickToTopMoversRow(t);
        f.clock.advance(TopMoversLiveRows::kNotifyMs);
        const int price = f.column("lastTradePrice");
        const int bid = f.column("bidPrice");
        // The gap is what gives the next check its force. If the model reported one range from
        // price to bid, the unchanged cells between them would appear in the set and fail the
        // comparison.
        QVERIFY(bid > price + 1); // the cells between them did not change
        QCOMPARE(f.repainted(), (QSet<QPair<int, int>>{{1, price}, {1, bid}}));
        QCOMPARE(f.model.index(1, price).data().toString(), QStringLiteral("10.50"));
        // The role gives the tone as a number while the cell is coloured, and -1 once it is plain
        // again.
        QCOMPARE(f.model.index(1, price).data(TopMoversModel::FlashRole).toInt(),
                 int(MoverCellTone::rise));
        QCOMPARE(f.model.index(1, f.column("volume")).data().toString(), QStringLiteral("1,000"));
        // The flashes end: the coloured cells are repainted, plain.
        f.clock.advance(TopMoversLiveRows::kFlashMs + TopMoversLiveRows::kSweepMs);
        // The clock moved by the flash time plus one sweep interval, since a mark goes at the
        // first sweep after it expires.
        QCOMPARE(f.repainted(), (QSet<QPair<int, int>>{{1, price}, {1, bid}}));
        QCOMPARE(f.model.index(1, price).data(TopMoversModel::FlashRole).toInt(), -1);
        // The layout spy was not cleared after the load, so the load must not have changed the
        // layout either.
        QCOMPARE(f.layouts.size() + f.resets.size(), 0);
    }

    // A re-sort repaints the rows that changed hands in place, unless a selected or current cell
    // sits in one of them: then the rows move as a new layout and the cell goes with its row.
    void resortRepaintsMovedRowsUnlessACellIsHeld_data() {
        QTest::addColumn<bool>("held");
        QTest::newRow("nothing held") << false;
        QTest::newRow("a cell of a moving row held") << true;
    }
    void resortRepaintsMovedRowsUnlessACellIsHeld() {
        QFETCH(bool, held);
        ModelFixture f;
        f.rows.applyTopMoversRows({quote("A", "500"), quote("B", "100"), quote("C", "50")});
        f.repainted();
        f.resets.clear();
        // The optional stays empty in the unheld case, so no persistent index is registered with
        // the model there.
        std::optional<QPersistentModelIndex> current;
        if (held)
            current = QPersistentModelIndex(f.model.index(1, 0)); // B
        // 900 lifts B over A with 500, so rows 0 and 1 swap while C with 50 stays in row 2.
        f.rows.applyTickToTopMoversRow(quote("B", "900"));
        // The re-sort comes first and its repaint is announced up to one notify delay later, so
        // both times are needed.
        f.clock.advance(TopMoversLiveRows::kResortMs + TopMoversLiveRows::kNotifyMs);
        QCOMPARE(f.model.index(0, 0).data().toString(), QStringLiteral("B"));
        QCOMPARE(f.model.index(1, 0).data().toString(), QStringLiteral("A"));
        QCOMPARE(f.model.index(0, 0).data(TopMoversModel::RowKeyRole).toString(),
                 QStringLiteral("REG_B"));
        QCOMPARE(f.model.rowOfKey(QStringLiteral("REG_A")), 1);
        // A reset would invalidate the persistent index and drop the view's selection, so both
        // cases must do without one.
        QCOMPARE(f.resets.size(), 0);
        QCOMPARE(int(f.layouts.size()), held ? 1 : 0);
        if (held) {
            // The index was made on row 1 and must now point to row 0, where B went.
            QCOMPARE(current->row(), 0);
            // The repaint check below applies only to rows changed in place. Here the layout
            // change is what tells the view.
            return;
        }
        QSet<int> rows;
        for (const auto& cell : f.repainted())
            rows.insert(cell.first);
        QCOMPARE(rows, (QSet<int>{0, 1})); // C kept its place and its cells
    }

    void numbersAreReadAsTheGeneralReaderReadsThem_data() {
        QTest::addColumn<QString>("text");
        // These cover lone signs, a missing digit on either side of the point, and 15 digits
        // before or after it. The 17-digit row further down is beyond what a double can hold
        // exactly.
        for (const char* t : {"0", "12", "-0.05", "+3", "1234.5", "1.", ".5", "999999999999999",
                              "0.000000000000001", "10.10", "-"})
            QTest::newRow(t) << QString::fromLatin1(t);
        QTest::newRow("commas") << "1,234,567.25";
        QTest::newRow("spaces") << " 7.5 ";
        QTest::newRow("exponent") << "1e3";
        QTest::newRow("long") << "12345678901234567";
        QTest::newRow("word") << "n/a";
        QTest::newRow("empty") << "";
        QTest::newRow("two points") << "1.2.3";
    }
    void numbersAreReadAsTheGeneralReaderReadsThem() {
        QFETCH(QString, text);
        bool expectedOk = false;
        const double expected = QString(text).remove(u',').trimmed().toDouble(&expectedOk);
        // Starting from the opposite of the expected result shows that the reader sets the flag on
        // success and on failure alike.
        bool ok = !expectedOk;
        const double v = app::market::moverNumber(text, &ok);
        QCOMPARE(ok, expectedOk);
        // Text that is no number must give exactly 0. Other values are compared by QCOMPARE's
        // fuzzy rule for doubles.
        QCOMPARE(v, expectedOk ? expected : 0.0);
    }

    void cellTextsAndTones_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tone");
        const int normal = int(WatchTextTone::Normal);
        QTest::newRow("symbol as it is") << "symbolCode"
                                         << "OGDC"
                                         << "OGDC" << normal;
        QTest::newRow("empty is a dash") << "lastTradePrice"
                                         << ""
                                         << "-" << normal;
        QTest::newRow("price grouped") << "lastTradePrice"
                                       << "1234.5"
                                       << "1,234.50" << normal;
        // The commas are read away and put back by the format: 1,234,567 becomes 1234567 and is
        // grouped again, without decimals.
        QTest::newRow("volume whole, commas read") << "volume"
                                                   << "1,234,567"
                                                   << "1,234,567" << normal;
        QTest::newRow("negative change") << "netChange"
                                         << "-1.25"
                                         << "-1.25" << int(WatchTextTone::Negative);
        QTest::newRow("zero change teal") << "netChange"
                                          << "0"
                                          << "0.00" << int(WatchTextTone::Neutral);
        // The column's format has no percent sign, so the cell text adds it after the formatted
        // figure.
        QTest::newRow("rising percent") << "netChangePercentage"
                                        << "1.25"
                                        << "+1.25%" << int(WatchTextTone::Positive);
        // Text that can't be read as a number is shown as it came. The tone is still Positive, so
        // for this column it doesn't depend on a sign.
        QTest::newRow("not a number unchanged") << "highPrice"
                                                << "n/a"
                                                << "n/a" << int(WatchTextTone::Positive);
        QTest::newRow("bid indigo") << "bidPrice"
                                    << "5"
                                    << "5.00" << int(WatchTextTone::Bid);
        QTest::newRow("ask vol magenta") << "askVolume"
                                         << "5"
                                         << "5" << int(WatchTextTone::Ask);
        // A plain 5 is Negative here: the column sets the tone, not the value.
        QTest::newRow("agg sell negative") << "aggregateSellVol"
                                           << "5"
                                           << "5" << int(WatchTextTone::Negative);
        QTest::newRow("average teal") << "avgPrice"
                                      << "5"
                                      << "5.00" << int(WatchTextTone::Neutral);
    }
    void cellTextsAndTones() {
        QFETCH(QString, key);
        QFETCH(QString, raw);
        QFETCH(QString, text);
        QFETCH(int, tone);
        app::market::TopMoversColumns table;
        app::market::buildTopMoversColumns(table, {}, {});
        const auto column = std::find_if(table.columns.cbegin(), table.columns.cend(),
                                         [&](const auto& c) { return c.key == key; });
        // Must come before the column is dereferenced below; a misspelt key in the data table
        // would otherwise read past the end.
        QVERIFY(column != table.columns.cend());
        SymbolQuote q;
        // With x in every text, a cell that reads the wrong field shows x and fails the
        // comparison.
        for (auto member : app::connections::kSymbolQuoteTexts)
            q.*member = QStringLiteral("x");
        // Put the raw text in the one field the column reads.
        SymbolQuote probe = q;
        // Finds the field behind the key by trial: each text in turn is set to a marker, and where
        // the cell value returns the marker, that member gets the raw text. The test so needs no
        // list of its own pairing keys with members.
        for (auto member : app::connections::kSymbolQuoteTexts) {
            SymbolQuote t = q;
            t.*member = QStringLiteral("probe");
            if (app::market::topMoversCellValue(t, key) == QLatin1String("probe"))
                probe.*member = raw;
        }
        const QString shown = app::market::topMoversCellText(probe, *column);
        QCOMPARE(shown, text);
        // The tone is worked out from the text as shown, such as +1.25%, so the sign must still be
        // readable after formatting.
        QCOMPARE(int(app::market::topMoversCellTone(*column, shown)), tone);
        // This key gives an empty value although the quote's other texts are filled with x.
        QCOMPARE(app::market::topMoversCellValue(probe, QStringLiteral("symbolName")), QString());
    }
};

// Runs with a core application only: the model and its signals need no GUI, so no display is
// required.
QTEST_GUILESS_MAIN(TestTopMoversLive)
#include "test_top_movers_live.moc"
