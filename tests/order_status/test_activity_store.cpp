/*
 * Drives the activity store with a fake clock and a fake log source, and checks its rows, load
 * state and message lines. Tag texts become live events through ev(), while page() builds the
 * snapshot replies that a test hands to the callbacks waiting in the source. The test must answer
 * requests and move the clock itself, since live rows wait for a flush and message lines for the
 * queue. Rows are compared newest first as "house id/status".
 */
#include "app/order_status/activity_store.h"
#include "app/order_status/message_window.h"
#include "app/order_status/order_status_parser.h"
#include "engine/api/clock.h"
#include "fake_log_source.h"

#include <QtTest>

using namespace app::order_status;

namespace {
OrderStatusFields ev(const QString& text) {
    return parseTagValueOrderMessage(QStringView(text));
}

// Column order for every row given to page(): the seventh value, created_datetime, is the one the
// store sends back as the next page's cursor.
const QStringList kHeader{"house_order_id", "order_id",   "order_status",     "filled_qty",
                          "remaining_qty",  "order_time", "created_datetime", "symbol_code"};

// A negative total leaves recordsCount out, so the store cannot tell from a count that it has
// everything; an empty max leaves out the ceiling.
QJsonObject page(const QList<QStringList>& rows, int total = -1, const QString& max = {}) {
    QJsonObject extra;
    if (total >= 0)
        extra.insert("recordsCount", QString::number(total));
    if (!max.isEmpty())
        extra.insert("maxDateTime", max);
    return tableReply(true, kHeader, rows, extra);
}

struct Fixture {
    engine::FakeClock clock{QDateTime(QDate(2026, 1, 5), QTime(10, 0))};
    FakeLogSource source;
    MessageWindowList list;
    MessageWindowQueue queue{clock};
    // Declared after the clock, source and queue it is built from, so it is also destroyed before
    // them.
    DActivityLogsStore store{clock, &source, &queue, [] { return false; }};
    Fixture() { queue.setTarget(&list); }
    // Needs a client list request to be waiting, as takeFirst() on an empty list is not allowed.
    void answerClientList() {
        source.clientLists.takeFirst()(QJsonObject{{"success", true}, {"codes", "C1"}}, {});
    }
    QStringList keys() const {
        QStringList out;
        for (const auto& r : store.rows())
            out << r.houseOrderId + "/" + r.status;
        return out;
    }
    QStringList lines() const {
        QStringList out;
        for (const auto& e : list.entries())
            out << e.text;
        return out;
    }
};
} // namespace

class TestActivityStore : public QObject {
    Q_OBJECT
private slots:
    void liveRowsNewestFirstIn400msBatches();
    void repeatedEventAddsOneRow();
    void keySetForgetsTheOldest();
    void pagedSnapshotMergesWithLiveWithoutDuplicates();
    void pageStops();
    void failures_data();
    void failures();
    void livePriceOfFills();
    void resynchroniseReadsTheDayAgain();
};

