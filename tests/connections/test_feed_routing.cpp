// Incoming messages: tick and depth parsing, the 40 ms batch, the decoder worker, routing of each
// kind on both screen sets, and the feed subscriptions that screens give back when they close.
#include "app/connections/desktop_feed_router.h"
#include "app/connections/fast_tick_decoder.h"
#include "app/connections/feed_decoder.h"
#include "app/connections/feed_dispatcher.h"
#include "app/connections/page_set_feed_router.h"
#include "app/connections/quote_lookup.h"
#include "app/connections/server_links.h"
#include "app/connections/shared_text_builder.h"
#include "app/connections/socket_connection_manager.h"
#include "app/connections/socket_messages.h"
#include "app/connections/subscription_registry.h"
#include "app/connections/tick_batcher.h"
#include "app/connections/tick_text_sharer.h"
#include "app/watch/quote_tick.h"
#include "engine/api/clock.h"
#include "ws_test_server.h"

#include <QJsonDocument>
#include <QLocale>
#include <QtTest>

using namespace app::connections;
namespace sm = app::connections::socket_messages;

namespace {
// Sends hand-built server messages through the stages a live one takes and checks what comes out
// at each. Text is decoded into a frame, by the fast tick reader or by QJsonDocument; a dispatcher
// passes the frame to a router, which emits signals or queues ticks in a batcher that delivers
// them after 40 ms. The batches and the retry delay run on a fake clock that the tests advance by
// hand, while the decoder's worker thread and the sockets are real and are waited for with the
// event loop. Small helpers build the tick lists, and the tests read their expected values off the
// positions in them.
QJsonObject obj(const char* json) {
    return QJsonDocument::fromJson(json).object();
}

// A full tick list of 24 items for symbol/market with last price and change.
QJsonArray tick(const QString& symbol, const QString& market, const QString& last,
                const QString& change = QStringLiteral("1.00")) {
    QJsonArray a;
    // An item first holds its own position as text, so a field that later reads 4 is known to come
    // from position 4. The four positions set below are the exceptions.
    for (int i = 0; i < 24; ++i)
        a.append(QStringLiteral("%1").arg(i));
    a[0] = symbol;
    a[1] = market;
    // Last price and change sit at 8 and 16. The base of the change percentage is the first minus
    // the second.
    a[8] = last;
    a[16] = change;
    return a;
}

QJsonObject mf(const QJsonArray& t) {
    return QJsonObject{{"t", "mf"}, {"d", t}};
}

// A desktop router over a fake clock, whose market-watch receiver notes "key=last price".
struct RoutedTicks {
    // The order of these members matters: the router is built from references to the dispatcher
    // and the clock, so both must exist before it.
    engine::FakeClock clock;
    FeedDispatcher dispatcher;
    DesktopFeedRouter router{dispatcher, clock};
    QStringList delivered;
    RoutedTicks() {
        // The sink keeps the address of this struct, so an object of this type must stay where it
        // was built.
        router.ticks().addSink(TickBatcher::Receiver::MarketWatch, [this](const SymbolQuote& q) {
            delivered << q.key() + u'=' + q.lastTradePrice;
        });
    }
};

// Answers for OGDC on the REG market and gives empty records for the rest, so a filled field
// proves that the lookup was asked with the right market and symbol, in that order.
class Lookup : public QuoteLookup {
public:
    SymbolMasterInfo symbolInfo(const QString& market, const QString& symbol) const override {
        if (market == u"REG" && symbol == u"OGDC")
            return {"Oil & Gas", "https://x/assets/logos/OGDC.png", "Active", "Y"};
        return {};
    }
    PriceBandInfo priceBand(const QString& market, const QString& symbol) const override {
        if (market == u"REG" && symbol == u"OGDC")
            return {"110.00", "90.00"};
        return {};
    }
};
} // namespace

// Qt Test finds the private slots by name and runs them in the order declared. One ending in _data
// is not a test: it fills the table for its namesake, which then runs once per row.
class TestFeedRouting : public QObject {
    Q_OBJECT
private slots:
    void parsesTicks_data();
    void parsesTicks();
    void changePercentageReadsAsTheGeneralFormatter();
    void averageReadsAsTheGeneralFormatter();
    void tickFieldsAndLookups();
    void parsesDepth();
    void batchDeliversLastTickPerKeyEvery40ms();
    void laterWindowsKeepNoPlaceOfEarlierOnes();
    void ticksReachReceiversByKindNotByAddition_data();
    void ticksReachReceiversByKindNotByAddition();
    void rowsShareDeliveredQuotesUntilWritten();
    void decoderWorkerKeepsOrder();
    void decoderKeepsEveryFrameOverReusedQueues();
    void decoderWaitsForItsOwnerAndStopsWhileWaiting();
    void decoderSharesTextsThatDidNotMove();
    void decoderLetsGoOfAListAfterTheKeysTickAfterNext();
    void sharedTextsCountTheirHolders();
    void tickTextsShareOneBufferAndActAsStrings();
    void textsMadeFromATickShareItsBuffer();
    void fastReaderMatchesJson_data();
    void fastReaderMatchesJson();
    void fastReaderLeavesOtherShapesToJson_data();
    void fastReaderLeavesOtherShapesToJson();
    void desktopRoutesEachKind();
    void desktopNotesShortRowsInTheLog_data();
    void desktopNotesShortRowsInTheLog();
    void desktopMarketPhaseSkipsReplaysAndShortLines_data();
    void desktopMarketPhaseSkipsReplaysAndShortLines();
    void desktopDepthGoesToTheDetailedWindowBySymbol();
    void pageSetRoutesByRoute();
    void pageSetPhaseNoticeOnlyOnAChange();
    void pageSetWatchTicksComeInBatches();
    void screenCloseUnsubscribes();
};

void TestFeedRouting::parsesTicks_data() {
    QTest::addColumn<QJsonArray>("list");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    QJsonArray short20 = tick("ABC", "REG", "10.00");
    // Cutting the list to 20 items leaves positions 0 to 19, so the aggregates, which start at 20,
    // are missing altogether. They must read as 0.00 and not make the tick invalid.
    while (short20.size() > 20)
        short20.removeLast();
    QTest::newRow("20 items: aggregates 0.00") << short20 << "aggregateSellVol"
                                               << "0.00";
    QJsonArray blanks = tick("ABC", "REG", "10.00");
    // Position 5 is the bid price. An empty item there takes the same default as a missing one.
    blanks[5] = QString();
    QTest::newRow("empty item reads 0.00") << blanks << "bidPrice"
                                           << "0.00";
    // The base is 10.00 - 10.00 = 0, which cannot be divided by, so the percentage falls back to
    // 0.00.
    QTest::newRow("last == change") << tick("ABC", "REG", "10.00", "10.00") << "netChangePercentage"
                                    << "0.00";
    // The base is 11.00 - 1.00 = 10.00, and a change of 1.00 on it is 10.00 %.
    QTest::newRow("change percentage")
        << tick("ABC", "REG", "11.00", "1.00") << "netChangePercentage"
        << "10.00";
    // Position 13 can hold an average price or a traded value. Which one it is gets decided by the
    // day's high at 14 and low at 15; the volume at 17 turns a traded value into an average. The
    // last price stays at 50.
    auto avg = [](const QString& v, const QString& high, const QString& low, const QString& vol) {
        QJsonArray a = tick("ABC", "REG", "50");
        a[13] = v;
        a[14] = high;
        a[15] = low;
        a[17] = vol;
        return a;
    };
    // 95 lies between 90 and 100, so it is the average itself and the volume is not used. This
    // path writes at least one decimal, hence 95.0.
    QTest::newRow("avg inside band") << avg("95", "100", "90", "10000") << "avgPrice"
                                     << "95.0";
    // 950000 is far outside 90 to 100, so it is a traded value: divided by the volume of 10000 it
    // gives 95.00, written with two decimals.
    QTest::newRow("avg from traded value") << avg("950000", "100", "90", "10000") << "avgPrice"
                                           << "95.00";
    // With a high and low of 0 the band comes from the last price of 50. The volume of 1 makes the
    // path visible: taken as a traded value, 9.8 would read 9.80 and not 9.8.
    QTest::newRow("avg band from last") << avg("9.8", "0", "0", "1") << "avgPrice"
                                        << "9.8";
    // Just below the lower edge, so the figure counts as a traded value; with a volume of 0 there
    // is nothing to divide by and the result is 0.00.
    QTest::newRow("avg outside band") << avg("9.7", "0", "0", "0") << "avgPrice"
                                      << "0.00";
    // 255 is still inside the band around 50. Were it outside, the volume of 0 would give 0.00
    // here as well.
    QTest::newRow("avg band top") << avg("255", "0", "0", "0") << "avgPrice"
                                  << "255.0";
    // Blanks and a tab stand around the two prices. The last row of this table reuses the list to
    // check the percentage computed from them.
    QJsonArray spaced = tick("ABC", "REG", " 10.00 ", "\t1.00");
    spaced[23] = QStringLiteral(" 23 ");
    QTest::newRow("blanks around numbers and aggregates") << spaced << "aggregateSellVol"
                                                          << "23";
    // A no-break space and an ideographic space. The escape takes exactly four hex digits, so the
    // 23 after the first one is plain text.
    spaced[23] = QStringLiteral("\u00a023\u3000");
    QTest::newRow("wide blanks around an aggregate") << spaced << "aggregateSellVol"
                                                     << "23";
    // An aggregate made only of blanks counts as empty once trimmed, and so takes the default.
    spaced[23] = QStringLiteral(" \u00a0 ");
    QTest::newRow("blank aggregate") << spaced << "aggregateSellVol"
                                     << "0.00";
    // With the blanks ignored the base is 10.00 - 1.00 = 9.00, and 1.00 / 9.00 is 11.11 %.
    QTest::newRow("percentage over blanks") << spaced << "netChangePercentage"
                                            << "11.11";
}

void TestFeedRouting::parsesTicks() {
    QFETCH(QJsonArray, list);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    const auto q = parseQuoteTick(list, nullptr);
    QVERIFY(q);
    // Maps the column's field names to the quote's members. A row that names a field not listed
    // here would compare against an empty text, so a new field needs an entry as well.
    const QHash<QString, QString> fields{{"aggregateSellVol", q->aggregateSellVol},
                                         {"bidPrice", q->bidPrice},
                                         {"netChangePercentage", q->netChangePercentage},
                                         {"avgPrice", q->avgPrice}};
    QCOMPARE(fields.value(field), expected);
    // The decoder's own path, which moves the items into the quote, gives the same quote.
    const QString frame = QStringLiteral("{\"t\":\"mf\",\"d\":%1}")
                              .arg(QString::fromUtf8(QJsonDocument(list).toJson()));
    // The list is written out indented, with line breaks between its items. The fast reader has to
    // pass over them, as the next check demands that it handled the frame itself.
    const auto decoded = FeedDispatcher::decodeFrame(frame, ServerKind::Feed);
    QVERIFY(decoded && decoded->preParsed);
    // Compares whole quotes, so the fields that the row does not name must agree between the two
    // paths too.
    QCOMPARE(decoded->quotes, QVector<SymbolQuote>{*q});
}

