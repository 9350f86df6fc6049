// The window's order follow-up: message-socket traffic through the router reaches the stores, the
// message window queue and the Message Window panel body.
#include "app/connections/desktop_feed_router.h"
#include "app/connections/feed_dispatcher.h"
#include "app/order_status/order_follow_up.h"
#include "app/order_status/ui/message_window_body.h"
#include "engine/api/clock.h"
#include "fake_log_source.h"

#include <QtTest>

using namespace app::order_status;
using app::connections::ServerKind;

namespace {
// Wires the fake clock, log source, dispatcher and router to one OrderFollowUp. Members are
// destroyed in reverse order, so followUp goes first, while the clock, source and router it was
// given still exist; keep it declared last.
struct Fixture {
    engine::FakeClock clock;
    FakeLogSource source;
    app::connections::FeedDispatcher dispatcher;
    app::connections::DesktopFeedRouter router{dispatcher, clock};
    OrderFollowUp followUp{{&clock, &source, [] { return QStringLiteral("CUST01"); }, {}}};

    Fixture() { followUp.attachRouter(router); }
    // Wraps the payload as the message server does, with the kind in t and the data in d. On
    // failure QVERIFY by default returns from this helper only, so the calling test carries on.
    void message(const QString& kind, const QJsonValue& d) {
        QVERIFY(dispatcher.dispatch(QJsonObject{{"t", kind}, {"d", d}}, ServerKind::Message));
    }
    QStringList lines() {
        QStringList out;
        for (const auto& e : followUp.messageList().entries())
            out << e.text;
        return out;
    }
    // Plays the log server for one startSnapshots() run: outstanding rows, then the client list,
    // then one empty page. Each size is checked first because takeFirst() must not be called on an
    // empty list. Rows have to follow the sixteen columns in the order of the header.
    void answerSnapshots(const QList<QStringList>& outstandingRows) {
        followUp.startSnapshots();
        QCOMPARE(source.outstanding.size(), 1);
        source.outstanding.takeFirst()(
            tableReply(true,
                       {"house_terminal_no", "market_type", "security_symbol", "order_price",
                        "ordered_qty", "order_cum_qty", "remaining_qty", "client_code",
                        "exch_order_id", "house_order_id", "order_type", "order_side", "order_time",
                        "order_stop_price", "disclosed_volume", "house_order_side"},
                       outstandingRows),
            {});
        QCOMPARE(source.clientLists.size(), 1);
        source.clientLists.takeFirst()(QJsonObject{{"success", true}}, {});
        QCOMPARE(source.pages.size(), 1);
        source.pages.takeFirst().done(tableReply(true, {"house_order_id"}, {}), {});
    }
};

// Order event as tag=value fields with FIX tag numbers: 54=1 is a buy, 150=0 and 39=0 a new order,
// 38 the quantity, 55 the symbol and 44 the price. A test turns it into a cancel by replacing the
// text 150=0|39=0, so those two fields must stay side by side.
const QString kQueued =
    "54=1|150=0|39=0|37=EX9|11=H9|38=100|55=OGDC|44=10.5|1180=REG|448=C10001|452=5|9010=CUST01|"
    "151=100";
} // namespace

class TestOrderFollowUp : public QObject {
    Q_OBJECT
private slots:
    void orderTrafficReachesStoresAndMessageWindow();
    void eventsBeforeTheSnapshotLandAfterIt();
    void messageWindowBodyShowsNewestFirstAndThePhase();
    void closedFollowUpLeavesNoTimerOnTheClock();
};

void TestOrderFollowUp::orderTrafficReachesStoresAndMessageWindow() {
    Fixture f;
    f.answerSnapshots({});
    // Lets the three upload lines out of the queue now, so that the checks further down can skip
    // them with mid(3).
    f.clock.advance(500);
    QCOMPARE(f.lines(), (QStringList{"Outstanding Logs Uploaded", "Activity Logs Uploaded",
                                     "Trade Logs Uploaded"}));

    f.message("pm", kQueued);
    // A known reject code is put into words, here the price limit text. A code without words, such
    // as 12345 in a later test, is shown as the bare number.
    f.message("mr", "20009");
    f.message("or", QJsonObject{{"msg", "Invalid PIN"}});
    // The text is split at the pipes: REG with T sets the regular market phase to OPENED, and the
    // third part becomes the window line.
    f.message("ht", QJsonObject{{"m", "REG|T|Regular market opened|a|b|c"}, {"r", false}});
    // Nothing before the queue's batch.
    QCOMPARE(f.lines().size(), 3);
    // One advance serves two timers: the four lines leave the message queue and the order enters
    // the outstanding store. This holds only while kBatchMs is no shorter than the queue's own
    // wait.
    f.clock.advance(DOutstandingLogsStore::kBatchMs);
    QCOMPARE(f.lines().mid(3),
             (QStringList{"Buy Order EX9 100 OGDC at 10.50 Queued in the Regular Book Regular "
                          "Market for Account # C10001",
                          "Rejected Order Price is out of limit range.", "Invalid PIN",
                          "Regular market opened"}));
    QCOMPARE(f.followUp.handler().regularMarketPhase(), QStringLiteral("OPENED"));
    QCOMPARE(f.followUp.outstanding().rows().size(), 1);
    QCOMPARE(f.followUp.outstanding().rows().first().exchangeOrderId, QStringLiteral("EX9"));
    f.clock.advance(DActivityLogsStore::kFlushMs);
    QCOMPARE(f.followUp.activity().rowCount(), 1);

    // The cancel answer removes the working order.
    f.message("pm", QString(kQueued).replace("150=0|39=0", "150=4|39=4"));
    f.clock.advance(DOutstandingLogsStore::kBatchMs);
    QVERIFY(f.followUp.outstanding().rows().isEmpty());
    QVERIFY(f.lines().last().contains("Cancelled from the Regular Book"));

    // Detached, the router's traffic no longer reaches the window.
    f.followUp.detachRouter();
    const int before = int(f.lines().size());
    f.message("mr", "20009");
    f.clock.advance(500);
    QCOMPARE(f.lines().size(), before);
}

