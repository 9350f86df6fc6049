#include "app/order_status/message_window.h"
#include "app/order_status/order_status_parser.h"
#include "app/order_status/order_time.h"
#include "app/order_status/outstanding_store.h"
#include "engine/api/clock.h"
#include "fake_log_source.h"

#include <QtTest>
#include <ctime>

using namespace app::order_status;

namespace {
OrderStatusFields ev(const QString& text) {
    return parseTagValueOrderMessage(QStringView(text));
}

const QStringList kHeader{"house_terminal_no", "market_type", "security_symbol",
                          "order_price",       "ordered_qty", "order_cum_qty",
                          "remaining_qty",     "client_code", "exch_order_id",
                          "house_order_id",    "order_side",  "house_order_side"};

struct Fixture {
    engine::FakeClock clock{QDateTime(QDate(2026, 1, 5), QTime(10, 0))};
    FakeLogSource source;
    MessageWindowList list;
    MessageWindowQueue queue{clock};
    DOutstandingLogsStore store{clock, &source, &queue, [] { return true; }};
    Fixture() { queue.setTarget(&list); }

    // Loads an empty snapshot, so that live events flow.
    void ready(const QList<QStringList>& rows = {}) {
        store.outstandingLogsInitialLoad();
        source.outstanding.takeFirst()(tableReply(true, kHeader, rows), {});
    }
    QStringList ids() const {
        QStringList out;
        for (const auto& r : store.rows())
            out << r.exchangeOrderId + ":" + r.remainingQty;
        return out;
    }
};
} // namespace

class TestOutstandingStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void eventEffects_data();
    void eventEffects();
    void batchesAnnounceOncePerChange();
    void matchByHouseOrOriginalId();
    void snapshotThenBufferedEvents();
    void resynchroniseReplacesRowsAndHoldsEvents();
    void snapshotFailures_data();
    void snapshotFailures();
    void orderTimes_data();
    void orderTimes();
};

void TestOutstandingStore::initTestCase() {
    qputenv("TZ", "Asia/Karachi"); // UTC+5, no daylight saving
    tzset();
}

void TestOutstandingStore::eventEffects_data() {
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("rows");
    const QString newE1 = "37=E1|11=H1|39=0|38=100|151=100|55=ABC|54=1|1180=01|44=10";
    QTest::newRow("new") << QStringList{newE1} << QStringList{"E1:100"};
    QTest::newRow("new newest first")
        << QStringList{newE1, "37=E2|39=0|38=5|55=X|54=2"} << QStringList{"E2:5", "E1:100"};
    QTest::newRow("new without remaining takes ordered")
        << QStringList{"37=E3|39=0|38=40"} << QStringList{"E3:40"};
    QTest::newRow("new with nothing remaining adds nothing")
        << QStringList{"37=E4|39=0|38=40|151=0"} << QStringList{};
    QTest::newRow("partial fill") << QStringList{newE1, "37=E1|39=1|14=30|151=70"}
                                  << QStringList{"E1:70"};
    QTest::newRow("partial fill to zero removes")
        << QStringList{newE1, "37=E1|39=1|14=100|151=0"} << QStringList{};
    QTest::newRow("fill") << QStringList{newE1, "37=E1|39=2"} << QStringList{};
    QTest::newRow("trade") << QStringList{newE1, "37=E1|150=F"} << QStringList{};
    QTest::newRow("cancel") << QStringList{newE1, "37=E1|39=4"} << QStringList{};
    QTest::newRow("reject") << QStringList{newE1, "37=E1|39=8"} << QStringList{};
    QTest::newRow("replace") << QStringList{newE1, "37=E1|39=5|38=150|151=150|44=10.5"}
                             << QStringList{"E1:150"};
    QTest::newRow("cancel refused keeps the order")
        << QStringList{newE1, "37=E1|434=1|39=4"} << QStringList{"E1:100"};
    QTest::newRow("change refused keeps the order")
        << QStringList{newE1, "37=E1|150=8|434=2"} << QStringList{"E1:100"};
    QTest::newRow("no ids ignored") << QStringList{"39=0|38=5"} << QStringList{};
    QTest::newRow("cancel of unknown") << QStringList{"37=E9|39=4"} << QStringList{};
    QTest::newRow("unknown status") << QStringList{newE1, "37=E1|39=C"} << QStringList{"E1:100"};
    QTest::newRow("status from exec type")
        << QStringList{"37=E5|150=A|38=3"} << QStringList{"E5:3"};
}

void TestOutstandingStore::eventEffects() {
    QFETCH(QStringList, events);
    QFETCH(QStringList, rows);
    Fixture f;
    f.ready();
    for (const QString& e : events)
        f.store.applyOutstandingFeedMessage(ev(e));
    f.clock.advance(DOutstandingLogsStore::kBatchMs);
    QCOMPARE(f.ids(), rows);
}