// The percentage has two decimals exactly as QString::number gives them, over a sweep of prices
// and changes that holds rounding ties, negatives that round to zero and large moves.
void TestFeedRouting::changePercentageReadsAsTheGeneralFormatter() {
    QStringList items;
    for (int i = 0; i < 24; ++i)
        items << QStringLiteral("1");
    // Ties: 0.125 %, -0.125 %, 0.375 %; and a fall that rounds to "-0.00".
    QList<QPair<QString, QString>> pairs{
        {"8.01", "0.01"}, {"7.99", "-0.01"}, {"8.03", "0.03"}, {"4000.00", "-0.01"}};
    // Over a base of 800 every odd change is a tie at x.xx5 %, most of them exact in binary.
    for (int change = -4001; change <= 4001; change += 2)
        pairs.append({QString::number(800 + change), QString::number(change)});
    // 402 prices from 0.01 upwards meet 572 changes from -20.00 to 20.00. Small prices with large
    // rises give a negative base, such as 0.01 - 20.00 = -19.99.
    for (int cents = 1; cents <= 400001; cents += 997)
        for (int change = -2000; change <= 2000; change += 7)
            pairs.append(
                {QString::number(cents / 100.0, 'f', 2), QString::number(change / 100.0, 'f', 2)});
    int checked = 0;
    for (const auto& [last, move] : std::as_const(pairs)) {
        items[8] = last;
        items[16] = move;
        const auto q = parseQuoteTickItems(items, nullptr);
        QVERIFY(q);
        // The expected value is computed in the same order of operations as a plain reading of the
        // formula: subtract, divide, then multiply by 100. Another order can round differently in
        // the last bit and move a tie to the other side.
        const double base = last.toDouble() - move.toDouble();
        const QString expected = base == 0 ? QStringLiteral("0.00")
                                           : QString::number(move.toDouble() / base * 100, 'f', 2);
        // Failing by hand puts the last price and the change into the message; a plain comparison
        // would show only the two percentages.
        if (q->netChangePercentage != expected)
            QFAIL(qPrintable(last + u' ' + move + u' ' + q->netChangePercentage + u" != " +
                             expected));
        ++checked;
    }
    // The sweep makes about 234000 pairs. This keeps a change to the loop bounds from quietly
    // emptying the test.
    QVERIFY(checked > 200000);
}

// An average inside the day's band shows the shortest form of its value with at least one
// decimal, whatever zeros the feed wrote.
void TestFeedRouting::averageReadsAsTheGeneralFormatter() {
    QStringList items;
    for (int i = 0; i < 24; ++i)
        items << QStringLiteral("1");
    items[8] = QStringLiteral("500");
    // High and low are set so far apart that the texts below all fall inside the band and count as
    // averages.
    items[14] = QStringLiteral("99999999");
    items[15] = QStringLiteral("0.0001");
    // With no volume, a text wrongly taken for a traded value would come out as 0.00 and be
    // noticed.
    items[17] = QStringLiteral("0");
    // Hand-picked spellings: trailing zeros, leading zeros, a bare decimal point, a leading blank
    // and an exponent. For example 95.50 must become 95.5, 007 must become 7.0 and 9.5e1 must
    // become 95.0.
    QStringList texts{"95",     "95.0",        "95.50", "95.500", "0.5",   "0.50",  "0.05",
                      "100.10", "1234567.125", "007",   "95.",    " 95.5", "9.5e1", "99998.999999"};
    // A step gives three texts: two decimals, three decimals and a whole number. Even the
    // smallest, 0.001, stays above the low of 0.0001.
    for (int c = 1; c < 9999900; c += 9973)
        texts << QString::number(c / 100.0, 'f', 2) << QString::number(c / 1000.0, 'f', 3)
              << QString::number(c);
    for (const QString& text : std::as_const(texts)) {
        items[13] = text;
        const auto q = parseQuoteTickItems(items, nullptr);
        QVERIFY(q);
        // The fixed format with the shortest precision gives the fewest digits that read back as
        // the same number, without an exponent. A whole number gets no point from it, so the .0 is
        // added below.
        QString expected = QString::number(QString(text).trimmed().toDouble(), 'f',
                                           QLocale::FloatingPointShortest);
        if (!expected.contains(u'.'))
            expected += QStringLiteral(".0");
        QCOMPARE(q->avgPrice, expected);
    }
    // Outside the band the figure is the traded value per share, with two decimals.
    items[14] = QStringLiteral("100");
    items[15] = QStringLiteral("90");
    for (int volume = 997; volume < 400000; volume += 7919) {
        // The values run from 90 to just under 101 per share in steps of about a third. With a
        // volume of 997 the first is 89730, giving 90.00, and the next is 90063, giving 90.33. The
        // values themselves are far above 100, so none is mistaken for an average.
        for (int value = 90 * volume; value < 101 * volume; value += volume / 3 + 1) {
            items[13] = QString::number(value);
            items[17] = QString::number(volume);
            const auto q = parseQuoteTickItems(items, nullptr);
            QVERIFY(q);
            // One operand must be a double: dividing the two whole numbers would cut the decimals
            // off.
            QCOMPARE(q->avgPrice, QString::number(double(value) / volume, 'f', 2));
        }
    }
}

void TestFeedRouting::tickFieldsAndLookups() {
    Lookup lookup;
    // Market and symbol match the lookup's single entry, so the fields from the master list must
    // be filled as well.
    const auto q = parseQuoteTick(tick("OGDC", "REG", "100.50", "0.50"), &lookup);
    QVERIFY(q);
    QCOMPARE(q->key(), QStringLiteral("REG_OGDC"));
    QCOMPARE(q->lastTradePrice, QStringLiteral("100.50"));
    // From here to the aggregates the expected numbers are the list positions themselves: bid
    // volume at 4, ask price at 6, trade time at 10, open at 19 and the aggregates from 20 to 23.
    QCOMPARE(q->bidVolume, QStringLiteral("4"));
    QCOMPARE(q->askPrice, QStringLiteral("6"));
    QCOMPARE(q->lastTradeTime, QStringLiteral("10"));
    QCOMPARE(q->openPrice, QStringLiteral("19"));
    QCOMPARE(q->aggregateBuyVol, QStringLiteral("20"));
    QCOMPARE(q->aggregateSellVol, QStringLiteral("23"));
    QCOMPARE(q->symbolName, QStringLiteral("Oil & Gas"));
    QCOMPARE(q->upperPrice, QStringLiteral("110.00"));
    QCOMPARE(q->isSharia, QStringLiteral("Y"));
    // No master list: the looked-up fields are empty.
    const auto bare = parseQuoteTick(tick("OGDC", "REG", "1"), nullptr);
    // A tick without a lookup is still a valid quote; the absent master-list texts are simply
    // empty.
    QVERIFY(bare->symbolName.isEmpty() && bare->upperPrice.isEmpty());
    // Too short, or a price that is not a number: dropped.
    QJsonArray bad = tick("X", "REG", "abc");
    // This list has its full length; the last price that is no number is what drops it.
    QVERIFY(!parseQuoteTick(bad, nullptr));
    // Two items name a symbol and a market but hold no price.
    QVERIFY(!parseQuoteTick(QJsonArray{"X", "REG"}, nullptr));
}

void TestFeedRouting::parsesDepth() {
    const QJsonArray list = QJsonDocument::fromJson(
                                R"(["OGDC","REG",[[["10.0","100","F","o1"],["9.0","300","F","o2"]],
                                   [["5","200","11.0"]]]])")
                                .array();
    // The book is a symbol, a market and a pair of sides, bids first. A row of four is price,
    // volume, flag and order number; a row of three is order count, volume and price. The price
    // thus moves from first to last place, and the row length tells which form it is.
    const auto book = parseDepthBook(list);
    QVERIFY(book);
    QCOMPARE(book->symbol, QStringLiteral("OGDC"));
    QCOMPARE(book->buyLevels.size(), 2);
    QCOMPARE(book->buyLevels[0].orderId, QStringLiteral("o1"));
    // A row of four has no order count, so that field stays empty. The flag of a row of three is
    // empty below for the same reason.
    QVERIFY(book->buyLevels[0].orders.isEmpty());
    // The sum of the two bid volumes, 100 + 300.
    QCOMPARE(book->totalBuyVolume, 400.0);
    // The average is weighted by volume: (1000 + 2700) / 400 = 9.25, not the plain mean of 9.5.
    QCOMPARE(book->averageBuyPrice, (10.0 * 100 + 9.0 * 300) / 400);
    QCOMPARE(book->sellLevels[0].orders, QStringLiteral("5"));
    QCOMPARE(book->sellLevels[0].price, QStringLiteral("11.0"));
    QVERIFY(book->sellLevels[0].flag.isEmpty());
    // The market is a number here instead of a text, so the whole list is refused, even though
    // both sides are well formed.
    QVERIFY(!parseDepthBook(QJsonDocument::fromJson(R"(["OGDC",1,[[],[]]])").array()));
    const MarketDepthBook empty;
    // A book that was never filled already has ten levels with a price of 0.0, so code that shows
    // it finds rows to read.
    QCOMPARE(empty.buyLevels.size(), 10);
    QCOMPARE(empty.buyLevels[0].price, QStringLiteral("0.0"));
}

void TestFeedRouting::desktopNotesShortRowsInTheLog_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("line");
    // QJsonObject keeps its members sorted by name, so the logged line has d before t although the
    // message is built the other way round.
    QTest::newRow("mmf2") << "mmf2"
                          << R"(MMF2 Case Logs: {"d":["OGDC"],"t":"mmf2"})";
    QTest::newRow("mf2") << "mf2"
                         << R"(MF2 Case Logs: {"d":["OGDC"],"t":"mf2"})";
}

void TestFeedRouting::desktopNotesShortRowsInTheLog() {
    QFETCH(QString, kind);
    QFETCH(QString, line);
    engine::FakeClock clock;
    FeedDispatcher dispatcher;
    DesktopFeedRouter router(dispatcher, clock);
    QStringList logged;
    router.setLog([&](const QString& text) { logged << text; });
    // A row with one item is too short to be used. The message is noted in the log, prefixed with
    // its kind, instead of being passed on.
    dispatcher.dispatch(QJsonObject{{"t", kind}, {"d", QJsonArray{"OGDC"}}}, ServerKind::Feed);
    QCOMPARE(logged, QStringList{line});
}