void TestActivityStore::liveRowsNewestFirstIn400msBatches() {
    Fixture f;
    f.source.online = false;
    f.store.activityLogsInitialLoad();
    // Attached after the load has started, so only signals from the live rows are counted.
    QSignalSpy changed(&f.store, &DActivityLogsStore::rowsChanged);
    f.store.applyActivityFeedMessage(ev("11=H1|37=E1|39=0|60=10:00:01"));
    f.store.applyActivityFeedMessage(ev("11=H1|37=E1|39=1|14=5|60=10:00:02"));
    f.store.applyActivityFeedMessage(ev("39=0"));        // no order id: dropped
    f.store.applyActivityFeedMessage(ev("11=H1|434=1")); // refused cancel: dropped
    // The clock has not moved since the first event, so 399 ms is one short of the flush. The next
    // millisecond brings both rows out under a single signal.
    f.clock.advance(399);
    QCOMPARE(changed.count(), 0);
    f.clock.advance(1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(f.keys(), (QStringList{"H1/1", "H1/0"}));
    f.store.applyActivityFeedMessage(ev("11=H1|37=E1|39=2|14=10|60=10:00:03"));
    f.clock.advance(400);
    QCOMPARE(f.keys(), (QStringList{"H1/2", "H1/1", "H1/0"}));
    QCOMPARE(f.store.rows().first().cumQty, QStringLiteral("10"));
}

void TestActivityStore::repeatedEventAddsOneRow() {
    Fixture f;
    f.source.online = false;
    f.store.activityLogsInitialLoad();
    const auto e = ev("11=H1|37=E1|39=0|38=5|151=5|60=10:00:01");
    f.store.applyActivityFeedMessage(e);
    f.clock.advance(400);
    // Sent again after its row was flushed: the repeat must be recognised across batches, not just
    // within one.
    f.store.applyActivityFeedMessage(e);
    f.clock.advance(400);
    QCOMPARE(f.store.rows().size(), 1);
}

void TestActivityStore::keySetForgetsTheOldest() {
    Fixture f;
    f.source.online = false;
    f.store.activityLogsInitialLoad();
    // The bound is inclusive: H0 to H(kMaxKeys) is one key more than the set holds, which pushes
    // out H0 alone.
    for (int i = 0; i <= DActivityLogsStore::kMaxKeys; ++i)
        f.store.applyActivityFeedMessage(ev(QStringLiteral("11=H%1|39=0|60=10:00:00").arg(i)));
    // H1 has to be tried before H0, because adding H0 again pushes out the next oldest key, H1.
    f.store.applyActivityFeedMessage(ev("11=H1|39=0|60=10:00:00")); // still remembered
    f.store.applyActivityFeedMessage(ev("11=H0|39=0|60=10:00:00")); // forgotten: a new row
    f.clock.advance(400);
    // kMaxKeys + 1 rows from the loop, none for H1 and one for the second H0. Forgetting a key
    // does not remove its row, so H0 is listed twice.
    QCOMPARE(f.store.rows().size(), DActivityLogsStore::kMaxKeys + 2);
    QCOMPARE(f.store.rows().first().houseOrderId, QStringLiteral("H0"));
}

void TestActivityStore::pagedSnapshotMergesWithLiveWithoutDuplicates() {
    Fixture f;
    f.store.activityLogsInitialLoad();
    QVERIFY(f.store.loading());
    // Events during the load: one repeats a snapshot row, one is new.
    f.store.applyActivityFeedMessage(ev("11=H2|37=E2|39=0|14=0|151=5|60=10:00:02"));
    f.store.applyActivityFeedMessage(ev("11=H3|37=E3|39=0|14=0|151=7|60=10:00:03"));

    QCOMPARE(f.source.pages.size(), 1);
    QCOMPARE(f.source.pages.first().cursor, QString());
    // Two rows of a total of 3, so another page is due. It starts from the last row's
    // created_datetime, T2, under the ceiling MAX that this reply gave.
    f.source.pages.takeFirst().done(
        page({{"H1", "E1", "0", "0", "9", "01/05/2026 10:00:01 AM", "T1", "A"},
              {"H2", "E2", "0", "0", "5", "01/05/2026 10:00:02 AM", "T2", "B"}},
             3, "MAX"),
        {});
    QCOMPARE(f.source.pages.size(), 1);
    QCOMPARE(f.source.pages.first().cursor, QStringLiteral("T2"));
    QCOMPARE(f.source.pages.first().ceiling, QStringLiteral("MAX"));
    // The next page repeats the seam row and completes the total.
    f.source.pages.takeFirst().done(
        page({{"H2", "E2", "0", "0", "5", "01/05/2026 10:00:02 AM", "T2", "B"},
              {"H4", "E4", "4", "0", "0", "01/05/2026 10:00:04 AM", "T4", "C"}}),
        {});
    // The pages brought four rows, but H2 came twice; the three distinct ones meet the total of 3
    // and no further page is asked for.
    QVERIFY(f.source.pages.isEmpty());
    QVERIFY(f.store.loading()); // the client list is still out
    f.answerClientList();
    QVERIFY(!f.store.loading());
    QCOMPARE(f.store.clientList().value("codes").toString(), QStringLiteral("C1"));
    // Pages run oldest first and the store's rows newest first. H3 came in live during the load
    // and still waits for its flush.
    QCOMPARE(f.keys(), (QStringList{"H4/4", "H2/0", "H1/0"}));
    f.clock.advance(400);
    // H3 goes on top although H4 has the later time: a live row is placed by arrival, not sorted
    // by time. The live H2 adds nothing, as the snapshot already has it.
    QCOMPARE(f.keys(), (QStringList{"H3/0", "H4/4", "H2/0", "H1/0"}));
    QCOMPARE(f.lines().mid(0, 2), (QStringList{"Activity Logs Uploaded", "Trade Logs Uploaded"}));
    QCOMPARE(f.list.entries().first().colour, 0xFF26A474u);
}

void TestActivityStore::pageStops() {
    Fixture f;
    f.store.activityLogsInitialLoad();
    f.answerClientList();
    // No total is given here, so only the cursor can end the load. T1 differs from the empty first
    // cursor, so a second page is requested.
    f.source.pages.takeFirst().done(page({{"H1", "E1", "0", "0", "9", "t", "T1", "A"}}), {});
    // Same cursor again: no progress, the load stops.
    f.source.pages.takeFirst().done(page({{"H2", "E2", "0", "0", "9", "t", "T1", "A"}}), {});
    QVERIFY(f.source.pages.isEmpty());
    // The page that ended the load still counts: its H2 row is kept.
    QCOMPARE(f.store.rows().size(), 2);

    Fixture g;
    g.store.activityLogsInitialLoad();
    g.answerClientList();
    g.source.pages.takeFirst().done(page({{"H1", "E1", "0", "0", "9", "t", "", "A"}}), {});
    QVERIFY(g.source.pages.isEmpty()); // an empty record time stops too
    QVERIFY(g.store.ready());
}

void TestActivityStore::failures_data() {
    QTest::addColumn<int>("goodPages");
    QTest::addColumn<QJsonObject>("refusal");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("rows");
    // An empty message with code 0 falls back to "server error"; a non-zero code is added in
    // brackets, as in the next case.
    QTest::newRow("first page, empty msg")
        << 0 << QJsonObject{{"success", false}, {"errCode", 0}} << "server error" << 0;
    QTest::newRow("first page with code")
        << 0 << QJsonObject{{"success", false}, {"msg", "Denied"}, {"errCode", 403}}
        << "Denied (403)" << 0;
    // Two good pages of 500 rows give 1000 of the announced 2400, and the page number in the text
    // counts from 1.
    QTest::newRow("third page") << 2 << QJsonObject{{"success", false}, {"msg", "Busy"}}
                                << QString::fromUtf8("page 3 Busy \u2014 showing 1000 of 2400")
                                << 1000;
}

void TestActivityStore::failures() {
    QFETCH(int, goodPages);
    QFETCH(QJsonObject, refusal);
    QFETCH(QString, error);
    QFETCH(int, rows);
    Fixture f;
    f.store.activityLogsInitialLoad();
    f.answerClientList();
    for (int p = 0; p < goodPages; ++p) {
        QList<QStringList> data;
        // Ids differ across pages so that no row is dropped as a repeat, and so do the times: the
        // cursor moves from T0_499 to T1_499 and the load goes on.
        for (int i = 0; i < 500; ++i)
            data << QStringList{QStringLiteral("H%1_%2").arg(p).arg(i), "E", "0", "0", "1", "t",
                                QStringLiteral("T%1_%2").arg(p).arg(i), "A"};
        f.source.pages.takeFirst().done(page(data, 2400), {});
    }
    f.source.pages.takeFirst().done(refusal, {});
    QCOMPARE(f.store.lastError(), error);
    QCOMPARE(f.store.rows().size(), rows);
    f.clock.advance(150);
    // One failed page load is reported under both names with the same text, even though the client
    // list was answered well.
    QCOMPARE(f.lines(),
             (QStringList{"Activity Logs failed: " + error, "Trade Logs failed: " + error}));
    QCOMPARE(f.list.entries().first().colour, 0xFFDD5F60u);
}

void TestActivityStore::livePriceOfFills() {
    Fixture f;
    f.source.online = false;
    f.store.activityLogsInitialLoad();
    // Both prices are present in both events, so the status decides: the fill (39=2) shows 10.25
    // from tag 31, the new order (39=0) shows 10.5 from tag 44.
    f.store.applyActivityFeedMessage(ev("11=H1|39=2|31=10.25|44=10.5|32=4|1180=03|54=Y"));
    f.store.applyActivityFeedMessage(ev("11=H2|39=0|31=10.25|44=10.5"));
    f.clock.advance(400);
    // Index 1 is the first event sent, since the newer H2 sits at 0.
    QCOMPARE(f.store.rows().at(1).price, QStringLiteral("10.25"));
    QCOMPARE(f.store.rows().at(1).cumQty, QStringLiteral("4")); // filled qty stands in
    QCOMPARE(f.store.rows().at(1).market, QStringLiteral("FUT"));
    QCOMPARE(f.store.rows().at(1).sideText, QStringLiteral("SHORT SELL"));
    QCOMPARE(f.store.rows().at(0).price, QStringLiteral("10.5"));
    QCOMPARE(f.store.rows().at(0).stopPrice, QStringLiteral("0.0"));
    f.clock.advance(150);
    QCOMPARE(f.lines().first(), QStringLiteral("Activity Logs failed: No internet connection"));
}

void TestActivityStore::resynchroniseReadsTheDayAgain() {
    Fixture f;
    f.store.resynchronise(); // nothing loaded yet: nothing to read again
    QVERIFY(f.source.pages.isEmpty());
    f.store.activityLogsInitialLoad();
    f.answerClientList();
    // A total of 1 ends this load after one page, which makes the store ready for a re-read.
    f.source.pages.takeFirst().done(page({{"H1", "E1", "0", "0", "9", "t1", "T1", "A"}}, 1), {});
    QVERIFY(f.store.ready());
    // Left unflushed on purpose: the clock does not move before the re-read starts.
    f.store.applyActivityFeedMessage(ev("11=H2|37=E2|39=0|60=10:00:02"));

    f.store.resynchronise();
    f.store.resynchronise(); // asked again during the re-read
    QVERIFY(f.store.loading());
    QVERIFY(f.source.clientLists.isEmpty()); // the account list is not read again
    // Two calls, one request: the second call is kept and sends its own request once the first
    // re-read has ended.
    QCOMPARE(f.source.pages.size(), 1);
    QCOMPARE(f.keys(), (QStringList{"H2/0", "H1/0"})); // the waiting row went in first
    f.store.applyActivityFeedMessage(ev("11=H5|37=E5|39=0|60=10:00:05"));
    f.clock.advance(400);
    QCOMPARE(f.keys(), (QStringList{"H2/0", "H1/0"})); // held until the re-read ends

    // The back office has a fill made while the link was down (H1 filled).
    f.source.pages.takeFirst().done(page({{"H1", "E1", "0", "0", "9", "t1", "T1", "A"},
                                          {"H2", "E2", "0", "0", "5", "t2", "T2", "B"},
                                          {"H1", "E1", "2", "9", "0", "t3", "T3", "A"}},
                                         3),
                                    {});
    f.clock.advance(400);
    // H1/0 and H2/0 come back in the re-read yet show once each, H1/2 is added, and the held H5
    // stands above them.
    QCOMPARE(f.keys(), (QStringList{"H5/0", "H1/2", "H2/0", "H1/0"}));

    // The second re-read fails: the rows stay.
    QCOMPARE(f.source.pages.size(), 1);
    // An empty reply with an error text is how a transport failure reaches the store.
    f.source.pages.takeFirst().done({}, QStringLiteral("timed out"));
    QVERIFY(f.store.ready() && !f.store.loading());
    QCOMPARE(f.keys(), (QStringList{"H5/0", "H1/2", "H2/0", "H1/0"}));
    f.clock.advance(150);
    QVERIFY(f.lines().contains("Activity Logs failed: timed out"));
    // A failed re-read is not retried by itself.
    QVERIFY(f.source.pages.isEmpty());
}

// Runs without a GUI application, so no display is needed. The moc include that follows is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestActivityStore)
#include "test_activity_store.moc"
