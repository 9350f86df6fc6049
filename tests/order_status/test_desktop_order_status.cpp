/*
 * Feeds raw order events, order replies and market status messages to the handler and checks what
 * comes out in the message list, the two stores and the signals. Stores and queue are the ordinary
 * ones; the clock and the log source are fakes. An accepted text updates the stores, and any line
 * for the user waits in the queue until the clock moves, so the tests read lines through
 * newLines(), which moves it. Each test builds its own Fixture and so starts with fresh stores and
 * a fresh list.
 */
#include "app/order_status/activity_store.h"
#include "app/order_status/desktop_order_status_handler.h"
#include "app/order_status/message_window.h"
#include "app/order_status/outstanding_store.h"
#include "engine/api/clock.h"
#include "fake_log_source.h"

#include <QtTest>

using namespace app::order_status;

namespace {
// Member order matters: members are built top to bottom, and the queue, the stores and the handler
// take references or pointers to the ones above them. The handler's callbacks capture this, so a
// Fixture must stay where it was built and not be copied or moved. They read user and dark when
// called, which lets a test change either one midway.
struct Fixture {
    engine::FakeClock clock;
    FakeLogSource source;
    MessageWindowList list;
    MessageWindowQueue queue{clock};
    DActivityLogsStore activity{clock, &source, &queue};
    DOutstandingLogsStore outstanding{clock, &source, &queue};
    // Blanks and lower case on purpose: events carrying 9010=T1 must still count as this user's
    // own, so the match has to ignore both.
    QString user = " t1 ";
    bool dark = true;
    DesktopOrderStatusHandler handler{queue, &activity, &outstanding, [this] { return user; },
                                      [this] { return dark; }};
    Fixture() {
        source.online = false;
        queue.setTarget(&list);
        activity.activityLogsInitialLoad();
        outstanding.outstandingLogsInitialLoad();
        clock.advance(400);
        seen = int(list.entries().size()); // the load-result lines
    }
    // Returns the lines added since the last call and moves the mark, so a second call without new
    // events gives an empty list. It relies on the list growing at its end: with seen at 2 and
    // three entries, only the third is returned.
    QStringList newLines() {
        clock.advance(400);
        QStringList out;
        for (const auto& e : list.entries().mid(seen))
            out << e.text;
        seen = int(list.entries().size());
        return out;
    }
    int seen = 0;
};
} // namespace

class TestDesktopOrderStatus : public QObject {
    Q_OBJECT
private slots:
    void noticeReachesTheWindowAndStoresTakeTheEvent();
    void otherTerminalsUpdateStoresOnly();
    void replies_data();
    void replies();
    void replyHoldingAnOrderStatusIsOne();
    void marketStatus();
};

void TestDesktopOrderStatus::noticeReachesTheWindowAndStoresTakeTheEvent() {
    Fixture f;
    QSignalSpy events(&f.handler, &DesktopOrderStatusHandler::orderEventReceived);
    f.handler.handleOrderStatusDesktop(
        "54=1|150=0|39=0|37=77|38=100|55=ABC|44=10.5|1180=REG|448=C1|452=5|9010=T1");
    // Comparing the whole list also proves that exactly one line was written. The price 44=10.5 is
    // shown with two decimals, and C1 is taken from 448.
    QCOMPARE(f.newLines(), QStringList{"Buy Order 77 100 ABC at 10.50 Queued in the Regular Book "
                                       "Regular Market for Account # C1"});
    QCOMPARE(f.list.entries().last().colour, 0xFF00C7C6u);
    QCOMPARE(events.count(), 1);
    QCOMPARE(f.outstanding.rows().size(), 1);
    QCOMPARE(f.activity.rows().size(), 1);

    // Same order number 77 as above, now filled for the whole 100. The activity store gains a
    // second row for it while the outstanding store loses its only one.
    f.handler.handleOrderStatusDesktop("54=1|150=F|39=2|37=77|32=100|31=10.5|151=0|17=T1|55=ABC");
    QCOMPARE(f.newLines().size(), 1);
    QVERIFY(f.outstanding.rows().isEmpty()); // the fill took the order out
    QCOMPARE(f.activity.rows().size(), 2);

    // Reject lines take the colour decided at first use, also after the theme changes.
    f.handler.handleOrderStatusDesktop("54=2|150=8|37=78|55=ABC|1180=REG|103=20009");
    f.dark = false;
    f.handler.handleOrderStatusDesktop("54=2|150=8|37=79|55=ABC|1180=REG|103=20009");
    // Called only to move the clock and flush the queue; without it last() would still be the
    // fill's line.
    f.newLines();
    QCOMPARE(f.list.entries().last().colour, 0xFFFFFFFFu);
}