void TestFeedRouting::batchDeliversLastTickPerKeyEvery40ms() {
    engine::FakeClock clock;
    FeedDispatcher dispatcher;
    DesktopFeedRouter router(dispatcher, clock);
    QStringList delivered;
    router.ticks().addSink(TickBatcher::Receiver::MarketWatch, [&](const SymbolQuote& q) {
        delivered << q.key() + u'=' + q.lastTradePrice;
    });
    QStringList second; // a later sink sees the same quotes after the first
    router.ticks().addSink(TickBatcher::Receiver::MarketWatch, [&](const SymbolQuote& q) {
        // The later sink writes down what the first one noted last. An entry such as
        // REG_OGDC=11.00|REG_OGDC therefore proves that the first sink had this same quote before
        // the second was called.
        second << (delivered.isEmpty() ? QString() : delivered.last()) + u'|' + q.key();
    });

    // This tick opens the window at 0 ms. The others come at 10 and 20 ms, nothing is out at 39
    // ms, and the batch is delivered at 40 ms; later ticks do not push that moment back.
    dispatcher.dispatch(mf(tick("OGDC", "REG", "10.00")), ServerKind::Feed);
    clock.advance(10);
    dispatcher.dispatch(mf(tick("HBL", "REG", "20.00")), ServerKind::Feed);
    clock.advance(10);
    dispatcher.dispatch(mf(tick("OGDC", "REG", "11.00")), ServerKind::Feed);
    dispatcher.dispatch(mf(tick("BAD", "REG", "x")), ServerKind::Feed); // dropped alone
    clock.advance(19);
    QVERIFY(delivered.isEmpty());
    // Three keys wait: the second OGDC tick replaced the first, and BAD counts too. Its price is
    // refused only later, so it is missing from the delivery below.
    QCOMPARE(router.ticks().pendingCount(), 3);
    clock.advance(1); // 40 ms after the first tick
    // OGDC keeps the place of its first tick but shows its latest price.
    QCOMPARE(delivered, (QStringList{"REG_OGDC=11.00", "REG_HBL=20.00"}));
    QCOMPARE(second, (QStringList{"REG_OGDC=11.00|REG_OGDC", "REG_HBL=20.00|REG_HBL"}));
    QVERIFY(!router.ticks().isArmed());

    // The next tick arms a fresh 40 ms window.
    delivered.clear();
    // The idle time shows that windows do not follow a fixed 40 ms grid: the next one is measured
    // from the tick that opens it.
    clock.advance(100);
    dispatcher.dispatch(mf(tick("HBL", "REG", "21.00")), ServerKind::Feed);
    clock.advance(39);
    QVERIFY(delivered.isEmpty());
    clock.advance(1);
    QCOMPARE(delivered, QStringList{"REG_HBL=21.00"});
    // A tick read by the fast reader joins the same batch and gets its master-list fields there.
    Lookup lookup;
    router.ticks().setLookup(&lookup);
    delivered.clear();
    const QString frame =
        QStringLiteral("{\"t\":\"mf\",\"d\":%1}")
            .arg(QString::fromUtf8(
                QJsonDocument(tick("OGDC", "REG", "12.00")).toJson(QJsonDocument::Compact)));
    SymbolQuote seen;
    const int id = router.ticks().addSink(TickBatcher::Receiver::MarketWatch,
                                          [&](const SymbolQuote& q) { seen = q; });
    // Going in as text, the frame is read by the fast reader, which has no lookup. The master-list
    // name checked below must therefore be added by the batcher on the way out.
    QVERIFY(dispatcher.dispatchText(frame, ServerKind::Feed));
    clock.advance(40);
    QCOMPARE(delivered, QStringList{"REG_OGDC=12.00"});
    QCOMPARE(seen.symbolName, QStringLiteral("Oil & Gas"));
    router.ticks().removeSink(id);
    // The lookup is declared after the router and so is destroyed before it; clearing the pointer
    // keeps the router from holding a dead one.
    router.ticks().setLookup(nullptr);
    // A tick list of one item is not queued.
    dispatcher.dispatch(obj(R"({"t":"mf","d":["X"]})"), ServerKind::Feed);
    // Unlike BAD above, which waited in the batch, a list this short never gets in.
    QCOMPARE(router.ticks().pendingCount(), 0);

    // Receivers that keep quotes share one copy; they and the plain ones see the same quote in
    // the order they were added, and a kept quote does not change with later ticks.
    delivered.clear();
    second.clear();
    // These are shared pointers. Keeping one keeps the quote alive after the sink returns, without
    // copying its texts.
    TickBatcher::SharedQuote kept, keptToo;
    QStringList order;
    const int a = router.ticks().addSharedSink(TickBatcher::Receiver::MarketWatch,
                                               [&](const TickBatcher::SharedQuote& q) {
                                                   order << "shared:" + q->lastTradePrice;
                                                   kept = q;
                                               });
    const int b = router.ticks().addSharedSink(TickBatcher::Receiver::MarketWatch,
                                               [&](const TickBatcher::SharedQuote& q) {
                                                   order << "shared2";
                                                   keptToo = q;
                                               });
    dispatcher.dispatch(mf(tick("OGDC", "REG", "13.00")), ServerKind::Feed);
    clock.advance(40);
    QCOMPARE(delivered, QStringList{"REG_OGDC=13.00"});
    QCOMPARE(order, (QStringList{"shared:13.00", "shared2"}));
    // Compares addresses: both receivers hold the very same object, so one copy is made for both.
    QVERIFY(kept && kept.get() == keptToo.get());
    dispatcher.dispatch(mf(tick("OGDC", "REG", "14.00")), ServerKind::Feed);
    // A second holder of the old quote. The next delivery has to use a new object, or this one
    // would change from 13.00 to 14.00 behind its holder's back.
    const TickBatcher::SharedQuote before = kept;
    clock.advance(40);
    QCOMPARE(before->lastTradePrice, QStringLiteral("13.00"));
    QCOMPARE(kept->lastTradePrice, QStringLiteral("14.00"));
    router.ticks().removeSink(a);
    router.ticks().removeSink(b);
    dispatcher.dispatch(mf(tick("OGDC", "REG", "15.00")), ServerKind::Feed);
    clock.advance(40);
    // The removed sink was the only writer of this variable, so the price of the last call before
    // the removal remains.
    QCOMPARE(kept->lastTradePrice, QStringLiteral("14.00")); // removed: no longer called
    QCOMPARE(delivered.last(), QStringLiteral("REG_OGDC=15.00"));
}

void TestFeedRouting::laterWindowsKeepNoPlaceOfEarlierOnes() {
    engine::FakeClock clock;
    FeedDispatcher dispatcher;
    DesktopFeedRouter router(dispatcher, clock);
    QStringList delivered;
    router.ticks().addSink(TickBatcher::Receiver::MarketWatch, [&](const SymbolQuote& q) {
        delivered << q.key() + u'=' + q.lastTradePrice;
    });
    // The first window fixes an order of A, B, C. The next one brings C, D, A, which would come
    // out differently if any place were remembered.
    for (const char* s : {"A", "B", "C"})
        dispatcher.dispatch(mf(tick(s, "REG", "1.00")), ServerKind::Feed);
    clock.advance(40);
    // Each window orders by its own first ticks: a key seen before takes no earlier place, and
    // a key missing from this window is not delivered again.
    delivered.clear();
    dispatcher.dispatch(mf(tick("C", "REG", "2.00")), ServerKind::Feed);
    dispatcher.dispatch(mf(tick("D", "REG", "2.00")), ServerKind::Feed);
    dispatcher.dispatch(mf(tick("A", "REG", "2.00")), ServerKind::Feed);
    dispatcher.dispatch(mf(tick("C", "REG", "3.00")), ServerKind::Feed);
    // Four ticks but three keys, since C came twice.
    QCOMPARE(router.ticks().pendingCount(), 3);
    clock.advance(40);
    // C leads because its first tick opened this window, and it carries its second price. B had no
    // tick here and is not repeated.
    QCOMPARE(delivered, (QStringList{"REG_C=3.00", "REG_D=2.00", "REG_A=2.00"}));
    // A cleared batcher starts afresh.
    delivered.clear();
    dispatcher.dispatch(mf(tick("B", "REG", "4.00")), ServerKind::Feed);
    // Drops the waiting B tick together with its window, so only the tick that comes after it is
    // delivered.
    router.ticks().clear();
    dispatcher.dispatch(mf(tick("A", "REG", "5.00")), ServerKind::Feed);
    clock.advance(40);
    QCOMPARE(delivered, QStringList{"REG_A=5.00"});
}

void TestFeedRouting::ticksReachReceiversByKindNotByAddition_data() {
    // A letter stands for a receiver: T for the top movers, W for the market watch, O for the
    // order windows and P for the account positions.
    QTest::addColumn<QString>("added"); // receivers in the order their panels were made
    QTest::addColumn<bool>("reopenWatch");
    QTest::newRow("as delivered") << "TWOP" << false;
    QTest::newRow("reversed") << "POWT" << false;
    QTest::newRow("positions and orders first") << "PTOW" << false;
    QTest::newRow("movers last") << "WOPT" << false;
    QTest::newRow("watch reopened after the rest") << "TWOP" << true;
}

void TestFeedRouting::ticksReachReceiversByKindNotByAddition() {
    QFETCH(QString, added);
    QFETCH(bool, reopenWatch);
    using R = TickBatcher::Receiver;
    engine::FakeClock clock;
    FeedDispatcher dispatcher;
    DesktopFeedRouter router(dispatcher, clock);
    TickBatcher& ticks = router.ticks();
    QStringList seen;
    // The id must outlive the loop, as the reopening below removes the watch by it.
    int watchSink = 0;
    // The market watch keeps its quotes (shared); the others read them plainly, as in the panels.
    auto addWatch = [&] {
        watchSink = ticks.addSharedSink(R::MarketWatch, [&](const TickBatcher::SharedQuote& q) {
            seen << "watch:" + q->lastTradePrice;
        });
    };
    for (const QChar c : added) {
        if (c == u'T')
            ticks.addSink(R::TopMovers,
                          [&](const SymbolQuote& q) { seen << "top:" + q.lastTradePrice; });
        else if (c == u'W')
            addWatch();
        else if (c == u'O') // two order windows: among themselves in the order they opened
            for (const char* tag : {"order", "ssell"})
                ticks.addSink(R::OrderWindows, [&seen, tag](const SymbolQuote& q) {
                    // The tag is captured by value, because the loop variable is gone by the time
                    // a tick arrives; the list of notes is captured by reference so that the test
                    // can read it.
                    seen << QLatin1String(tag) + u':' + q.lastTradePrice;
                });
        else if (c == u'P')
            ticks.addSink(R::AccountPositions,
                          [&](const SymbolQuote& q) { seen << "position:" + q.lastTradePrice; });
    }
    if (reopenWatch) {
        // Removing and adding the watch makes it the newest sink. It must still come second, so a
        // receiver's place follows from its kind and not from its age.
        ticks.removeSink(watchSink);
        addWatch();
    }
    dispatcher.dispatch(mf(tick("OGDC", "REG", "10.00")), ServerKind::Feed);
    dispatcher.dispatch(mf(tick("HBL", "REG", "20.00")), ServerKind::Feed);
    clock.advance(TickBatcher::kIntervalMs);
    // Each quote passes every receiver before the next quote starts.
    QStringList expected;
    // The outer loop runs over quotes and the inner one over receivers. Swapping the two would
    // describe a batch handed over receiver by receiver, which is not the order kept here.
    for (const char* price : {"10.00", "20.00"})
        for (const char* who : {"top", "watch", "order", "ssell", "position"})
            expected << QLatin1String(who) + u':' + QLatin1String(price);
    // The same list is expected for all rows of the table, whatever order the sinks were added in.
    QCOMPARE(seen, expected);
}

