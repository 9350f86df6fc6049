// A day of 5,000 orders and 20,000 fills: how long the trade log takes to open (its rows
// filtered and the first screen laid out), and how much UI-thread time a burst of 1,000
// order-status events costs an open outstanding log (the store's batch and the window's update).
// Goals: opening the trade log under 100 ms; the burst under 50 ms.
#include "app/order_status/activity_store.h"
#include "app/order_status/logs/outstanding_log_controller.h"
#include "app/order_status/logs/trade_log_controller.h"
#include "app/order_status/message_window.h"
#include "app/order_status/order_status_parser.h"
#include "app/order_status/outstanding_store.h"
#include "app/order_status/ui/log_window.h"
#include "app/order_status/ui/log_window_extras.h"
#include "engine/api/clock.h"
#include "order_status/fake_log_source.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <cstdio>

using namespace app::order_status;

namespace {

// In the calls below the text is a temporary; it lives to the end of the full statement, so the
// view stays valid through both the parse and the store call.
OrderStatusFields event(const QString& text) {
    return parseTagValueOrderMessage(QStringView(text));
}

// Builds one event of a 400-share order. step(7, 2, "1", 200) gives H7 and E7, 14=200, 32=100,
// 39=1, 150=F, 151=200 and the time 10:12:07.000. With fill 0, tag 32 is 0 and 150 repeats the
// status. Each arg() call fills the lowest markers left, so the calls must keep the order of the
// marker numbers.
QString step(int order, int fill, const QString& status, int cum) {
    return QStringLiteral("11=H%1|37=E%1|54=%2|448=C%3|452=5|55=SYM%4|14=%5|32=%6|31=12.50|"
                          "38=400|39=%7|150=%8|151=%9|1180=REG|9010=T1|60=20260105-10:%10")
        .arg(order)
        .arg(order % 2 ? "1" : "2")
        .arg(order % 40)
        .arg(order % 300)
        .arg(cum)
        .arg(fill ? 100 : 0)
        .arg(status, fill ? QStringLiteral("F") : status)
        .arg(400 - cum)
        .arg(QStringLiteral("%1:%2.000").arg(fill + 10).arg(order % 60, 2, 10, QLatin1Char('0')));
}

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication is constructed, which is when Qt picks its platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("velmora.*=false"));
    engine::FakeClock clock;
    FakeLogSource source;
    source.online = false;
    MessageWindowQueue queue(clock);
    DActivityLogsStore activity(clock, &source, &queue);
    DOutstandingLogsStore outstanding(clock, &source, &queue);
    activity.activityLogsInitialLoad();
    outstanding.outstandingLogsInitialLoad();
    // Five events per order, 25,000 in all: the order itself, then fills of 100 that bring the
    // total to 100, 200, 300 and 400. The fourth carries status 2 and leaves 151=0.
    for (int o = 0; o < 5000; ++o) {
        activity.applyActivityFeedMessage(event(step(o, 0, "0", 0)));
        for (int f = 1; f <= 4; ++f)
            activity.applyActivityFeedMessage(event(step(o, f, f < 4 ? "1" : "2", f * 100)));
    }
    // Lets the store's flush interval pass before its rows are counted and the log is opened on
    // them.
    clock.advance(DActivityLogsStore::kFlushMs);
    std::printf("activity rows: %d\n", activity.rowCount());

    LogWindowController::Ports ports;
    ports.activity = &activity;
    QElapsedTimer t;
    // Started after the feeding, so the figure covers the controller, the window and its first
    // showing.
    t.start();
    TradeLogController trades(activity, ports);
    app::order_status::ui::LogWindow* tradeWindow =
        app::order_status::ui::createTradeLogWindow(trades, {}, nullptr);
    tradeWindow->resize(1400, 800);
    tradeWindow->show();
    // show() leaves layout and painting to the event loop; this brings them into the measured
    // time.
    app.processEvents();
    std::printf("trade log open (%d trades): %lld ms (goal < 100)\n", trades.rowCount(),
                t.elapsed());
    // Removed before the second part, so that the trade window takes no share of the burst's time.
    delete tradeWindow;

    // 1,000 working orders shown, then 1,000 events for them in one burst.
    for (int o = 0; o < 1000; ++o)
        outstanding.applyOutstandingFeedMessage(event(step(o, 0, "0", 0)));
    // Passes one batch interval so that the 1,000 orders are due in the store before the
    // controller opens on it.
    clock.advance(DOutstandingLogsStore::kBatchMs);
    OutstandingLogController open(outstanding, ports, {});
    app::order_status::ui::LogWindow* window =
        app::order_status::ui::createOutstandingLogWindow(open, {}, nullptr);
    window->resize(1400, 800);
    window->show();
    app.processEvents();
    std::printf("outstanding rows: %d\n", open.rowCount());
    // The window is already up, so its opening isn't counted. Building and parsing the 1,000 texts
    // is, because both happen inside the loop.
    t.restart();
    // Fill 1 takes 100 of 400 and leaves 151=300, so each event changes an order that is still
    // working.
    for (int o = 0; o < 1000; ++o)
        outstanding.applyOutstandingFeedMessage(event(step(o, 1, "1", 100)));
    // Both the store's batch and the window's repaint after it must run before the time is read.
    clock.advance(DOutstandingLogsStore::kBatchMs);
    app.processEvents();
    std::printf("burst of 1000 events on the open outstanding log: %lld ms (goal < 50)\n",
                t.elapsed());
    delete window;
    return 0;
}