void TestOutstandingStore::batchesAnnounceOncePerChange() {
    Fixture f;
    f.ready();
    QSignalSpy changed(&f.store, &DOutstandingLogsStore::rowsChanged);
    const int v = f.store.version();
    f.store.applyOutstandingFeedMessage(ev("37=E1|39=0|38=10|55=ABC|1180=01|54=G|60=10:15:00"));
    f.clock.advance(100);
    f.store.applyOutstandingFeedMessage(ev("37=E2|39=0|38=10"));
    QCOMPARE(changed.count(), 0);
    f.clock.advance(50);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(f.store.version(), v + 1);
    const OutstandingOrderRow& r = f.store.rows().last();
    QCOMPARE(r.market, QStringLiteral("REG"));
    QCOMPARE(r.sideText, QStringLiteral("LBUY"));
    QCOMPARE(r.price, QStringLiteral("0.0"));
    QCOMPARE(r.timeText, QStringLiteral("01/05/2026 10:15:00 AM"));

    // A batch that changes nothing raises nothing.
    f.store.applyOutstandingFeedMessage(ev("37=E9|39=4"));
    f.clock.advance(150);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(f.store.version(), v + 1);
}

void TestOutstandingStore::matchByHouseOrOriginalId() {
    Fixture f;
    f.ready();
    f.store.applyOutstandingFeedMessage(ev("11=H1|39=0|38=10|55=ABC"));
    f.clock.advance(150);
    QCOMPARE(f.store.findOutstandingRowIndex(ev("11=H1")), 0);
    QCOMPARE(f.store.findOutstandingRowIndex(ev("41=H1|11=H2")), 0);
    QCOMPARE(f.store.findOutstandingRowIndex(ev("37=E1")), -1);
    // The acknowledgement names it by house id and gives it its exchange id.
    f.store.applyOutstandingFeedMessage(ev("11=H1|37=E1|39=0|151=10"));
    f.store.applyOutstandingFeedMessage(ev("41=H1|11=H2|39=5|151=8"));
    f.clock.advance(150);
    QCOMPARE(f.store.rows().size(), 1);
    QCOMPARE(f.store.rows().first().exchangeOrderId, QStringLiteral("E1"));
    QCOMPARE(f.store.rows().first().remainingQty, QStringLiteral("8"));
    // The exchange id it was given now finds it too.
    QCOMPARE(f.store.findOutstandingRowIndex(ev("37=E1")), 0);
    f.store.applyOutstandingFeedMessage(ev("37=E1|39=4"));
    f.clock.advance(150);
    QVERIFY(f.store.rows().isEmpty());
    QCOMPARE(f.store.findOutstandingRowIndex(ev("37=E1")), -1);
    QCOMPARE(f.store.findOutstandingRowIndex(ev("11=H1")), -1);
}

void TestOutstandingStore::snapshotThenBufferedEvents() {
    Fixture f;
    QSignalSpy loading(&f.store, &DOutstandingLogsStore::loadingChanged);
    f.store.outstandingLogsInitialLoad();
    f.store.outstandingLogsInitialLoad(); // one load per run
    QCOMPARE(f.source.outstanding.size(), 1);
    const LogQuery q = f.source.outstandingQueries.first();
    QCOMPARE(q.path, QStringLiteral("/log/outstanding-orders"));
    QCOMPARE(q.members().at(0).second.value_or("null"), QStringLiteral("ALL"));
    QVERIFY(!q.members().at(1).second.has_value()); // hTerminalNo unset: null
    QCOMPARE(q.members().at(7).second.value_or("null"), QStringLiteral("00:00:00"));
    QVERIFY(f.store.loading());

    // Live events during the load: a new order, and a cancel of a snapshot row.
    f.store.applyOutstandingFeedMessage(ev("37=L1|39=0|38=5"));
    f.store.applyOutstandingFeedMessage(ev("37=S2|39=4"));
    QVERIFY(f.store.rows().isEmpty());

    f.source.outstanding.takeFirst()(
        tableReply(true, kHeader,
                   {{"U1", "REG", "ABC", "10", "100", "0", "100", "C1", "S1", "H1", "1", "BUY"},
                    {"U1", "REG", "XYZ", "9", "50", "0", "50", "C1", "S2", "H2", "2", "SELL"},
                    {"U1", "REG", "QQQ", "9", "50", "50", "0", "C1", "S3", "H3", "2", "SELL"}}),
        {});
    QVERIFY(f.store.ready());
    QVERIFY(!f.store.loading());
    QCOMPARE(f.ids(), (QStringList{"L1:5", "S1:100"}));
    QCOMPARE(f.store.version(), 2); // the snapshot, then the buffered batch
    QCOMPARE(loading.count(), 2);
    f.clock.advance(150);
    QCOMPARE(f.list.entries().last().text, QStringLiteral("Outstanding Logs Uploaded"));
    QCOMPARE(f.list.entries().last().colour, 0xFF067A52u);
}