void TestFeedRouting::rowsShareDeliveredQuotesUntilWritten() {
    using app::watch::QuoteField;
    using app::watch::QuoteTick;
    engine::FakeClock clock;
    FeedDispatcher dispatcher;
    DesktopFeedRouter router(dispatcher, clock);
    QList<TickBatcher::SharedQuote> got;
    router.ticks().addSharedSink(TickBatcher::Receiver::MarketWatch,
                                 [&](const TickBatcher::SharedQuote& q) { got << q; });
    dispatcher.dispatch(mf(tick("OGDC", "REG", "10.00")), ServerKind::Feed);
    clock.advance(40);
    QCOMPARE(got.size(), 1);
    // Takes the pointer out of the list, which then holds nothing. The number of holders matters
    // below, as it decides whether a write copies the quote.
    const TickBatcher::SharedQuote delivered = got.takeFirst();

    // A row made of the delivered quote shares it, and so does a copy of the row.
    QuoteTick row(delivered);
    QuoteTick copy = row;
    // Compares pointers, not texts: making a row must not copy the quote.
    QCOMPARE(row.shared(), delivered);
    QCOMPARE(copy.shared(), delivered);
    QCOMPARE(row.get(QuoteField::lastTradePrice), QStringLiteral("10.00"));
    QCOMPARE(row.key(), QStringLiteral("REG_OGDC"));

    // Writing one holder never shows through the others.
    copy.set(QuoteField::lastTradePrice, QStringLiteral("11.00"));
    // Three holders shared the quote, so the write first gave this row an object of its own.
    QVERIFY(copy.shared() != delivered);
    QCOMPARE(copy.get(QuoteField::lastTradePrice), QStringLiteral("11.00"));
    QCOMPARE(row.get(QuoteField::lastTradePrice), QStringLiteral("10.00"));
    QCOMPARE(delivered->lastTradePrice, QStringLiteral("10.00"));
    QVERIFY(!(copy == row));

    // The last holder writes in place.
    const SymbolQuoteTick* before = copy.shared().get();
    copy.set(QuoteField::volume, QStringLiteral("500"));
    // The same address after the write: the row was the sole holder, so no new object was needed.
    QCOMPARE(copy.shared().get(), before);
    QCOMPARE(copy.get(QuoteField::volume), QStringLiteral("500"));
    QCOMPARE(copy.get(QuoteField::lastTradePrice), QStringLiteral("11.00"));

    // Equal texts are equal ticks, however they are held; a default tick has only empty texts.
    QVERIFY(QuoteTick(std::make_shared<SymbolQuoteTick>(*delivered)) == row);
    // A default tick and one that holds an explicitly empty quote must compare equal, although
    // they are held differently.
    QVERIFY(QuoteTick() == QuoteTick(std::make_shared<SymbolQuoteTick>()));
    QVERIFY(QuoteTick().get(QuoteField::symbolCode).isEmpty());
}

void TestFeedRouting::decoderWorkerKeepsOrder() {
    FeedDecoder decoder;
    QVERIFY(decoder.isWorkerRunning());
    QList<int> order;
    QList<ServerKind> servers;
    QThread* decodedOn = nullptr;
    // The test object is the receiver, so its thread is where the results belong. The thread that
    // runs this lambda is noted and compared below.
    connect(&decoder, &FeedDecoder::decoded, this, [&](const QVector<DecodedFrame>& frames) {
        decodedOn = QThread::currentThread();
        for (const DecodedFrame& f : frames) {
            order << f.object.value("n").toInt();
            servers << f.server;
        }
    });
    // Frames 0 to 499 carry a tick kind but no list, so they are read as JSON and keep their
    // number. Five texts that are not JSON are mixed in; they must vanish without leaving a gap or
    // a result.
    for (int i = 0; i < 500; ++i) {
        decoder.submit(QStringLiteral("{\"t\":\"mf\",\"n\":%1}").arg(i), ServerKind::Feed);
        if (i % 100 == 0)
            decoder.submit(QStringLiteral("not json"), ServerKind::Feed);
    }
    decoder.submit(QStringLiteral("{\"t\":\"pm\",\"n\":500}"), ServerKind::Message);
    // Waiting runs the event loop, through which the worker's results reach this thread. The count
    // is 500 feed frames and one from the message server.
    QTRY_COMPARE(order.size(), 501);
    QList<int> expected;
    for (int i = 0; i <= 500; ++i)
        expected << i;
    QCOMPARE(order, expected);
    QCOMPARE(servers.last(), ServerKind::Message);
    // The decoding happens on the worker, but the results must be handed over on the owner's
    // thread, so receivers need no locks.
    QCOMPARE(decodedOn, QThread::currentThread());

    // Stopped worker: frames are decoded in place, at once.
    decoder.stop();
    decoder.submit(QStringLiteral("{\"t\":\"mf\",\"n\":501}"), ServerKind::Feed);
    // No event loop runs between the submit and this check, so the frame was decoded and reported
    // before the call returned.
    QCOMPARE(order.last(), 501);
}

// Each side of the worker reuses its drained queue for the next batch: round after round, with
// bursts longer than one hand-over slice, every frame arrives once and in order, tick frames and
// other frames alike.
void TestFeedRouting::decoderKeepsEveryFrameOverReusedQueues() {
    FeedDecoder decoder;
    QStringList got;
    connect(&decoder, &FeedDecoder::decoded, this, [&](const QVector<DecodedFrame>& frames) {
        // A frame from the fast reader has quotes and no object; others have an object and no
        // quotes. Asking for the first quote with a default avoids a crash on an empty list and
        // shows up as a mismatch instead.
        for (const DecodedFrame& f : frames)
            got << (f.preParsed ? f.quotes.value(0).symbolCode
                                : QString::number(f.object.value("n").toInt()));
    });
    int next = 0;
    // Small bursts follow large ones, so a queue that has grown is used again for a few frames.
    // Anything left over from the larger batch would then appear as extra or wrong results.
    for (const int burst : {1, 300, 2, 700, 1, 257}) {
        QStringList sent;
        for (int i = 0; i < burst; ++i, ++next) {
            // A third of the frames take the JSON path and the rest the fast one, mixed within a
            // burst. The counter runs on across bursts, so a frame left over from an earlier one
            // could not pass for a new one.
            if (next % 3 == 0) {
                sent << QString::number(next);
                decoder.submit(QStringLiteral("{\"t\":\"mr\",\"n\":%1}").arg(next),
                               ServerKind::Message);
            } else {
                const QString symbol = QStringLiteral("S%1").arg(next);
                sent << symbol;
                decoder.submit(QStringLiteral("{\"t\":\"mf\",\"d\":%1}")
                                   .arg(QString::fromUtf8(QJsonDocument(tick(symbol, "REG", "1.00"))
                                                              .toJson(QJsonDocument::Compact))),
                               ServerKind::Feed);
            }
        }
        // Waiting for the whole burst lets both queues run empty before the next one, which is
        // what makes them be reused.
        QTRY_COMPARE(got.size(), sent.size());
        QCOMPARE(got, sent);
        got.clear();
    }
}

// A worker that runs ahead of its owner waits for it to take the results: nothing is lost or
// reordered meanwhile, and stopping it while it waits ends it.
void TestFeedRouting::decoderWaitsForItsOwnerAndStopsWhileWaiting() {
    FeedDecoder decoder;
    QList<int> got;
    connect(&decoder, &FeedDecoder::decoded, this, [&](const QVector<DecodedFrame>& frames) {
        for (const DecodedFrame& f : frames)
            got << f.object.value("n").toInt();
    });
    // Numbers the frames from a given start, so that lost or swapped ones can be told by value.
    const auto submit = [&](int from, int count) {
        for (int i = from; i < from + count; ++i)
            decoder.submit(QStringLiteral("{\"t\":\"mr\",\"n\":%1}").arg(i), ServerKind::Message);
    };
    QList<int> expected;
    for (int i = 0; i < 3000; ++i)
        expected << i;
    // This thread takes nothing while it sleeps: the worker fills what the owner may have
    // waiting and waits.
    submit(0, 3000);
    // Sleeping does not run the event loop, so the owner takes no results in this time.
    QThread::msleep(100);
    QTRY_COMPARE(got.size(), 3000);
    QCOMPARE(got, expected);

    got.clear();
    submit(3000, 3000);
    QThread::msleep(100);
    // The worker may be waiting for room that this thread is not making. Stopping has to wake it,
    // or the call would wait for a thread that never ends.
    decoder.stop();
    QVERIFY(!decoder.isWorkerRunning());
    // Delivers whatever was already on its way. How many frames that is depends on timing, so the
    // loop below checks only that they are an unbroken run starting at 3000.
    QCoreApplication::processEvents();
    // What was handed over before the stop (as much as the worker got to) arrives in order;
    // later frames are decoded in place.
    for (int i = 0; i < got.size(); ++i)
        QCOMPARE(got.at(i), 3000 + i);
    got.clear();
    submit(9000, 1);
    // The old results were cleared first, so this also shows that no late frame from before the
    // stop comes in with the new one.
    QCOMPARE(got, QList<int>{9000});
}

