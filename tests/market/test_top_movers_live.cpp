// The live top-30 rows on a fake clock: ranking by category, flashes of changed cells and their
// end, the re-sort after a change with the climb highlight, the coalesced repaint; and the 21
// columns' texts and colours.
#include "app/market/top_movers_cells.h"
#include "app/market/top_movers_live.h"

#include <QSignalSpy>
#include <QtTest>

using app::connections::SymbolQuote;
using app::market::MoverCellTone;
using app::market::TopMoversLiveRows;
using app::watch::WatchTextTone;

namespace {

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

struct Fixture {
    engine::FakeClock clock;
    TopMoversLiveRows rows{clock};
    QSignalSpy revisions{&rows, &TopMoversLiveRows::revisionChanged};
};

} // namespace

class TestTopMoversLive : public QObject {
    Q_OBJECT
private slots:
    void listIsRankedByCategory_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("leaders by volume, ties by symbol")
            << "Leaders" << QStringList{"B", "C", "A"};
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
        QCOMPARE(f.revisions.size(), 1);
    }

    void tickFlashesChangedCellsForThreeSeconds() {
        Fixture f;
        f.rows.applyTopMoversRows({quote("A", "500"), quote("B", "100")});
        SymbolQuote t = quote("B", "0");
        t.lastTradePrice = QStringLiteral("9.5");
        f.rows.applyTickToTopMoversRow(t);
        f.rows.applyTickToTopMoversRow(quote("ZZZ", "1")); // not listed: ignored
        const auto tones = f.rows.cellTones().value(QStringLiteral("REG_B"));
        QCOMPARE(tones.value("lastTradePrice"), MoverCellTone::fall);
        // A 0 after a volume is a missing figure: no colour, but the row takes the tick.
        QVERIFY(!tones.contains("volume"));
        QCOMPARE(f.rows.rows().at(1).volume, QStringLiteral("0"));
        QCOMPARE(f.rows.cellTones().size(), 1);

        const int before = int(f.revisions.size());
        f.clock.advance(39);
        QCOMPARE(int(f.revisions.size()), before);
        f.clock.advance(1);
        QCOMPARE(int(f.revisions.size()), before + 1); // one repaint for the whole burst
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
        f.rows.applyTopMoversRows({quote("A", "1", "-2"), quote("B", "1", "-1")});
        f.rows.applyTickToTopMoversRow(quote("B", "1", "-2.50"));
        QCOMPARE(f.rows.cellTones().value("REG_B").value("netChange"), MoverCellTone::fall);
        f.clock.advance(349);
        QCOMPARE(symbolsOf(f.rows.rows()), (QStringList{"A", "B"}));
        f.clock.advance(1);
        QCOMPARE(symbolsOf(f.rows.rows()), (QStringList{"B", "A"}));
        const auto tones = f.rows.cellTones().value("REG_B");
        QCOMPARE(tones.value("netChange"), MoverCellTone::climb);
        QCOMPARE(tones.value("symbolCode"), MoverCellTone::climb);
        QVERIFY(!f.rows.cellTones().contains("REG_A")); // it fell: no highlight
        f.clock.advance(700);
        QVERIFY(f.rows.cellTones().isEmpty());
    }

    void filterHoldsTheRanking() {
        Fixture f;
        f.rows.applyTopMoversRows({quote("AB", "500"), quote("XB", "100")});
        f.rows.setFilter(QStringLiteral(" b "));
        QCOMPARE(f.rows.filteredRows().size(), 2);
        f.rows.setFilter(QStringLiteral("x"));
        QCOMPARE(symbolsOf(f.rows.filteredRows()), QStringList{"XB"});
        f.rows.applyTickToTopMoversRow(quote("XB", "900"));
        f.clock.advance(400);
        QCOMPARE(symbolsOf(f.rows.rows()), (QStringList{"AB", "XB"}));
        QCOMPARE(f.rows.cellTones().value("REG_XB").value("volume"), MoverCellTone::rise);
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
        QTest::newRow("volume whole, commas read") << "volume"
                                                   << "1,234,567"
                                                   << "1,234,567" << normal;
        QTest::newRow("negative change") << "netChange"
                                         << "-1.25"
                                         << "-1.25" << int(WatchTextTone::Negative);
        QTest::newRow("zero change teal") << "netChange"
                                          << "0"
                                          << "0.00" << int(WatchTextTone::Neutral);
        QTest::newRow("rising percent") << "netChangePercentage"
                                        << "1.25"
                                        << "+1.25%" << int(WatchTextTone::Positive);
        QTest::newRow("not a number unchanged") << "highPrice"
                                                << "n/a"
                                                << "n/a" << int(WatchTextTone::Positive);
        QTest::newRow("bid indigo") << "bidPrice"
                                    << "5"
                                    << "5.00" << int(WatchTextTone::Bid);
        QTest::newRow("ask vol magenta") << "askVolume"
                                         << "5"
                                         << "5" << int(WatchTextTone::Ask);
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
        QVERIFY(column != table.columns.cend());
        SymbolQuote q;
        for (auto member : app::connections::kSymbolQuoteTexts)
            q.*member = QStringLiteral("x");
        // Put the raw text in the one field the column reads.
        SymbolQuote probe = q;
        for (auto member : app::connections::kSymbolQuoteTexts) {
            SymbolQuote t = q;
            t.*member = QStringLiteral("probe");
            if (app::market::topMoversCellValue(t, key) == QLatin1String("probe"))
                probe.*member = raw;
        }
        const QString shown = app::market::topMoversCellText(probe, *column);
        QCOMPARE(shown, text);
        QCOMPARE(int(app::market::topMoversCellTone(*column, shown)), tone);
        QCOMPARE(app::market::topMoversCellValue(probe, QStringLiteral("symbolName")), QString());
    }
};

QTEST_GUILESS_MAIN(TestTopMoversLive)
#include "test_top_movers_live.moc"