void TestDesktopOrderStatus::otherTerminalsUpdateStoresOnly() {
    Fixture f;
    // T2 is not the fixture's user, so no line is written, yet the order is still stored.
    f.handler.handleOrderStatusDesktop("54=1|150=0|39=0|37=77|38=100|55=ABC|44=10|9010=T2");
    QVERIFY(f.newLines().isEmpty());
    QCOMPARE(f.outstanding.rows().size(), 1);
    f.handler.handleOrderStatusDesktop("54=1|150=0|39=0|37=78|38=100|55=ABC|44=10");
    QCOMPARE(f.newLines().size(), 1); // no terminal: always shown
    f.user.clear();
    f.handler.handleOrderStatusDesktop("54=1|150=0|39=0|37=79|38=100|55=ABC|44=10|9010=T2");
    QCOMPARE(f.newLines().size(), 1); // no user id: shown
}

// QtTest runs this before replies() and calls that once per row. An "mr" payload is a reject code,
// as text or number: a known one becomes its reason, an unknown one such as 12345 is shown as it
// came. "or" shows msg or a fixed text when there is none, and "br" adds the whole payload as
// compact JSON.
void TestDesktopOrderStatus::replies_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QJsonValue>("payload");
    QTest::addColumn<QString>("line");
    QTest::newRow("mr known") << "mr" << QJsonValue("20009")
                              << "Rejected Order Price is out of limit range.";
    QTest::newRow("mr number") << "mr" << QJsonValue(20009)
                               << "Rejected Order Price is out of limit range.";
    QTest::newRow("mr unknown") << "mr" << QJsonValue("12345") << "Rejected Order 12345";
    QTest::newRow("or with msg") << "or" << QJsonValue(QJsonObject{{"msg", "Limit exceeded"}})
                                 << "Limit exceeded";
    QTest::newRow("or without msg") << "or" << QJsonValue(QJsonObject{}) << "Order Rejected";
    QTest::newRow("br") << "br" << QJsonValue(QJsonObject{{"msg", "Bulk refused"}})
                        << R"(Bulk refused ( {"msg":"Bulk refused"} ))";
}

void TestDesktopOrderStatus::replies() {
    QFETCH(QString, kind);
    QFETCH(QJsonValue, payload);
    QFETCH(QString, line);
    Fixture f;
    QSignalSpy replies(&f.handler, &DesktopOrderStatusHandler::orderReplyReceived);
    f.handler.handleOrderReplyDesktop(kind, payload);
    QCOMPARE(f.newLines(), QStringList{line});
    QCOMPARE(f.list.entries().last().colour, 0xFFFFFFFFu);
    QCOMPARE(replies.count(), 1);
}

void TestDesktopOrderStatus::replyHoldingAnOrderStatusIsOne() {
    Fixture f;
    QSignalSpy replies(&f.handler, &DesktopOrderStatusHandler::orderReplyReceived);
    // The payload is text with both | and =, so it takes the order status path although it came as
    // a reply: the reply signal stays silent. No 448 is given, so nothing stands after "Account
    // #"; the blanks are part of the expected text.
    f.handler.handleOrderReplyDesktop("mr",
                                      QJsonValue("54=1|150=8|37=5|55=ABC|1180=REG|103=20009"));
    QCOMPARE(f.newLines(), QStringList{"Buy Order  Rejected in Regular Market for symbol ABC "
                                       "Account #  (Price is out of limit range.)"});
    QCOMPARE(replies.count(), 0);
}

void TestDesktopOrderStatus::marketStatus() {
    Fixture f;
    QSignalSpy phase(&f.handler, &DesktopOrderStatusHandler::regularMarketPhaseChanged);
    // Six parts split by |: the market, the phase code and the text to show come first. T on REG
    // gives OPENED.
    f.handler.handleMarketStatusMessageDesktop(
        QJsonObject{{"m", "REG|T|Market opened|x|y|z"}, {"r", false}});
    QCOMPARE(f.newLines(), QStringList{"Market opened"});
    QCOMPARE(f.handler.regularMarketPhase(), QStringLiteral("OPENED"));
    // Without "r" the message counts as live, so its text is shown even though the phase stays the
    // same.
    f.handler.handleMarketStatusMessageDesktop(QJsonObject{{"m", "REG|T|Again|x|y|z"}});
    QCOMPARE(phase.count(), 1); // unchanged phase: no announcement
    // Another market's text is shown too, but it must not move the regular market's phase.
    f.handler.handleMarketStatusMessageDesktop(QJsonObject{{"m", "FUT|E|Fut closed|x|y|z"}});
    QCOMPARE(f.handler.regularMarketPhase(), QStringLiteral("OPENED"));
    // Neither this replayed message nor the next one, which has five parts instead of six, may add
    // a line or touch the phase.
    f.handler.handleMarketStatusMessageDesktop(
        QJsonObject{{"m", "REG|E|Replay|x|y|z"}, {"r", true}});
    f.handler.handleMarketStatusMessageDesktop(QJsonObject{{"m", "REG|E|Five|x|y"}});
    QCOMPARE(f.newLines(), (QStringList{"Again", "Fut closed"}));
    QCOMPARE(f.handler.regularMarketPhase(), QStringLiteral("OPENED"));
}

// The guiless main makes a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestDesktopOrderStatus)
#include "test_desktop_order_status.moc"
