// Order-status throughput: "pm" texts through the parser and both desktop stores, and through the
// whole desktop handler (stores, terminal filter, notice, message window). Prints events/s.
#include "app/order_status/activity_store.h"
#include "app/order_status/desktop_order_status_handler.h"
#include "app/order_status/message_window.h"
#include "app/order_status/order_status_parser.h"
#include "app/order_status/outstanding_store.h"
#include "engine/api/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <cstdio>

using namespace app::order_status;

namespace {
// A day's traffic: each order is queued, partly filled twice, then filled or cancelled; about
// 300 orders are working at any time.
QStringList makeEvents(int count) {
    QStringList out;
    out.reserve(count);
    int order = 0;
    // Each pass adds four texts, so the list can end up to three over count. For count 10, three
    // orders give 12 texts and the resize below cuts the last two.
    while (out.size() < count) {
        // Counting from 100000 gives every order its own id, shared by its four texts through
        // common.
        const QString id = QString::number(100000 + order);
        const QString common = "|37=E" + id + "|11=H" + id + "|55=SYM" +
                               QString::number(order % 50) + "|54=" + (order % 2 ? "1" : "2") +
                               "|1180=REG|448=C" + QString::number(order % 20) +
                               "|452=5|9010=U1|60=20250301-09:15:30.123|38=1000|44=10.5";
        // The quantities have to add up across an order's texts: 151 falls 1000, 700, 400 while 14
        // rises 0, 300, 600. The suffixes a, b and c keep the 17 values of its fills distinct.
        out << "150=0|39=0|151=1000|14=0" + common;
        out << "150=F|39=1|17=T" + id + "a|32=300|31=10.5|151=700|14=300" + common;
        out << "150=F|39=1|17=T" + id + "b|32=300|31=10.5|151=400|14=600" + common;
        // Orders 0, 3, 6 and so on end cancelled, with 14 still at 600; the others fill the last
        // 400 and reach 1000. Either way 151 ends at 0.
        if (order % 3)
            out << "150=F|39=2|17=T" + id + "c|32=400|31=10.5|151=0|14=1000" + common;
        else
            out << "150=4|39=4|151=0|14=600" + common;
        ++order;
    }
    out.resize(count);
    // Interleave orders so that the working set stays a few hundred rows.
    QStringList mixed;
    mixed.reserve(count);
    // Lane 0 emits orders 0, 300, 600 and so on, lane 1 orders 1, 301, 601. The step of lanes * 4
    // moves by whole orders, so an order's four texts stay together and in sequence, and every
    // text is used exactly once. The check on i + k covers a last order cut short by the resize.
    const int lanes = 300;
    for (int lane = 0; lane < lanes; ++lane)
        for (int i = lane * 4; i < count; i += lanes * 4)
            for (int k = 0; k < 4 && i + k < count; ++k)
                mixed << out.at(i + k);
    return mixed;
}

// Replays the events into fresh stores, so no rows carry over between runs, and returns events per
// second. Without wholeHandler it parses here and updates both stores directly; with it, each text
// goes to the handler, which is given the same two stores and the queue.
double run(const QStringList& events, bool wholeHandler) {
    // The order of these locals matters: the queue and the stores are handed to objects declared
    // after them, and destruction in reverse order keeps them alive for their users.
    engine::FakeClock clock;
    MessageWindowList list;
    MessageWindowQueue queue(clock);
    queue.setTarget(&list);
    DActivityLogsStore activity(clock, nullptr, &queue);
    DOutstandingLogsStore outstanding(clock, nullptr, &queue);
    activity.activityLogsInitialLoad();
    outstanding.outstandingLogsInitialLoad();
    DesktopOrderStatusHandler handler(queue, &activity, &outstanding,
                                      [] { return QStringLiteral("U1"); });
    // One pool for the whole run, so it is shared by all events parsed in the direct branch.
    OrderTextPool texts; // as the desktop handler parses
    QElapsedTimer t;
    t.start();
    int n = 0;
    for (const QString& e : events) {
        if (wholeHandler) {
            handler.handleOrderStatusDesktop(e);
        } else {
            const OrderStatusFields f = parseTagValueOrderMessage(QStringView(e), &texts);
            activity.applyActivityFeedMessage(f);
            outstanding.applyOutstandingFeedMessage(f);
        }
        // Batches fire as they would: one per 150 ms at a rate of ~1000 events per batch.
        if (++n % 1000 == 0)
            clock.advance(150);
    }
    // Passes more than one 150 ms interval, so that a last group of under 1,000 events is due too,
    // and its cost falls inside the measured time.
    clock.advance(1000);
    // Read before the printf, which keeps the console output out of the rate.
    const double seconds = t.nsecsElapsed() / 1e9;
    std::printf("  rows working at the end: %lld, activity rows: %lld, window lines: %lld\n",
                qlonglong(outstanding.rows().size()), qlonglong(activity.rows().size()),
                qlonglong(list.entries().size()));
    return events.size() / seconds;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("velmora.*=false"));
    // A BENCH_EVENTS that is unset, not a number, zero or negative reads as 0 or less and falls
    // back to 400000. The texts are built once, outside all the timers.
    const QStringList events = makeEvents(qEnvironmentVariableIntValue("BENCH_EVENTS") > 0
                                              ? qEnvironmentVariableIntValue("BENCH_EVENTS")
                                              : 400000);
    // The second round repeats the same work on the same texts in a warmed-up process, so a gap
    // between the rounds shows start-up cost or noise.
    for (int round = 0; round < 2; ++round) {
        std::printf("round %d\n", round + 1);
        {
            QElapsedTimer t;
            t.start();
            // Summing the field counts makes use of each parse result. No text pool is passed
            // here, unlike in run().
            qsizetype fields = 0;
            for (const QString& e : events)
                fields += parseTagValueOrderMessage(QStringView(e)).size();
            std::printf("pm parse alone: %.0f events/s (%lld fields)\n",
                        events.size() / (t.nsecsElapsed() / 1e9), qlonglong(fields));
        }
        const double parsing = run(events, false);
        std::printf("pm parse + store update: %.0f events/s (goal >= 200000)\n", parsing);
        const double whole = run(events, true);
        std::printf("pm through the desktop handler (stores, notice, window): %.0f events/s\n",
                    whole);
    }
    return 0;
}
