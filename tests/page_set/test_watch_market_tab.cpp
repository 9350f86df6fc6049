// A page-set market tab under windows of ticks: the shown order kept between windows equals the
// order worked out from scratch, and the cards drawn from kept images equal the cards painted.

#include "app/page_set/page_set_watch_lists.h"
#include "app/page_set/ui/watch_motion.h"
#include "app/watch/short_symbol_stream_controller.h"
#include "page_set_watch_fixture.h"

#include <QRandomGenerator>
#include <QScrollBar>
#include <QtTest>

using app::page_set::ui::WatchRowList;

namespace {

QString code(int i) {
    return QStringLiteral("S%1").arg(i, 2, 10, QChar('0'));
}

// Prices on a coarse grid, so that many rows tie and ticks pass rows both ways.
QString priceOf(QRandomGenerator& rng) {
    return QString::number(10 + int(rng.bounded(12)) * 0.5, 'f', 1);
}

} // namespace

class TestWatchMarketTab : public QObject {
    Q_OBJECT
private slots:
    // Windows of one, a few and many ticks, on rows shown and hidden by the filter, with ties
    // and rows that pass from one end of the shown list to the other; rows that come in the
    // middle join the order. After every window the shown rows are those the order and filter
    // worked out from scratch give, in that order, each with its newest price.
    void keptOrderFollowsWindowsOfTicks_data() {
        QTest::addColumn<int>("sort");
        QTest::addColumn<QString>("filter");
        QTest::newRow("price, low to high, filtered") << 2 << "S1";
        QTest::newRow("price, high to low") << 3 << "";
        QTest::newRow("volume, high to low, filtered") << 5 << "S2";
        QTest::newRow("change, low to high") << 6 << "";
    }
    void keptOrderFollowsWindowsOfTicks() {
        QFETCH(int, sort);
        QFETCH(QString, filter);
        namespace lists = app::page_set::watch_lists;
        Fixture f;
        f.startWith({"REG_ABC"});
        f.controller.selectWatchPageTab(5);
        QRandomGenerator rng(7);
        QJsonArray rows;
        for (int i = 0; i < 40; ++i)
            rows.append(QJsonArray{code(i), "REG", "100", "0.5", priceOf(rng)});
        f.controller.onShortRows(rows);
        f.controller.selectSortType(sort);
        f.controller.setWatchPageFilter(filter);
        app::watch::ShortSymbolStreamController holder([&f] { return &f.master; },
                                                       QStringLiteral("http://h"));
        f.controller.followShortStream(holder);
        const auto fromScratch = [&] {
            return codesOf(lists::filterTabRows(
                lists::orderTabRows(f.controller.marketRows(5), sort), filter, {}));
        };
        QCOMPARE(codesOf(f.controller.shownTabRows(5)), fromScratch());
        const int sizes[] = {1, 2, 3, 5, 8, 13, 40, 1, 1, 4};
        int window = 0;
        for (int round = 0; round < 6; ++round) {
            for (const int ticks : sizes) {
                if (window == 30) {
                    // Rows that come later: a new symbol and a second row of a listed one.
                    f.controller.onShortRows(QJsonArray{
                        QJsonArray{"S19", "REG", "100", "0.5", "11.0"},
                        QJsonArray{"S40", "REG", "100", "0.5", "12.0"},
                    });
                }
                const int count = f.controller.marketRows(5).size() > 41 ? 41 : 40;
                QHash<QString, QString> latest;
                f.controller.beginShortTicks();
                for (int t = 0; t < ticks; ++t) {
                    const QString c = code(int(rng.bounded(count)));
                    const QString price = priceOf(rng);
                    latest.insert(c, price);
                    holder.handleShortQuoteTick(
                        QJsonArray{c, "REG", QString::number(100 + rng.bounded(8) * 10),
                                   QString::number(int(rng.bounded(9)) - 4), price});
                }
                f.controller.endShortTicks();
                const QVector<Row> shown = f.controller.shownTabRows(5);
                QCOMPARE(codesOf(shown), fromScratch());
                for (const Row& r : shown)
                    if (const auto it = latest.constFind(r.symbolCode); it != latest.cend())
                        QCOMPARE(r.lastTradePrice, *it);
                ++window;
            }
        }
    }

    // The short cards drawn from their kept images are the cards painted anew, pixel for pixel:
    // on first showing, after ticks that change some rows, move others and start flashes, with
    // a row selected and the list scrolled; and most cards of such a window come from images.
    void cardImagesEqualPaintedCards() {
        engine::FakeClock clock;
        WatchRowList list(clock);
        list.resize(420, 480);
        QVector<WatchRowList::Row> rows;
        for (int i = 0; i < 30; ++i) {
            WatchRowList::Row r =
                watch_fixture::row(code(i), QString::number(20 + i), QString::number(1000 * i),
                                   i % 3 == 0 ? "-0.5" : "0.5", i % 3 == 0 ? "-2.1" : "2.5");
            r.symbolName = QStringLiteral("Company %1 Limited").arg(i);
            r.symbolImg = QStringLiteral("http://127.0.0.1:1/assets/logos/%1.png").arg(code(i));
            r.isSharia = i % 4 == 0 ? "Y" : "N";
            r.securityStatus = i % 5 == 0 ? "1,3" : "";
            rows << r;
        }
        list.showRows(rows);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const auto shot = [&list] {
            QCoreApplication::processEvents();
            return list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        // Drawn from the images kept so far, then painted, then from images made again.
        const auto samePixels = [&] {
            const QImage kept = shot();
            list.setCardImages(false);
            const QImage painted = shot();
            list.setCardImages(true);
            return kept == painted && shot() == painted;
        };
        QVERIFY(samePixels());
        const qint64 hitsBefore = list.cardImageHits();
        QVERIFY(list.cardImageCount() > 0);

        // A window: two rows change their figures (they flash), two others swap places.
        rows[1].lastTradePrice = "99";
        rows[1].volume = "5";
        rows[2].netChange = "-3";
        rows[2].netChangePercentage = "-9.5";
        std::swap(rows[3], rows[4]);
        list.showRows(rows);
        QVERIFY(list.flashing(rows.at(1).key()));
        QVERIFY(samePixels());
        QVERIFY(list.cardImageHits() > hitsBefore);

        // A window that changes only texts: a volume, and the price of a row still amber.
        rows[5].volume = "7777";
        rows[1].lastTradePrice = "98.5";
        list.showRows(rows);
        QVERIFY(samePixels());

        // The flash ends: the price box goes back to the change's colour.
        clock.advance(WatchRowList::kFlashMs + 1);
        QVERIFY(!list.flashing(rows.at(1).key()));
        QVERIFY(samePixels());

        list.setCurrentRow(4);
        QVERIFY(samePixels());
        list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum() / 2);
        QVERIFY(samePixels());
        // A hidden list keeps no images.
        list.hide();
        QCOMPARE(list.cardImageCount(), 0);
    }
};

QTEST_MAIN(TestWatchMarketTab)
#include "test_watch_market_tab.moc"