void TestFeedRouting::tickTextsShareOneBufferAndActAsStrings() {
    // What the fast reader gives for one tick list: the items, escapes undone, in one buffer.
    const auto frame =
        decodeTickFrame(uR"({"t":"mf","d":["OGDC","REG","","1\"5.25","a\u0041","12,000.50"]})");
    // A short list is fine for the reader: it splits the frame into texts, and whether they make a
    // valid quote is decided elsewhere.
    QVERIFY(frame.has_value());
    QCOMPARE(frame->ticks.size(), 1);
    QStringList items = frame->ticks.first();
    QCOMPARE(items, (QStringList{"OGDC", "REG", "", "1\"5.25", "aA", "12,000.50"}));
    for (const QString& item : items) {
        // Holds for the empty text as well, which also points into the common buffer.
        QVERIFY(item.isSharedWith(items.first()));
        // The texts lie one behind the other, so each needs its own terminator in the buffer.
        // Without it, code that reads up to the zero would run on into the next item.
        QCOMPARE(item.utf16()[item.size()], u'\0'); // as every QString's data
    }
    // Empty and null are different for a QString. An item that was present but empty must not look
    // like one that was absent.
    QVERIFY(!items.at(2).isNull());

    // A text still shared copies itself out before it changes; its siblings stay as they were.
    QString price = items.at(3);
    // The text after this one starts right behind it in the buffer, so growing in place would
    // overwrite it. The appended and the prepended character have to land in a copy.
    price.append(u'0');
    price.prepend(u'+');
    QCOMPARE(price, QStringLiteral("+1\"5.250"));
    QVERIFY(!price.isSharedWith(items.first()));
    QCOMPARE(items.at(3), QStringLiteral("1\"5.25"));
    QCOMPARE(items.at(4), QStringLiteral("aA"));

    // A text left alone with the buffer may grow over its dead siblings' room.
    QString symbol = items.at(0);
    QString last = items.at(5);
    items.clear();
    // The text grows well past the length of the items that followed it. The price taken above
    // lives in the same buffer and must read unchanged.
    symbol.append(QStringLiteral("-long enough to pass the next texts"));
    QCOMPARE(symbol, QStringLiteral("OGDC-long enough to pass the next texts"));
    QCOMPARE(last, QStringLiteral("12,000.50"));
    // Shortening and then growing again gives 12,000. and then 12,000.75, as with an ordinary
    // string.
    last.chop(2);
    last += QStringLiteral("75");
    QCOMPARE(last, QStringLiteral("12,000.75"));

    // The builder by itself: texts closed in order, the rest dropped, empty afterwards.
    SharedTextBuilder b;
    // Appended pieces collect until the text is closed. Closing twice in a row makes an empty
    // text, and a piece that is never closed is left out of the result.
    b.append(u"ab");
    b.endText();
    b.endText();
    b.append(QChar(u'c'));
    b.endText();
    b.append(u"dropped");
    const QStringList built = b.take();
    QCOMPARE(built, (QStringList{"ab", "", "c"}));
    // Taking the texts resets the builder, so it can be filled again; a second take gives nothing.
    QCOMPARE(b.count(), 0);
    QVERIFY(b.take().isEmpty());
}

// A tick's change percentage is written after its items in their one buffer; texts that do not
// fit there get their own, and no text of the list or made from it disturbs another.
void TestFeedRouting::textsMadeFromATickShareItsBuffer() {
    const QString frame =
        QStringLiteral("{\"t\":\"mmf\",\"d\":[%1,%2],\"id\":\"wl\"}")
            .arg(QString::fromUtf8(QJsonDocument(tick("OGDC", "REG", "110.00", "10.00"))
                                       .toJson(QJsonDocument::Compact)),
                 QString::fromUtf8(QJsonDocument(tick("HBL", "REG", "-99998.99", "-99999.99"))
                                       .toJson(QJsonDocument::Compact)));
    const auto d = FeedDispatcher::decodeFrame(frame, ServerKind::Feed);
    QVERIFY(d && d->preParsed);
    // Two lists in one frame make two quotes, with a buffer for each list.
    QCOMPARE(d->quotes.size(), 2);
    const SymbolQuote& a = d->quotes.at(0);
    const SymbolQuote& b = d->quotes.at(1);
    // The base is 110.00 - 10.00 = 100.00, so a change of 10.00 is 10.00 %.
    QCOMPARE(a.netChangePercentage, QStringLiteral("10.00"));
    // The longest percentage that is not left to the general formatter: the room exactly.
    const double change = -99999.99;
    // The base is -99998.99 + 99999.99 = 1.00, which blows the percentage up to -9999999.00: a
    // sign, seven digits, the point and two decimals make the 11 characters checked next.
    QCOMPARE(b.netChangePercentage, QString::number(change / (-99998.99 - change) * 100, 'f', 2));
    QCOMPARE(b.netChangePercentage.size(), 11);
    for (const SymbolQuote* q : {&a, &b}) {
        // The percentage is not an item of the list, yet it sits in the buffer of the items, which
        // saves an allocation per tick.
        QVERIFY(q->netChangePercentage.isSharedWith(q->lastTradePrice));
        QCOMPARE(q->netChangePercentage.utf16()[q->netChangePercentage.size()], u'\0');
    }
    // The two quotes come from one frame but from different lists, so letting go of one does not
    // keep the other's texts alive.
    QVERIFY(!a.netChangePercentage.isSharedWith(b.netChangePercentage));
    QCOMPARE(b.lastTradePrice, QStringLiteral("-99998.99"));
    // The percentage is written directly behind this text; one written too early would damage it.
    QCOMPARE(b.aggregateSellVol, QStringLiteral("23")); // the last item, just before the room

    SharedTextBuilder builder;
    for (const char* item : {"12.5", "x"}) {
        builder.append(QString::fromLatin1(item));
        builder.endText();
    }
    QStringList items;
    SharedTextTail tail;
    // The last argument is the room left free after the items, counted in characters. The tail
    // object then hands that room out to texts made later.
    builder.take(items, tail, 6);
    QString made = tail.make(u"-1.25"); // five and its '\0': the room exactly
    // The first text used up the room, so even a single character no longer fits and gets a buffer
    // of its own.
    const QString apart = tail.make(u"7");
    QCOMPARE(made, QStringLiteral("-1.25"));
    QVERIFY(made.isSharedWith(items.first()));
    QCOMPARE(apart, QStringLiteral("7"));
    QVERIFY(!apart.isSharedWith(items.first()));
    QCOMPARE(items, (QStringList{"12.5", "x"}));
    // The last item, still shared, copies itself out to grow; left alone, the made text grows.
    QString last = items.last();
    // The made text lies right behind this one, so growing in place would run into it; the check
    // below shows that it did not.
    last.append(QStringLiteral("yz"));
    QCOMPARE(made, QStringLiteral("-1.25"));
    items.clear();
    QCOMPARE(last, QStringLiteral("xyz"));
    made.append(QStringLiteral("0"));
    // Growing past the end of the reserved room has to work like any other append, whatever buffer
    // the text ends up in.
    QCOMPARE(made, QStringLiteral("-1.250"));
}

void TestFeedRouting::decoderSharesTextsThatDidNotMove() {
    FeedDecoder decoder;
    QVector<DecodedFrame> got;
    connect(&decoder, &FeedDecoder::decoded, this,
            [&](const QVector<DecodedFrame>& frames) { got << frames; });
    auto text = [](const QJsonArray& t) {
        return QStringLiteral("{\"t\":\"mf\",\"d\":%1}")
            .arg(QString::fromUtf8(QJsonDocument(t).toJson(QJsonDocument::Compact)));
    };
    QJsonArray second = tick("OGDC", "REG", "101.00");
    // Only the last price and the bid differ from the first OGDC tick. The percentage follows from
    // the last price: 1.00 on a base of 99.00 is 1.01 %, on 100.00 it is 1.00 %.
    second[5] = QStringLiteral("99.50"); // bid moves too
    const QStringList frames{text(tick("OGDC", "REG", "100.00")), text(tick("PSO", "REG", "7")),
                             text(second)};
    for (const QString& f : frames)
        decoder.submit(f, ServerKind::Feed);
    QTRY_COMPARE(got.size(), 3);
    for (int i = 0; i < 3; ++i) { // the values are those of a decoder without memory
        QVERIFY(got[i].preParsed);
        // Decoding without the worker has no earlier ticks to draw on, so it serves as the
        // reference: sharing may change where a text is stored, never what it says.
        QCOMPARE(got[i].quotes, FeedDispatcher::decodeFrame(frames[i], ServerKind::Feed)->quotes);
    }
    const SymbolQuote& a = got[0].quotes.at(0);
    const SymbolQuote& other = got[1].quotes.at(0);
    const SymbolQuote& b = got[2].quotes.at(0);
    // Equal data addresses mean one stored text and not just equal characters. The frame for
    // another symbol in between must not make the decoder forget this one.
    QCOMPARE(b.symbolCode.constData(), a.symbolCode.constData());
    QCOMPARE(b.openPrice.constData(), a.openPrice.constData());
    QCOMPARE(b.volume.constData(), a.volume.constData());
    QVERIFY(b.lastTradePrice.constData() != a.lastTradePrice.constData());
    QVERIFY(b.bidPrice.constData() != a.bidPrice.constData());
    // This text did not come from the frame itself but was computed, and it is compared with its
    // predecessor all the same.
    QVERIFY(b.netChangePercentage.constData() != a.netChangePercentage.constData());
    QVERIFY(other.volume.constData() != a.volume.constData()); // equal texts of another key
    // The texts are equal, so the check above really shows that memory is kept per key.
    QCOMPARE(other.volume, a.volume);

    // A text that moved is what later ticks share; null and empty stay apart.
    TickTextSharer sharer;
    SymbolQuote q1 = b, q2 = b, q3 = b;
    // The three quotes start as copies of one tick. The first has an empty name, the second a null
    // one and the third an empty one again, so the two kinds have to replace each other.
    q1.symbolName = QStringLiteral("");
    sharer.share(q1);
    q2.symbolName = QString();
    q2.bidPrice = QStringLiteral("98.00");
    sharer.share(q2);
    // Null and empty compare as equal in QString. A sharer that went by equality alone would have
    // put the earlier empty text here.
    QVERIFY(q2.symbolName.isNull());
    q3.bidPrice = QStringLiteral("98.00");
    q3.symbolName = QStringLiteral("");
    sharer.share(q3);
    // The two bid prices were made separately, so one address means that the third tick got the
    // text of the second, not the older one of the first.
    QCOMPARE(q3.bidPrice.constData(), q2.bidPrice.constData());
    QVERIFY(!q3.symbolName.isNull());
    // The three ticks have the same market and symbol, so a single entry is remembered and
    // replaced.
    QCOMPARE(sharer.keyCount(), 1);
}