void TestOrderFollowUp::eventsBeforeTheSnapshotLandAfterIt() {
    Fixture f;
    f.message("pm", kQueued);
    f.clock.advance(500);
    // The event is held, not dropped: the outstanding store shows no row for it until a snapshot
    // has been answered.
    QVERIFY(f.followUp.outstanding().rows().isEmpty());
    // The snapshot does not know the order yet; the held event adds it, once.
    f.answerSnapshots({});
    f.clock.advance(500);
    QCOMPARE(f.followUp.outstanding().rows().size(), 1);
    f.clock.advance(500);
    QCOMPARE(f.followUp.activity().rowCount(), 1);
}

void TestOrderFollowUp::messageWindowBodyShowsNewestFirstAndThePhase() {
    Fixture f;
    ui::MessageWindowBody body(f.followUp.messageList(), &f.followUp.handler());
    body.resize(600, 400);
    body.show();
    QCOMPARE(body.phaseText(), QStringLiteral("Regular Market: -"));
    f.answerSnapshots({{"CUST01", "REG", "OGDC", "10.50", "100", "0", "100", "C10001", "EX1", "H1",
                        "2", "1", "09:30:00", "0", "0", "BUY"}});
    f.message("ht", QJsonObject{{"m", "REG|E|Market closed|a|b|c"}});
    f.message("mr", "12345");
    f.clock.advance(500);
    const QStringList shown = body.shownTexts();
    // Three upload lines, one market line and one reject make five. The body turns the list's
    // order round, so first() is the latest line and last() the oldest.
    QCOMPARE(shown.size(), 5);
    QCOMPARE(shown.first(), QStringLiteral("Rejected Order 12345"));
    QCOMPARE(shown.at(1), QStringLiteral("Market closed"));
    QCOMPARE(shown.last(), QStringLiteral("Outstanding Logs Uploaded"));
    QCOMPARE(body.phaseText(), QStringLiteral("Regular Market: CLOSED"));
    // A new phase follows the server.
    f.message("ht", QJsonObject{{"m", "REG|T|Opened|a|b|c"}});
    // No advance() comes before this check: the phase text changes at once, while the line
    // "Opened" still waits in the queue.
    QCOMPARE(body.phaseText(), QStringLiteral("Regular Market: OPENED"));
    body.grab().save(QDir::temp().filePath("velmora_message_window_body.png"));

    // Hidden, the body does no work; shown again, it catches up.
    body.hide();
    f.message("mr", "20009");
    // Both "Opened" and the new reject reach the list here, yet the hidden body keeps its old top
    // line until show().
    f.clock.advance(500);
    QCOMPARE(body.shownTexts().first(), QStringLiteral("Rejected Order 12345"));
    body.show();
    QCOMPARE(body.shownTexts().first(),
             QStringLiteral("Rejected Order Price is out of limit range."));

    // A long day: the list keeps its newest 1000 lines, the body shows the newest of them.
    for (int i = 0; i < 1200; ++i)
        f.followUp.queue().appendMessageWindowEntry(QString::number(i), 0xFF000000);
    f.clock.advance(500);
    QCOMPARE(f.followUp.messageList().entries().size(), 1000);
    QCOMPARE(body.shownTexts().size(), ui::MessageWindowBody::kShownLines);
    QCOMPARE(body.shownTexts().first(), QStringLiteral("1199"));
    // The newest line is 1199, so n shown lines end at 1200 - n; with n = 100 the last would be
    // 1100.
    QCOMPARE(body.shownTexts().last(), QString::number(1200 - ui::MessageWindowBody::kShownLines));
}

// The registry releases a closed follow-up later, possibly after the window's clock has gone:
// closing leaves nothing armed on that clock, and nothing is armed on it afterwards.
void TestOrderFollowUp::closedFollowUpLeavesNoTimerOnTheClock() {
    // Held by pointer so that the test decides the order of destruction: the clock goes first and
    // the follow-up second, the reverse of the Fixture. A follow-up that touched its clock while
    // being destroyed would then use a dead object.
    auto clock = std::make_unique<engine::FakeClock>();
    FakeLogSource source;
    auto followUp = std::make_unique<OrderFollowUp>(
        OrderFollowUp::Ports{clock.get(), &source, [] { return QString(); }, {}});
    followUp->queue().appendMessageWindowEntry("pending", 0xFF000000);
    followUp->startSnapshots();
    source.outstanding.takeFirst()(tableReply(true, {"exch_order_id"}, {}), {});
    followUp->outstanding().applyOutstandingFeedMessage(
        OrderStatusFields{{fields::kExchOrderId, "E1"}, {fields::kOrderStatus, "0"}});
    // Shows that timers really are armed before the close; without it, the zero after onClose()
    // could be met by a follow-up that had never armed one.
    QVERIFY(clock->pendingCount() >= 2);
    followUp->onClose();
    QCOMPARE(clock->pendingCount(), 0);
    // A late reply after the close arms nothing either.
    source.clientLists.takeFirst()(QJsonObject{{"success", true}}, {});
    source.pages.takeFirst().done(tableReply(true, {"house_order_id"}, {}), {});
    followUp->queue().appendMessageWindowEntry("late", 0xFF000000);
    QCOMPARE(clock->pendingCount(), 0);
    clock.reset();
    followUp.reset();
}

QTEST_MAIN(TestOrderFollowUp)
#include "test_order_follow_up.moc"
