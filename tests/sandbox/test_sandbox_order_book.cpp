// The sandbox's order pieces in process: the order-text parser, the "pm" text, and the order
// engine trading resting and stop-limit orders against prints on the simulated tape.
#include "engine/api/clock.h"
#include "sandbox/market_simulator.h"
#include "sandbox/order_engine.h"
#include "sandbox/order_text.h"
#include "sandbox/pm_text.h"
#include "sandbox/seed_data.h"
#include "sandbox/storage.h"
#include "sandbox_harness.h"
#include "support/build_paths.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

using namespace sandbox;

namespace {
// The path starts at the source directory, so the tests read the checked-in seed whatever folder
// they are run from.
QString seedFile() {
    return QDir(testing::sourceDir()).filePath("sandbox/seed/sandbox_seed.json");
}
} // namespace

// Each engine test builds its own chain: seed data, a storage in a temporary folder, a market
// simulator and an engine on top of them. Order texts go through parseOrderRequest into
// OrderEngine::handle, and answers are read from the userFrame signal, whose second argument is
// the JSON text of a frame; pmFields turns that into a map from tag to value. Prints are made by
// emitting the simulator's traded signal, so prices and volumes are exact. The parser and "pm"
// tests need neither engine nor storage. No state passes from one test to the next.
class TestSandboxOrderBook : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An empty code means the text must be accepted. For rows with a code, the action column is
    // there for the reader: parser() compares the action of accepted texts and leaves it alone
    // otherwise.
    void parser_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("code");
        const QString hash = "0123456789ABCDEF0123456789ABCDEF";
        QTest::newRow("new order")
            << sandboxtest::newOrderText("C1", "10", "2", "1.00", "1", "OGDC", "0", "REG", "1234",
                                         "BUY", hash)
            << int(OrderAction::NewOrder) << "";
        QTest::newRow("stop-limit")
            << sandboxtest::newOrderText("C1", "10", "2", "1.00", "1", "OGDC", "0", "REG", "1234",
                                         "BUY", hash, "slo", "1.10")
            << int(OrderAction::StopLimitOrder) << "";
        QTest::newRow("cancel") << sandboxtest::cancelText("C1", "E1", "H1", "1", "OGDC", "REG",
                                                           "1234", "BUY", hash)
                                << int(OrderAction::Cancel) << "";
        // E1 is named twice on purpose: parser() expects the ids back as E1, E2, so a repeat is
        // dropped and the first-seen order kept. The hash "x" is accepted here, so parsing a bulk
        // text does not judge the form of its hash.
        QTest::newRow("bulk")
            << "{\"a\":\"bulkOrder\", \"m\":\"d\", \"d\":{\"hOrderIds\": \"E1,E2,E1\", \"pin\": "
               "\"1\", \"utc\": \"1\", \"orderHash\": \"x\" } }"
            << int(OrderAction::BulkCancel) << "";
        QTest::newRow("market status")
            << "{\"a\":\"mktStatus\",\"m\":\"g\"}" << int(OrderAction::MarketStatus) << "";
        // The closing brace is missing, so this is not valid JSON even though the action can be
        // read.
        QTest::newRow("not json") << "{\"a\":\"order\"" << int(OrderAction::Unknown) << "20103";
        QTest::newRow("number where a text belongs")
            << "{\"a\":\"order\", \"m\":\"d\", \"d\":{\"448\": 5}}" << int(OrderAction::Unknown)
            << "20103";
        // The JSON is well formed and the action is simply not known, which has its own code,
        // 20107, apart from the 20103 of malformed texts.
        QTest::newRow("unknown action")
            << "{\"a\":\"replace\", \"m\":\"c\", \"d\":{}}" << int(OrderAction::Unknown) << "20107";
        // Splitting ",," leaves no usable id. A bulk cancel that names no order is refused like a
        // malformed text instead of being accepted as a request that does nothing.
        QTest::newRow("empty bulk")
            << "{\"a\":\"bulkSlo\", \"m\":\"d\", \"d\":{\"hOrderIds\": \",,\", \"pin\": \"1\", "
               "\"utc\": \"1\", \"orderHash\": \"x\" } }"
            << int(OrderAction::Unknown) << "20103";
        // The quantity is 100 digits long; such a member has to be refused while parsing, before
        // it is used as a number.
        QTest::newRow("oversized member")
            << sandboxtest::newOrderText("C1", QString(100, '9'), "2", "1", "1", "OGDC", "0", "REG",
                                         "1", "BUY", hash)
            << int(OrderAction::Unknown) << "20103";
    }
    void parser() {
        QFETCH(QString, text);
        QFETCH(int, action);
        QFETCH(QString, code);
        const OrderRequest r = parseOrderRequest(text.toUtf8());
        QCOMPARE(r.rejectCode, code);
        // The reject code decides what else is worth checking: the action has a tested meaning
        // when the text was accepted.
        if (code.isEmpty())
            QCOMPARE(int(r.action), action);
        if (r.action == OrderAction::BulkCancel)
            QCOMPARE(r.orderIds, QStringList({"E1", "E2"}));
    }

    // Each row is a pairing of tag 39 (status) with tag 150 (exec type). Both fill rows share "F"
    // and differ in status, 1 or 2, so a reader of the frame needs both tags. The refused cancel
    // has an empty exec type because its frame must not carry tag 150 at all.
    void pmTextKeepsStatusAndExecTypeTogether_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("execType");
        QTest::addColumn<bool>("cancelReject");
        QTest::newRow("queued") << "0"
                                << "0" << false;
        QTest::newRow("partly filled") << "1"
                                       << "F" << false;
        QTest::newRow("filled") << "2"
                                << "F" << false;
        QTest::newRow("cancelled") << "4"
                                   << "4" << false;
        QTest::newRow("rejected") << "8"
                                  << "8" << false;
        QTest::newRow("cancel refused") << "0"
                                        << "" << true;
    }
    // The order and the event are filled in by hand and given to pmFrame directly, so a failure
    // here points at the text itself and not at the engine's matching.
    void pmTextKeepsStatusAndExecTypeTogether() {
        QFETCH(QString, status);
        QFETCH(QString, execType);
        QFETCH(bool, cancelReject);
        Order o;
        o.houseOrderId = "H1";
        o.exchOrderId = "E1";
        o.symbol = "AB|C=D"; // separators inside a value must not forge pairs
        o.side = "1";
        o.quantity = 100;
        // The filled quantity has to agree with the status, since the remaining quantity checked
        // below depends on both: 40 of 100 for partly filled, 100 for filled and 0 for the others.
        o.cumQty = status == "1" ? 40 : status == "2" ? 100 : 0;
        OrderEvent e;
        e.status = status;
        e.execType = execType;
        e.cancelReject = cancelReject;
        e.rejectCode = cancelReject || status == "8" ? "20009" : "";
        const QHash<QString, QString> f =
            sandboxtest::pmFields(QJsonDocument::fromJson(pmFrame(o, e).toUtf8()).object());
        QCOMPARE(f.value("39"), status);
        // The separators are replaced rather than escaped: "|" becomes "/" and "=" becomes ":".
        // Left as it was, the value would end at AB and C=D would read as a pair of its own.
        QCOMPARE(f.value("55"), QStringLiteral("AB/C:D"));
        if (cancelReject) {
            QCOMPARE(f.value("434"), QStringLiteral("1"));
            QCOMPARE(f.value("102"), QStringLiteral("20009"));
            // A refused cancel answers with 434 and 102 in place of the exec type and side, so a
            // client can tell it from a normal order update.
            QVERIFY(!f.contains("150") && !f.contains("54"));
        } else {
            QCOMPARE(f.value("150"), execType);
            // The remaining quantity is not always quantity minus filled. Partly filled gives 100
            // - 40 = 60 and queued gives 100, but a cancelled or rejected order reports 0 although
            // nothing of it was filled, because it no longer works.
            QCOMPARE(f.value("151"), QString::number(status == "1" ? 60 : status == "0" ? 100 : 0));
        }
    }

    // The times are built in the Karachi zone, so the expected phase does not depend on the zone
    // of the machine that runs the test. An empty code goes with status 0, an accepted order.
    void marketPhaseGatesOrders_data() {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("phase");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("code");
        const QTimeZone karachi("Asia/Karachi");
        const QDate monday(2026, 12, 28), saturday(2027, 1, 2);
        // At 11:00 the market is open on the Monday of the last row, so here the day alone causes
        // the refusal.
        QTest::newRow("weekend") << QDateTime(saturday, QTime(11, 0), karachi) << "2"
                                 << "E"
                                 << "8"
                                 << "20104";
        QTest::newRow("pre-open limit rests") << QDateTime(monday, QTime(9, 20), karachi) << "2"
                                              << "O"
                                              << "0"
                                              << "";
        // This is the same moment as the row before with order type 1 instead of 2. Before the
        // open a limit order may wait in the book, while a market order is refused with its own
        // code.
        QTest::newRow("pre-open market order") << QDateTime(monday, QTime(9, 20), karachi) << "1"
                                               << "O"
                                               << "8"
                                               << "20006";
        QTest::newRow("pre-close") << QDateTime(monday, QTime(15, 32), karachi) << "2"
                                   << "C"
                                   << "8"
                                   << "20104";
        QTest::newRow("open") << QDateTime(monday, QTime(11, 0), karachi) << "2"
                              << "T"
                              << "0"
                              << "";
    }
    // A fake clock fixes the moment, one buy order is sent, and the answer shows what the phase
    // allows. Then the clock is moved to check that the simulator follows it.
    void marketPhaseGatesOrders() {
        QFETCH(QDateTime, when);
        QFETCH(QString, type);
        QFETCH(QString, phase);
        QFETCH(QString, status);
        QFETCH(QString, code);
        SeedData seed;
        QString error;
        QVERIFY(loadSeedData(seedFile(), seed, error));
        // The folder is declared before the storage, so it is destroyed after it and the files are
        // not removed while the storage still exists.
        QTemporaryDir dir;
        Storage storage;
        // The storage must be open before it can be seeded; the short-circuit keeps seedIfEmpty
        // from running after a failed open.
        QVERIFY(storage.open(dir.path(), error) && storage.seedIfEmpty(seed, error));
        engine::FakeClock clock(when);
        // With false as the fourth argument the phase comes from the clock. The trading tests
        // below pass true and no clock, and expect their orders to be accepted at whatever time
        // the test runs.
        MarketSimulator market(seed, 7, 0.001, false, clock);
        QCOMPARE(market.phase(), phase);
        OrderEngine engine(seed, storage, market);
        // The spy has to exist before handle is called, because it records signals from its
        // creation on.
        QSignalSpy frames(&engine, &OrderEngine::userFrame);
        const SymbolState& s = market.symbols().at(market.indexOf("REG", "HBL"));
        // The price is the symbol's lower limit, which is inside the allowed band, so a refusal
        // comes from the phase or order type. At that price a buy is also not expected to trade at
        // once, and the first frame of the open row shows status 0.
        engine.handle("CUST01", parseOrderRequest(
                                    sandboxtest::newOrderText(
                                        "C10001", "10", type, QString::number(s.lower, 'f', 2), "1",
                                        "HBL", "0", "REG", "1234", "BUY", sandboxtest::freshHash())
                                        .toUtf8()));
        // This guards the call to first() below, which must not be made on an empty list.
        QVERIFY(!frames.isEmpty());
        const auto pm = sandboxtest::pmFields(
            QJsonDocument::fromJson(frames.first().at(1).toString().toUtf8()).object());
        QCOMPARE(pm.value("39"), status);
        QCOMPARE(pm.value("103"), code);
        // Later the phase follows the clock and is announced.
        QSignalSpy changes(&market, &MarketSimulator::phaseChanged);
        const QTimeZone karachi("Asia/Karachi");
        // Each row moves to a phase other than its own: from T to E at 16:00, and from the others
        // to T at 11:00. The date is the Monday in both cases, so the weekend row moves the clock
        // backwards.
        const QString later = phase == "T" ? "E" : "T";
        clock.setNow(
            QDateTime(QDate(2026, 12, 28), phase == "T" ? QTime(16, 0) : QTime(11, 0), karachi));
        // The new phase is looked at after this explicit call. Exactly one phaseChanged must
        // follow, carrying the new phase.
        market.refreshPhase();
        QCOMPARE(market.phase(), later);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().at(0).toString(), later);
    }

    // Two buys of 100 compete for two prints on the tape, one a resting limit order and the other
    // a stop-limit order. The test checks who gets the volume, in what order the updates come, and
    // that holdings and reserved cash agree at the end.
    void restingAndStopOrdersTradeAgainstTheTape() {
        SeedData seed;
        QString error;
        QVERIFY2(loadSeedData(seedFile(), seed, error), qPrintable(error));
        QTemporaryDir dir;
        Storage storage;
        QVERIFY(storage.open(dir.path(), error) && storage.seedIfEmpty(seed, error));
        MarketSimulator market(seed, 7, 0.001, true);
        OrderEngine engine(seed, storage, market);
        QSignalSpy frames(&engine, &OrderEngine::userFrame);
        // The seed may already give the account a holding, so the final check is on the
        // difference, not on an absolute quantity.
        const qint64 heldBefore = storage.positionQuantity("C10001", "REG", "HBL");
        const int at = market.indexOf("REG", "HBL");
        const SymbolState& s = market.symbols().at(at);
        // This is 0.01 above the lower limit: a valid price, yet low enough for the order to rest
        // until a print is made there.
        const QString bid = QString::number(s.lower + 0.01, 'f', 2);
        // The spy is cleared first, so the result is the first answer to this very order. The
        // value() calls return empty defaults when no frame came, so a missing answer shows up as
        // a failed comparison by the caller and not as an index out of range.
        auto place = [&](const QString& action, const QString& price, const QString& stop) {
            frames.clear();
            engine.handle("CUST01", parseOrderRequest(sandboxtest::newOrderText(
                                                          "C10001", "100", "2", price, "1", "HBL",
                                                          "0", "REG", "1234", "BUY",
                                                          sandboxtest::freshHash(), action, stop)
                                                          .toUtf8()));
            return sandboxtest::pmFields(
                QJsonDocument::fromJson(frames.value(0).value(1).toString().toUtf8()).object());
        };
        const auto resting = place("order", bid, "0");
        QCOMPARE(resting.value("39"), QStringLiteral("0"));
        // A stop-limit buy that triggers at the same price and then buys up to the cap.
        const auto stop = place("slo", bid, QString::number(s.upper, 'f', 2));
        QCOMPARE(stop.value("39"), QStringLiteral("A"));

        frames.clear();
        // Emitting the signal stands in for a trade on the tape: symbol index, price and volume.
        // Of these 60 shares the resting order takes all, which leaves it 40 short, status 1.
        Q_EMIT market.traded(at, s.lower + 0.01, 60);
        QStringList seen;
        for (const QList<QVariant>& f : frames)
            seen << sandboxtest::pmFields(
                        QJsonDocument::fromJson(f.at(1).toString().toUtf8()).object())
                        .value("39");
        // The resting buy takes the 60 printed; the stop order triggers (0) but finds no volume
        // left.
        QCOMPARE(seen, QStringList({"1", "0"}));
        frames.clear();
        // The 500 printed cover what both orders still need: 40 for the resting buy and 100 for
        // the triggered one, 140 in all. Both end with status 2, the older one first.
        Q_EMIT market.traded(at, s.lower + 0.01, 500);
        seen.clear();
        for (const QList<QVariant>& f : frames)
            seen << sandboxtest::pmFields(
                        QJsonDocument::fromJson(f.at(1).toString().toUtf8()).object())
                        .value("39");
        QCOMPARE(seen, QStringList({"2", "2"}));
        QCOMPARE(storage.positionQuantity("C10001", "REG", "HBL"), heldBefore + 200);
        // QCOMPARE compares doubles by relative difference, so next to zero it accepts nothing but
        // zero. Each fill must release exactly what was reserved, with no rounding remainder left
        // behind.
        QCOMPARE(engine.pendingBuyValue("C10001"), 0.0);
    }

    // The book's own working limit orders stand in the by-order depth with their exchange ids,
    // at their price among the simulated orders, and leave it when they are cancelled.
    void restingOrdersShowInTheByOrderDepth() {
        SeedData seed;
        QString error;
        QVERIFY2(loadSeedData(seedFile(), seed, error), qPrintable(error));
        QTemporaryDir dir;
        Storage storage;
        QVERIFY(storage.open(dir.path(), error) && storage.seedIfEmpty(seed, error));
        MarketSimulator market(seed, 7, 0.001, true);
        OrderEngine engine(seed, storage, market);
        QSignalSpy frames(&engine, &OrderEngine::userFrame);
        const int at = market.indexOf("REG", "HBL");
        const SymbolState& s = market.symbols().at(at);
        // The order joins the simulated best bid at its own price, so its place in the queue can
        // be seen as well as its presence.
        const QString bid = QString::number(s.bids[0].price, 'f', 2);
        engine.handle("CUST01",
                      parseOrderRequest(sandboxtest::newOrderText("C10001", "100", "2", bid, "1",
                                                                  "HBL", "0", "REG", "1234", "BUY",
                                                                  sandboxtest::freshHash())
                                            .toUtf8()));
        const auto placed = sandboxtest::pmFields(
            QJsonDocument::fromJson(frames.value(0).value(1).toString().toUtf8()).object());
        QCOMPARE(placed.value("39"), QStringLiteral("0"));
        const QString exch = placed.value("37");
        // The third element of the depth array holds the by-order rows, buys at index 0 and sells
        // at index 1. The flag true asks for them to include the exchange ids.
        const QJsonArray byOrder =
            QJsonDocument::fromJson(market.depthJson(at, true).toUtf8()).array().at(2).toArray();
        const QJsonArray buys = byOrder.at(0).toArray();
        // The own order counts toward the five rows shown and does not add a sixth.
        QCOMPARE(buys.size(), 5);
        // After the simulated orders of the best bid, before the next price.
        QCOMPARE(buys.at(1).toArray(), (QJsonArray{bid, "100", "B", exch}));
        // The same depth asked for with false must not reveal the id, and the sell side must not
        // show a buy.
        QVERIFY(!market.depthJson(at, false).contains(exch));
        QVERIFY(!QJsonDocument(byOrder.at(1).toArray()).toJson().contains(exch.toUtf8()));
        // The cancel names the order by both ids from the acknowledgement: tag 37 from the
        // exchange and tag 11 from the house.
        engine.handle("CUST01",
                      parseOrderRequest(sandboxtest::cancelText("C10001", exch, placed.value("11"),
                                                                "1", "HBL", "REG", "1234", "BUY",
                                                                sandboxtest::freshHash())
                                            .toUtf8()));
        QVERIFY(!market.depthJson(at, true).contains(exch));
    }

    // A restart is a new engine over the same storage: the orders working before it still rest,
    // fill from the tape and cancel after it, and what was filled and held is as it was.
    void workingOrdersTradeAndCancelAfterRestart() {
        SeedData seed;
        QString error;
        QVERIFY2(loadSeedData(seedFile(), seed, error), qPrintable(error));
        QTemporaryDir dir;
        // The index is needed on both sides of the restart, so a short-lived simulator looks it up
        // first. This relies on simulators built from the same seed numbering their symbols alike.
        const int at = [&] {
            MarketSimulator probe(seed, 7, 0.001, true);
            return probe.indexOf("REG", "HBL");
        }();
        QString bid;
        QStringList exchIds, houseIds;
        qint64 held = 0;
        double cash = 0;
        {
            // The inner block is the first run. At its end engine, simulator and storage are
            // destroyed in that order, so the second storage opens the folder after the first one
            // is gone.
            Storage storage;
            QVERIFY(storage.open(dir.path(), error) && storage.seedIfEmpty(seed, error));
            MarketSimulator market(seed, 7, 0.001, true);
            OrderEngine engine(seed, storage, market);
            QSignalSpy frames(&engine, &OrderEngine::userFrame);
            bid = QString::number(market.symbols().at(at).lower + 0.01, 'f', 2);
            // Both orders have the same price, so age alone decides which one the prints fill
            // first.
            for (const char* qty : {"100", "200"}) {
                frames.clear();
                engine.handle("CUST01",
                              parseOrderRequest(sandboxtest::newOrderText(
                                                    "C10001", qty, "2", bid, "1", "HBL", "0", "REG",
                                                    "1234", "BUY", sandboxtest::freshHash())
                                                    .toUtf8()));
                const auto f = sandboxtest::pmFields(
                    QJsonDocument::fromJson(frames.value(0).value(1).toString().toUtf8()).object());
                QCOMPARE(f.value("39"), QStringLiteral("0"));
                exchIds << f.value("37");
                houseIds << f.value("11");
            }
            // Part of the first fills before the restart.
            Q_EMIT market.traded(at, bid.toDouble(), 40);
            // Holdings and cash are read after the partial fill, so the comparison after the
            // restart covers traded state and not just the seed.
            held = storage.positionQuantity("C10001", "REG", "HBL");
            cash = storage.cashBalance("C10001");
            // Of the first order 100 - 40 = 60 shares are still open, plus all 200 of the second;
            // the reserve is their value at the bid.
            QCOMPARE(engine.pendingBuyValue("C10001"), (60 + 200) * bid.toDouble());
        }
        Storage storage;
        // The folder already has data, so seedIfEmpty must leave it alone. Had it written the seed
        // again, the fill made above would be lost.
        QVERIFY(storage.open(dir.path(), error) && storage.seedIfEmpty(seed, error));
        MarketSimulator market(seed, 7, 0.001, true);
        OrderEngine engine(seed, storage, market);
        QSignalSpy frames(&engine, &OrderEngine::userFrame);
        // These checks come before any print or message, so the state must be back as soon as the
        // engine has been constructed.
        QCOMPARE(storage.positionQuantity("C10001", "REG", "HBL"), held);
        QCOMPARE(storage.cashBalance("C10001"), cash);
        QCOMPARE(engine.pendingBuyValue("C10001"), (60 + 200) * bid.toDouble());

        // The rest of the first order fills, oldest first; the second is cancelled.
        Q_EMIT market.traded(at, bid.toDouble(), 60);
        // Status 2 proves that the 40 filled earlier were restored, as 40 + 60 makes 100. An
        // engine that had forgotten them would report a partial fill.
        QCOMPARE(sandboxtest::pmFields(
                     QJsonDocument::fromJson(frames.value(0).value(1).toString().toUtf8()).object())
                     .value("39"),
                 QStringLiteral("2"));
        QCOMPARE(storage.positionQuantity("C10001", "REG", "HBL"), held + 60);
        frames.clear();
        // The ids were given out by the first engine and must still be understood by the second.
        engine.handle("CUST01",
                      parseOrderRequest(sandboxtest::cancelText(
                                            "C10001", exchIds.at(1), houseIds.at(1), "1", "HBL",
                                            "REG", "1234", "BUY", sandboxtest::freshHash())
                                            .toUtf8()));
        QCOMPARE(sandboxtest::pmFields(
                     QJsonDocument::fromJson(frames.value(0).value(1).toString().toUtf8()).object())
                     .value("39"),
                 QStringLiteral("4"));
        QCOMPARE(engine.pendingBuyValue("C10001"), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestSandboxOrderBook)
#include "test_sandbox_order_book.moc"