// The worker holds each frame's list until the key's tick after next, so that it is freed where
// it was made; the lists it holds are read, never changed, by whoever else holds them.
void TestFeedRouting::decoderLetsGoOfAListAfterTheKeysTickAfterNext() {
    RoutedTicks routed;
    FeedDispatcher& dispatcher = routed.dispatcher;
    FeedDecoder decoder;
    QVector<DecodedFrame> got;
    connect(&decoder, &FeedDecoder::decoded, this, [&](const QVector<DecodedFrame>& frames) {
        // The frames are dispatched before they are stored, so the batcher takes part as a holder
        // next to the worker and the list of this test.
        for (const DecodedFrame& f : frames)
            dispatcher.dispatch(f);
        got << frames;
    });
    auto text = [](const char* symbol, const char* last) {
        return QStringLiteral("{\"t\":\"mf\",\"d\":%1}")
            .arg(QString::fromUtf8(QJsonDocument(tick(symbol, "REG", last)).toJson()));
    };
    for (const char* last : {"1.00", "2.00", "3.00"})
        decoder.submit(text("OGDC", last), ServerKind::Feed);
    decoder.submit(text("PSO", "9.00"), ServerKind::Feed); // another key lets go of nothing
    QTRY_COMPARE(got.size(), 4);
    // The batcher has let go of the first two (replaced by the third); the worker still holds
    // the last two of the key, and the other key's one.
    QVERIFY(got[0].quotes.isDetached());
    // The worker still keeps this one as the last but one of its key. It would need a fourth OGDC
    // tick to let go of it.
    QVERIFY(!got[1].quotes.isDetached());
    QVERIFY(!got[2].quotes.isDetached());
    QVERIFY(!got[3].quotes.isDetached());
    routed.clock.advance(40); // delivered from lists the worker still holds: copied, not moved out
    QCOMPARE(routed.delivered, (QStringList{"REG_OGDC=3.00", "REG_PSO=9.00"}));
    // The batcher may move texts out of a list only when nobody else holds it. Had it done so
    // here, this price would be empty after the delivery.
    QCOMPARE(got[2].quotes.at(0).lastTradePrice, QStringLiteral("3.00"));
    QCOMPARE(got[3].quotes.at(0).lastTradePrice, QStringLiteral("9.00"));
    // The list held through later ticks still reads as on a fresh decode, so sharing never wrote
    // into it.
    QCOMPARE(got[1].quotes,
             FeedDispatcher::decodeFrame(text("OGDC", "2.00"), ServerKind::Feed)->quotes);
}

// The sharer moves each buffer's count once per tick: every buffer's count is still the number
// of texts that hold it, tick after tick, and a buffer nobody holds any more is gone.
void TestFeedRouting::sharedTextsCountTheirHolders() {
    auto decoded = [](const QJsonArray& t) {
        const QString frame = QStringLiteral("{\"t\":\"mf\",\"d\":%1}")
                                  .arg(QString::fromUtf8(QJsonDocument(t).toJson()));
        // The decoded frame is a temporary that ends with this statement. The quote is moved out
        // into the return value first, so the frame leaves no further holder of its texts.
        return std::move(FeedDispatcher::decodeFrame(frame, ServerKind::Feed)->quotes.first());
    };
    QList<QJsonArray> ticks{tick("OGDC", "REG", "100.00"), tick("OGDC", "REG", "100.00"),
                            tick("OGDC", "REG", "101.00", "2.00"), tick("OGDC", "REG", "101.00")};
    // The bid price goes from 5 to 99.50 and back to 5 with the third tick, so a text moves away
    // and returns.
    ticks[1][5] = QStringLiteral("99.50");
    // An empty item makes the fourth tick use the default text 0.00, which does not come from the
    // list's buffer.
    ticks[3][20] = QString();
    TickTextSharer sharer;
    QList<SymbolQuote> held; // what the receivers still hold, oldest first
    for (const QJsonArray& t : std::as_const(ticks)) {
        held << decoded(t);
        sharer.share(held.last());
        // At most two ticks stay alive, so texts of older ones have to disappear from the counts
        // too.
        if (held.size() > 2)
            held.removeFirst(); // a receiver lets the oldest go
        // The sharer holds texts equal to the last tick's, in the last tick's buffers.
        QHash<const void*, int> holders;
        for (qsizetype i = 0; i < held.size(); ++i)
            for (QString SymbolQuote::*field : kSymbolQuoteTexts)
                if (auto* header = (held[i].*field).data_ptr().d_ptr())
                    holders[header] += i == held.size() - 1 ? 2 : 1;
        // A count that is too high would leak the buffer, and one that is too low would free it
        // while a text still points into it.
        for (auto it = holders.cbegin(); it != holders.cend(); ++it)
            QCOMPARE(static_cast<const QArrayData*>(it.key())->ref_.loadRelaxed(), it.value());
    }
    QCOMPARE(held.last().bidPrice, QStringLiteral("5"));
    // The default was put in for the empty item and was not replaced by the text 20 that the tick
    // before had in this place.
    QCOMPARE(held.last().aggregateBuyVol, QStringLiteral("0.00"));
}

void TestFeedRouting::fastReaderMatchesJson_data() {
    QTest::addColumn<QString>("frame");
    const QString t = QString::fromUtf8(
        QJsonDocument(tick("OGDC", "REG", "100.50")).toJson(QJsonDocument::Compact));
    QTest::newRow("mf") << QStringLiteral("{\"t\":\"mf\",\"d\":%1}").arg(t);
    // Blanks and a line break are allowed between the parts of the frame, as in any JSON.
    QTest::newRow("mf with blanks") << QStringLiteral(" { \"t\" : \"mf\" ,\n \"d\" : %1 } ").arg(t);
    QTest::newRow("mmf with id")
        << QStringLiteral("{\"t\":\"mmf\",\"d\":[%1,%1],\"id\":\"wl\"}").arg(t);
    QTest::newRow("mmf with i")
        << QStringLiteral("{\"t\":\"mmf\",\"d\":[%1],\"i\":\"buy\"}").arg(t);
    // A frame without ticks is still one for the fast reader: it gives a list id and no quotes.
    QTest::newRow("mmf empty") << QStringLiteral("{\"t\":\"mmf\",\"d\":[],\"id\":\"wl\"}");
    // The eleventh item spells its middle digit as an escape: 1, the escape for 0, then 0 make
    // 100. The list has 20 items, which is enough for a quote.
    QTest::newRow("escapes") << QStringLiteral(
        "{\"t\":\"mf\",\"d\":[\"A\\\"B\",\"REG\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\",\"9\","
        "\"1\\u00300\",\"11\",\"12\",\"13\",\"14\",\"15\",\"16\",\"17\",\"18\",\"19\"]}");
    // The frame is well formed, so the fast reader accepts it; the tick is then dropped for its
    // length and no quote comes out.
    QTest::newRow("short tick") << QStringLiteral("{\"t\":\"mf\",\"d\":[\"A\",\"REG\"]}");
    // Lists of every length in one frame: each list's items, and only they, make its quote.
    QJsonArray longer = tick("PSO", "REG", "7.25", "-0.25");
    // Items 24 and 25 lie beyond the fields of a quote and must be ignored, not carried into the
    // next list.
    longer.append(QStringLiteral("24"));
    longer.append(QStringLiteral("25"));
    QJsonArray shorter = tick("HBL", "REG", "88");
    // 21 items leave the first aggregate present and the other three missing.
    while (shorter.size() > 21)
        shorter.removeLast();
    // Lengths 26, 2, 21, 0, 24, 1 and 26 in one frame. A long list before a short one would show
    // items left over from it, and a dropped one must not shift those that follow.
    const QString lists = QString::fromUtf8(
        QJsonDocument(QJsonArray{longer, QJsonArray{"A", "REG"}, shorter, QJsonArray{},
                                 tick("OGDC", "REG", "100.50"), QJsonArray{"B"}, longer})
            .toJson(QJsonDocument::Compact));
    QTest::newRow("mmf lists of every length")
        << QStringLiteral("{\"t\":\"mmf\",\"d\":%1,\"id\":\"wl\"}").arg(lists);
}

void TestFeedRouting::fastReaderMatchesJson() {
    QFETCH(QString, frame);
    QVERIFY(decodeTickFrame(frame).has_value());
    // The same frame through the fast reader and through QJsonDocument gives the same quotes.
    auto viaJson = [&](const QJsonObject& o) {
        const QJsonValue d = o.value("d");
        // The two kinds differ in shape: one tick directly, or a list of ticks. A tick that is
        // refused gives an empty result here, as it does in the decoded frame.
        if (o.value("t").toString() == u"mf") {
            const auto q = parseQuoteTick(d.toArray(), nullptr);
            return q ? QVector<SymbolQuote>{*q} : QVector<SymbolQuote>{};
        }
        return parseFeedDataList(d.toArray(), nullptr);
    };
    const QJsonObject o = QJsonDocument::fromJson(frame.toUtf8()).object();
    // Without this, a frame that the JSON parser refused would compare nothing with nothing and
    // pass.
    QVERIFY(!o.isEmpty());
    const auto fast = FeedDispatcher::decodeFrame(frame, ServerKind::Feed);
    // Makes sure that the fast path was taken; after a fall back to JSON the comparison below
    // would say nothing about it.
    QVERIFY(fast && fast->preParsed);
    QCOMPARE(fast->kind, o.value("t").toString());
    // The list id may be called id or i. A frame with neither gives an empty text on both sides.
    QCOMPARE(fast->listId, o.value(o.contains("id") ? "id" : "i").toString());
    QCOMPARE(fast->quotes, viaJson(o));
}

void TestFeedRouting::fastReaderLeavesOtherShapesToJson_data() {
    QTest::addColumn<QString>("frame");
    // Tells whether the frame can still be read after the fast reader has passed it on: broken
    // JSON is refused by both.
    QTest::addColumn<bool>("decodable");
    QTest::newRow("other kind") << R"({"t":"pm","d":"A=1"})" << true;
    // The fast reader takes lists of texts only, so a single number hands the whole frame over to
    // the JSON parser.
    QTest::newRow("number item") << R"({"t":"mf","d":["A","REG",1]})" << true;
    QTest::newRow("object item") << R"({"t":"mmf","d":[{"a":1}]})" << true;
    // The members are valid but in another order: the fast reader wants the kind before the data.
    QTest::newRow("data before kind") << R"({"d":["A","REG"],"t":"mf"})" << true;
    QTest::newRow("unknown member") << R"({"t":"mf","x":1,"d":["A"]})" << true;
    // The tick itself is complete, but text after the closing brace makes the frame invalid, so
    // the reader must look at the end before it accepts.
    QTest::newRow("trailing text") << R"({"t":"mf","d":["A"]} x)" << false;
    QTest::newRow("unterminated") << R"({"t":"mf","d":["A)" << false;
    QTest::newRow("raw control") << QString("{\"t\":\"mf\",\"d\":[\"A\nB\"]}")
                                 << true; // QJsonDocument is lenient here
}

void TestFeedRouting::fastReaderLeavesOtherShapesToJson() {
    QFETCH(QString, frame);
    QFETCH(bool, decodable);
    // The reader gives nothing at all for such a frame, never the part it had read up to that
    // point.
    QVERIFY(!decodeTickFrame(frame).has_value());
    const auto d = FeedDispatcher::decodeFrame(frame, ServerKind::Feed);
    QCOMPARE(d.has_value(), decodable);
    if (d)
        QVERIFY(!d->preParsed);
}