// After a lost link the store reads the working orders again: the rows become the snapshot's,
// events of the meantime are held and applied after it, and a request during a load runs once
// that load ends. Before the first load nothing is asked.
void TestOutstandingStore::resynchroniseReplacesRowsAndHoldsEvents() {
    Fixture f;
    f.store.resynchronise();
    QVERIFY(f.source.outstanding.isEmpty());
    f.ready({{"U1", "REG", "ABC", "10", "100", "0", "100", "C1", "S1", "H1", "1", "BUY"}});
    f.store.applyOutstandingFeedMessage(ev("37=L1|39=0|38=5"));
    f.clock.advance(150);
    QCOMPARE(f.ids(), (QStringList{"L1:5", "S1:100"}));

    f.store.resynchronise();
    f.store.resynchronise(); // asked again during the load
    QCOMPARE(f.source.outstanding.size(), 1);
    QVERIFY(f.store.loading());
    f.store.applyOutstandingFeedMessage(ev("37=S1|39=4"));
    f.store.applyOutstandingFeedMessage(ev("37=L2|39=0|38=7"));
    QCOMPARE(f.ids(), (QStringList{"L1:5", "S1:100"})); // the old rows stay shown meanwhile

    // The back office has an order whose answer was lost (S3) and no longer has L1.
    f.source.outstanding.takeFirst()(
        tableReply(true, kHeader,
                   {{"U1", "REG", "ABC", "10", "100", "0", "100", "C1", "S1", "H1", "1", "BUY"},
                    {"U1", "REG", "XYZ", "9", "50", "0", "50", "C1", "S3", "H3", "2", "SELL"}}),
        {});
    QCOMPARE(f.ids(), (QStringList{"L2:7", "S3:50"}));
    QCOMPARE(f.source.outstanding.size(), 1); // the second request
    QVERIFY(f.store.loading());
    f.source.outstanding.takeFirst()(
        tableReply(true, kHeader,
                   {{"U1", "REG", "XYZ", "9", "50", "0", "50", "C1", "S3", "H3", "2", "SELL"},
                    {"U1", "REG", "QQQ", "9", "7", "0", "7", "C1", "L2", "H4", "1", "BUY"}}),
        {});
    QCOMPARE(f.ids(), (QStringList{"S3:50", "L2:7"}));
    QVERIFY(f.store.ready() && !f.store.loading());
    QVERIFY(f.source.outstanding.isEmpty());
}

void TestOutstandingStore::snapshotFailures_data() {
    QTest::addColumn<bool>("online");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("line");
    QTest::newRow("offline") << false << QJsonObject() << QString()
                             << "Outstanding Logs failed: No internet connection";
    QTest::newRow("refused, empty msg") << true << QJsonObject{{"success", false}, {"errCode", 0}}
                                        << QString() << "Outstanding Logs failed: server error";
    QTest::newRow("refused with code")
        << true << QJsonObject{{"success", false}, {"msg", "Session expired"}, {"errCode", 401}}
        << QString() << "Outstanding Logs failed: Session expired (401)";
    QTest::newRow("request failed") << true << QJsonObject() << "timed out"
                                    << "Outstanding Logs failed: timed out";
}

void TestOutstandingStore::snapshotFailures() {
    QFETCH(bool, online);
    QFETCH(QJsonObject, reply);
    QFETCH(QString, error);
    QFETCH(QString, line);
    Fixture f;
    f.source.online = online;
    f.store.applyOutstandingFeedMessage(ev("37=L1|39=0|38=5"));
    f.store.outstandingLogsInitialLoad();
    if (online)
        f.source.outstanding.takeFirst()(reply, error);
    QVERIFY(f.store.ready());
    QCOMPARE(f.ids(), QStringList{"L1:5"}); // live events still flow
    f.clock.advance(150);
    QCOMPARE(f.list.entries().last().text, line);
    QCOMPARE(f.list.entries().last().colour, 0xFFBE2233u);
}

void TestOutstandingStore::orderTimes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("utc with fraction") << "20250301-09:15:30.123"
                                       << "03/01/2025 02:15:30 PM";
    QTest::newRow("bare time is today") << "09:05:00"
                                        << "01/05/2026 09:05:00 AM";
    QTest::newRow("empty is now") << ""
                                  << "01/05/2026 10:00:00 AM";
    QTest::newRow("neither") << "yesterday"
                             << "yesterday";
    QTest::newRow("bad date part") << "2025-03-01"
                                   << "2025-03-01";
}

void TestOutstandingStore::orderTimes() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(formatOrderTime(text, QDateTime(QDate(2026, 1, 5), QTime(10, 0))), shown);
}

QTEST_GUILESS_MAIN(TestOutstandingStore)
#include "test_outstanding_store.moc"