void TestFeedRouting::desktopRoutesEachKind() {
    engine::FakeClock clock;
    FeedDispatcher dispatcher;
    ServerLinks links;
    DesktopFeedRouter router(dispatcher, clock);
    // The market phase goes to the links and not out as a signal, which is why it is checked
    // separately at the end.
    router.setLinks(&links);
    // The signals below write one line each with a prefix of their own, so the test sees which one
    // fired and with what.
    QStringList seen;
    connect(&router, &DesktopFeedRouter::quoteList, this,
            [&](const QString& id, const QVector<SymbolQuote>& q) {
                seen << "list:" + id + ":" + QString::number(q.size());
            });
    connect(&router, &DesktopFeedRouter::orderTicketQuote, this,
            [&](const QString& id, const SymbolQuote& q) {
                seen << "ticket:" + id + ":" + q.symbolCode;
            });
    connect(&router, &DesktopFeedRouter::topMoversList, this,
            [&](const QVector<SymbolQuote>& q) { seen << "top:" + QString::number(q.size()); });
    connect(&router, &DesktopFeedRouter::depthBook, this,
            [&](bool byPrice, bool, const MarketDepthBook& b) {
                seen << QString(byPrice ? "mp:" : "mo:") + b.symbol;
            });
    connect(&router, &DesktopFeedRouter::indexSlider, this,
            [&](const QString& code, const QString&) { seen << "es:" + code; });
    connect(&router, &DesktopFeedRouter::orderStatus, this,
            [&](const QString& t) { seen << "pm:" + t; });
    connect(&router, &DesktopFeedRouter::marketStatus, this,
            [&](const QJsonValue&) { seen << "ht"; });
    connect(&router, &DesktopFeedRouter::orderReply, this,
            [&](const QString& k, const QJsonValue&) { seen << "reply:" + k; });
    connect(&router, &DesktopFeedRouter::chartBars, this,
            [&](const QJsonArray& b) { seen << "cr:" + QString::number(b.size()); });
    connect(&router, &DesktopFeedRouter::marketSummary, this,
            [&](const QJsonValue&) { seen << "sum"; });

    // Three ticks with different symbols: an order ticket takes the first one only, a list takes
    // all three.
    const QJsonArray three{tick("A", "REG", "1"), tick("B", "REG", "1"), tick("C", "REG", "1")};
    struct Case {
        QJsonObject message;
        ServerKind from;
        QString expected;
    };
    // A single bid row in the form with an order number. The same book is sent by price directly
    // and by order inside a further list.
    const QString depth = R"(["OGDC","REG",[[["1","2","F","o"]],[]]])";
    const QList<Case> cases{
        {QJsonObject{{"t", "mmf"}, {"d", three}, {"id", "buy"}}, ServerKind::Feed, "ticket:buy:A"},
        {QJsonObject{{"t", "mmf"}, {"d", three}, {"i", "ssell"}}, ServerKind::Feed,
         "ticket:ssell:A"},
        {QJsonObject{{"t", "mmf"}, {"d", three}, {"id", "wl"}}, ServerKind::Feed, "list:wl:3"},
        {QJsonObject{{"t", "mmf"}, {"d", three}, {"id", "portfolio"}}, ServerKind::Feed,
         "list:portfolio:3"},
        {QJsonObject{{"t", "mmf"}, {"d", three}, {"id", "top30"}}, ServerKind::Feed, "top:3"},
        {QJsonObject{{"t", "mmf"}, {"d", QJsonArray{}}, {"id", "wl"}}, ServerKind::Feed, ""},
        {QJsonObject{{"t", "mp"}, {"d", QJsonDocument::fromJson(depth.toUtf8()).array()}},
         ServerKind::Feed, "mp:OGDC"},
        {QJsonObject{{"t", "mmo"},
                     {"d", QJsonArray{QJsonDocument::fromJson(depth.toUtf8()).array()}}},
         ServerKind::Feed, "mo:OGDC"},
        {obj(R"({"t":"es","d":"KSE100|1|2"})"), ServerKind::Feed, "es:KSE100"},
        {obj(R"({"t":"pm","d":"A=1|B=2"})"), ServerKind::Message, "pm:A=1|B=2"},
        {obj(R"({"t":"ht","d":{"m":"REG|T|Market opened|a|b|c"}})"), ServerKind::Message, "ht"},
        {obj(R"({"t":"mr","d":"x"})"), ServerKind::Message, "reply:mr"},
        {obj(R"({"t":"br","d":{"msg":"x"}})"), ServerKind::Message, "reply:br"},
        {obj(R"({"t":"cr","d":[{},{}]})"), ServerKind::Chart, "cr:2"},
        {obj(R"({"t":"mktSummary","d":{}})"), ServerKind::Feed, "sum"},
        {obj(R"({"t":"topMoversByVol","d":[]})"), ServerKind::Feed, ""},
        {obj(R"({"t":"pm","d":"A=1"})"), ServerKind::Feed, ""}, // not from the feed server
        {obj(R"({"d":"no kind"})"), ServerKind::Feed, ""},
    };
    for (const Case& c : cases) {
        seen.clear();
        dispatcher.dispatch(c.message, c.from);
        // The whole list is compared, so a message that raised a second signal would fail, and one
        // with no expected text must raise none.
        QCOMPARE(seen, c.expected.isEmpty() ? QStringList() : QStringList{c.expected});
    }
    // Left behind by the ht case, whose text is Market opened. The phase is thus a fixed word and
    // not the message text in capitals.
    QCOMPARE(links.marketPhase(), QStringLiteral("OPENED"));
}

void TestFeedRouting::desktopMarketPhaseSkipsReplaysAndShortLines_data() {
    QTest::addColumn<QString>("payload");
    // CLOSED in this column means that the message changed nothing, as that is the phase set
    // before it.
    QTest::addColumn<QString>("phase");
    // The line has six parts separated by bars, belongs to the REG market and is not a replay: the
    // conditions a message must meet here.
    QTest::newRow("live six parts") << R"({"m":"REG|T|Opened|a|b|c","r":false})"
                                    << "OPENED";
    QTest::newRow("no replay flag") << R"({"m":"REG|T|Opened|a|b|c"})"
                                    << "OPENED";
    QTest::newRow("replay") << R"({"m":"REG|T|Opened|a|b|c","r":true})"
                            << "CLOSED";
    // One part short of six, so the phase stays, although market and letter are the same as in the
    // live row.
    QTest::newRow("five parts") << R"({"m":"REG|T|Opened|a|b"})"
                                << "CLOSED";
    QTest::newRow("three parts") << R"({"m":"REG|T|Opened"})"
                                 << "CLOSED";
    QTest::newRow("other market") << R"({"m":"FUT|T|Opened|a|b|c"})"
                                  << "CLOSED";
}

// The status bar and the order-open check read the phase that the message window follows.
void TestFeedRouting::desktopMarketPhaseSkipsReplaysAndShortLines() {
    QFETCH(QString, payload);
    QFETCH(QString, phase);
    engine::FakeClock clock;
    FeedDispatcher dispatcher;
    ServerLinks links;
    DesktopFeedRouter router(dispatcher, clock);
    router.setLinks(&links);
    // Sets a known phase first. Without it, a message that is rightly skipped could not be told
    // from one that set nothing for another reason.
    dispatcher.dispatch(obj(R"({"t":"ht","d":{"m":"REG|E|Closed|a|b|c"}})"), ServerKind::Message);
    QCOMPARE(links.marketPhase(), QStringLiteral("CLOSED"));
    // The bytes made from the payload live until the end of this whole statement, so the pointer
    // passed on stays valid while it is parsed.
    dispatcher.dispatch(QJsonObject{{"t", "ht"}, {"d", obj(payload.toUtf8().constData())}},
                        ServerKind::Message);
    QCOMPARE(links.marketPhase(), phase);
}

void TestFeedRouting::desktopDepthGoesToTheDetailedWindowBySymbol() {
    engine::FakeClock clock;
    FeedDispatcher dispatcher;
    DesktopFeedRouter router(dispatcher, clock);
    QString windowKey = "FUT_OGDC"; // market differs: the symbol alone decides
    // The router gets a function and not a value, so it sees the window's current key whenever a
    // book arrives.
    router.setDetailedDepthKey([&] { return windowKey; });
    QList<bool> toWindow;
    connect(&router, &DesktopFeedRouter::depthBook, this,
            [&](bool, bool forWindow, const MarketDepthBook&) { toWindow << forWindow; });
    const QJsonObject m = obj(R"({"t":"mp","d":["OGDC","REG",[[],[]]]})");
    dispatcher.dispatch(m, ServerKind::Feed);
    // An empty key stands for no open window. The same message now goes out without the window
    // mark, and nothing had to be registered again.
    windowKey.clear();
    dispatcher.dispatch(m, ServerKind::Feed);
    QCOMPARE(toWindow, (QList<bool>{true, false}));
}

void TestFeedRouting::pageSetRoutesByRoute() {
    FeedDispatcher dispatcher;
    ServerLinks links;
    engine::FakeClock clock;
    PageSetFeedRouter router(dispatcher, clock);
    router.setLinks(&links);
    QString route = "/BuySell";
    // The route is asked for when a message is handled, so changing the variable below is enough
    // to change the page.
    router.setRoute([&] { return route; });
    router.setPageKey([] { return QStringLiteral("REG_OGDC"); });
    QStringList seen;
    connect(&router, &PageSetFeedRouter::pageQuote, this,
            [&](const QString& r, const SymbolQuote& q) { seen << r + ":" + q.symbolCode; });
    connect(&router, &PageSetFeedRouter::watchListTicks, this, [&](const QVector<SymbolQuote>& qs) {
        for (const SymbolQuote& q : qs)
            seen << "watch:" + q.symbolCode;
    });
    connect(&router, &PageSetFeedRouter::favouriteQuotes, this,
            [&](const QVector<SymbolQuote>& q) { seen << "fav:" + QString::number(q.size()); });
    connect(&router, &PageSetFeedRouter::topMovers, this,
            [&](const QString& kind, const QJsonValue&) { seen << kind; });
    connect(&router, &PageSetFeedRouter::marketAlert, this, [&](const QString& t) { seen << t; });
    connect(&router, &PageSetFeedRouter::cotStatusChanged, this,
            [&](const QString& symbol, const QString& cot) { seen << "bh:" + symbol + "=" + cot; });

    // The symbol is the one the page shows, so the quote goes straight to the page without waiting
    // for the batch.
    dispatcher.dispatch(mf(tick("OGDC", "REG", "1")), ServerKind::Feed);
    dispatcher.dispatch(mf(tick("HBL", "REG", "1")), ServerKind::Feed); // another symbol: nothing
    // Of the two ticks only OGDC belongs to the page; HBL is left out although it comes first.
    dispatcher.dispatch(
        QJsonObject{{"t", "mmf"},
                    {"d", QJsonArray{tick("HBL", "REG", "1"), tick("OGDC", "REG", "2")}}},
        ServerKind::Feed);
    route = "/Portfolio";
    dispatcher.dispatch(mf(tick("HBL", "REG", "1")), ServerKind::Feed);
    // Nothing was batched on the earlier page, so this delivers the single HBL tick that arrived
    // after the change of route.
    clock.advance(TickBatcher::kIntervalMs); // the watch list's ticks come in the batch
    // On this route a list goes out at once as favourites, while a single tick waits for the
    // batch.
    dispatcher.dispatch(QJsonObject{{"t", "mmf"}, {"d", QJsonArray{tick("HBL", "REG", "1")}}},
                        ServerKind::Feed);
    dispatcher.dispatch(obj(R"({"t":"topMoversByVol","d":[]})"), ServerKind::Feed);
    // Three parts are enough for this router, where the desktop one asks for six.
    dispatcher.dispatch(obj(R"({"t":"ht","d":{"m":"REG|O|Pre-open","r":false}})"),
                        ServerKind::Message);
    // Without a third part there is no text to show, so the alert is not raised.
    dispatcher.dispatch(obj(R"({"t":"ht","d":{"m":"REG|H","r":false}})"), ServerKind::Message);
    dispatcher.dispatch(obj(R"({"t":"bh","d":{"Mode":"1","SymbolCode":"OGDC","CotStatus":"Y"}})"),
                        ServerKind::Message);
    // With a mode of 0 instead of 1 the message is passed over, and HBL does not appear among the
    // expected lines.
    dispatcher.dispatch(obj(R"({"t":"bh","d":{"Mode":"0","SymbolCode":"HBL","CotStatus":"N"}})"),
                        ServerKind::Message);
    QCOMPARE(seen, (QStringList{"/BuySell:OGDC", "/BuySell:OGDC", "watch:HBL", "fav:1",
                                "topMoversByVol", "Pre-open", "bh:OGDC=Y"}));
    // The letter O set the phase; the shorter line after it left the phase alone.
    QCOMPARE(links.marketPhase(), QStringLiteral("PRE-OPEN"));
}

// The watch list's single ticks, full and short, wait for the 40 ms batch: a key's latest
// only, in the order keys first came, one list of full ticks and the short rows between a
// begin and an end; a batch that comes due on an own page is dropped there.
void TestFeedRouting::pageSetWatchTicksComeInBatches() {
    FeedDispatcher dispatcher;
    engine::FakeClock clock;
    PageSetFeedRouter router(dispatcher, clock);
    QString route = "/Base";
    router.setRoute([&] { return route; });
    QStringList seen;
    connect(&router, &PageSetFeedRouter::watchListTicks, this, [&](const QVector<SymbolQuote>& qs) {
        QStringList batch;
        for (const SymbolQuote& q : qs)
            batch << q.symbolCode + "=" + q.lastTradePrice;
        seen << "watch:" + batch.join(u',');
    });
    connect(&router, &PageSetFeedRouter::shortTicksBegin, this, [&] { seen << "begin"; });
    // A short row is passed on as raw JSON, with the symbol at position 0 and the price at 4.
    connect(&router, &PageSetFeedRouter::shortTick, this, [&](const QJsonValue& row) {
        seen << "short:" + row[0].toString() + "=" + row[4].toString();
    });
    connect(&router, &PageSetFeedRouter::shortTicksEnd, this, [&] { seen << "end"; });
    auto mf2 = [](const char* code, const char* price) {
        return QJsonObject{{"t", "mf2"}, {"d", QJsonArray{code, "REG", "10", "1", price}}};
    };

    // The first full tick opens the window. Short rows join it instead of getting one of their
    // own, as the single delivery below shows.
    dispatcher.dispatch(mf(tick("OGDC", "REG", "1")), ServerKind::Feed);
    dispatcher.dispatch(mf(tick("HBL", "REG", "2")), ServerKind::Feed);
    dispatcher.dispatch(mf(tick("OGDC", "REG", "3")), ServerKind::Feed);
    dispatcher.dispatch(mf2("ENGRO", "5"), ServerKind::Feed);
    dispatcher.dispatch(mf2("LUCK", "6"), ServerKind::Feed);
    dispatcher.dispatch(mf2("ENGRO", "7"), ServerKind::Feed);
    clock.advance(TickBatcher::kIntervalMs - 1);
    QVERIFY(seen.isEmpty());
    clock.advance(1);
    // OGDC and ENGRO appear with their latest price in the place of their first tick. The short
    // rows come first, framed by begin and end; the full ticks follow as one list.
    QCOMPARE(seen,
             (QStringList{"begin", "short:ENGRO=7", "short:LUCK=6", "end", "watch:OGDC=3,HBL=2"}));

    seen.clear();
    dispatcher.dispatch(mf(tick("HBL", "REG", "4")), ServerKind::Feed);
    // The page changes while the tick is waiting. The route at the time of delivery decides, so
    // the batch is thrown away and not sent to a page that did not ask for it.
    route = PageSetFeedRouter::kBuySellRoute;
    clock.advance(TickBatcher::kIntervalMs);
    QVERIFY(seen.isEmpty());
}

// The regular market's notice is shown once per change of phase, and never for a replay.
void TestFeedRouting::pageSetPhaseNoticeOnlyOnAChange() {
    FeedDispatcher dispatcher;
    ServerLinks links;
    engine::FakeClock clock;
    PageSetFeedRouter router(dispatcher, clock);
    router.setLinks(&links);
    QStringList notices;
    connect(&router, &PageSetFeedRouter::marketPhaseNotice, this,
            [&](const QString& t) { notices << t; });
    dispatcher.dispatch(obj(R"({"t":"ht","d":{"m":"REG|T|Opened","r":true}})"),
                        ServerKind::Message);
    // This one is live, but it has the same letter T as the replay before it, so it brings no new
    // phase and no notice, even though its text differs.
    dispatcher.dispatch(obj(R"({"t":"ht","d":{"m":"REG|T|Opened again"}})"), ServerKind::Message);
    // The letter O would be a change, but the line belongs to another market and leaves the
    // regular one's phase alone.
    dispatcher.dispatch(obj(R"({"t":"ht","d":{"m":"FUT|O|Futures pre-open"}})"),
                        ServerKind::Message);
    dispatcher.dispatch(obj(R"({"t":"ht","d":{"m":"REG|O|Pre-open"}})"), ServerKind::Message);
    // Of the four messages only the last is live, for the regular market and a change.
    QCOMPARE(notices, QStringList{"Pre-open"});
    QCOMPARE(links.marketPhase(), QStringLiteral("PRE-OPEN"));
}

void TestFeedRouting::screenCloseUnsubscribes() {
    // A real server on a local port, so the test reads the frames as they were sent over the
    // socket.
    WsTestServer feed("fs");
    QVERIFY(feed.listen());
    engine::FakeClock clock;
    DesktopSocketConnectionManager m({"http://127.0.0.1", {}}, clock);
    SocketSessionInfo session;
    // Tells the manager which port to use. Session and token have to be set before connecting, as
    // the token goes out in the first frame.
    session.listenerPorts = {{feed.port(), "br"}};
    m.setSession(session);
    m.setToken("tok-abcd");
    SubscriptionRegistry registry(m);
    QVERIFY(m.connectServer(ServerKind::Feed));

    // A second owner of HBL. It decides below which key the closing screen may give back.
    registry.subscribe("top30", {"REG_HBL"});
    auto* watchScreen = new QObject;
    // The scope watches the screen object: deleting the screen closes the scope, but does not
    // delete it, so the test can still ask it and must delete it itself.
    auto* watch =
        new ScreenFeedScope(registry, "wl", ScreenFeedScope::OnClose::ReleaseOwnKeys, watchScreen);
    watch->subscribe({"REG_OGDC", "REG_HBL"});
    // The first is the token and the other two are the subscriptions of top30 and of the watch
    // list.
    QVERIFY(feed.waitForFrames(3));
    QVERIFY(m.connection(ServerKind::Feed).isSubscribed("REG_OGDC"));

    // Closing the market watch gives back only what no other list shows.
    delete watchScreen;
    QVERIFY(watch->isClosed());
    QVERIFY(feed.waitForFrames(4));
    // The watch list had OGDC and HBL. HBL is still wanted by top30, so only OGDC is given back.
    QCOMPARE(feed.allFrames().last(), sm::unsubscribeMarketFeed({"REG_OGDC"}));
    QVERIFY(!m.connection(ServerKind::Feed).isSubscribed("REG_OGDC"));
    delete watch; // closing twice sends nothing more

    // A page that shows whatever the feed sends unsubscribes everything, then the page the user
    // returns to subscribes its symbol again.
    {
        ScreenFeedScope details(registry, "orderDetails", ScreenFeedScope::OnClose::UnsubscribeAll);
        // Runs once the scope has sent its unsubscriptions. Sent before them, these three requests
        // would be cancelled again at once.
        details.setAfterClose([&] {
            m.sendOnFeedServer(sm::subscribeMarketFeedPlain({"REG_OGDC"}));
            m.sendOnFeedServer(sm::subscribeMarketByOrder("REG_OGDC"));
            m.sendOnFeedServer(sm::subscribeMarketByPrice("REG_OGDC"));
        });
    }
    // The four frames so far, four unsubscriptions for the different feeds and the three requests
    // of the page returned to make 11.
    QVERIFY(feed.waitForFrames(11));
    QCOMPARE(feed.allFrames().mid(4),
             (QStringList{sm::unsubscribeAllMarketFeed(), sm::unsubscribeAllMarketFeed2(),
                          sm::unsubscribeAllMarketByOrder(), sm::unsubscribeAllMarketByPrice(),
                          sm::subscribeMarketFeedPlain({"REG_OGDC"}),
                          sm::subscribeMarketByOrder("REG_OGDC"),
                          sm::subscribeMarketByPrice("REG_OGDC")}));
    // Unsubscribing everything also clears the other owners in the registry, so top30 no longer
    // counts as holding HBL.
    QVERIFY(registry.keysOf("top30").isEmpty());

    // After a reconnect the registry re-sends what its owners still hold, once the socket is open.
    registry.subscribe("portfolio", {"REG_PSO"});
    QVERIFY(feed.waitForFrames(12));
    // The server drops the connection, so the client has to find out by itself and go into its
    // retry state.
    feed.abortAll();
    // The loss comes through the real socket and is waited for in real time; the delay before the
    // next attempt runs on the fake clock and is skipped by the advance below.
    QTRY_COMPARE(m.stateOf(ServerKind::Feed), SocketState::Retrying);
    clock.advance(10000);
    QVERIFY(feed.waitForPeers(2));
    // The count runs on over both connections: 12 frames before the loss and two after it.
    QVERIFY(feed.waitForFrames(14));
    // The token comes first again, then the portfolio. The OGDC requests are not repeated, because
    // they were sent through the manager directly and the registry never knew of them.
    QCOMPARE(
        feed.lastPeer().frames,
        (QStringList{sm::authStatus("tok-abcd"), sm::subscribeKeysFeed({"REG_PSO"}, "portfolio")}));
}

// Sockets, timers and queued signals need an event loop but no widgets, so a core application
// without a display is enough.
QTEST_GUILESS_MAIN(TestFeedRouting)
#include "test_feed_routing.moc"
