// The page set's Notifications page taking an order alert, with the "Market Alerts" list open
// (480 x 900, on screen, laid out and painted after each alert): the 1st alert of the day on a
// fresh page, the 100th (and the ten after it) on a page already full of rows, and the 5,000th
// (and the ten after it) on a page that holds 4,999, and the 5,000th to the 8,000th one after
// another on that page (the newest rows then fill the screen). Each figure is the median of its
// samples. Offscreen or on an X server (the page is timed once it is shown there).
#include "app/order_status/app_notification_controller.h"
#include "app/order_status/page_set_order_notices.h"
#include "app/order_status/ui/app_notification_page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
using namespace app::order_status;

struct Day {
    AppNotificationController controller{AppNotificationPorts{}};
    PageSetOrderNotices alerts{
        {[] { return QDateTime(QDate(2026, 3, 2), QTime(10, 0)); }, [] { return false; }, {}}};
    std::unique_ptr<ui::AppNotificationPage> page;
    int added = 0;
    void add() {
        ++added;
        alerts.addOrderAlert(0xFF26A474,
                             QStringLiteral("Order %1 of REG OGDC: 100 @ 12.50 filled").arg(added));
    }
    void open() {
        page =
            std::make_unique<ui::AppNotificationPage>(controller, alerts, QStringList{}, nullptr);
        page->resize(480, 900);
        page->show();
        // On an X server the window is shown some time after show(): timing before that would
        // time no paint.
        QElapsedTimer shown;
        shown.start();
        while (!(page->windowHandle() && page->windowHandle()->isExposed()) &&
               shown.elapsed() < 3000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        QApplication::processEvents();
    }
    double timedAdd() {
        QElapsedTimer t;
        t.start();
        add();
        QApplication::processEvents(); // the layout and the paint
        return t.nsecsElapsed() / 1e3;
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::vector<double> first, full100, late;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 10; ++i) {
            Day fresh;
            fresh.open();
            first.push_back(fresh.timedAdd());
        }
        {
            Day screen;
            for (int i = 0; i < 99; ++i)
                screen.add();
            screen.open();
            for (int i = 0; i < 11; ++i)
                full100.push_back(screen.timedAdd());
        }
        Day full;
        for (int i = 0; i < 4999; ++i)
            full.add();
        full.open();
        for (int i = 0; i < 11; ++i)
            late.push_back(full.timedAdd());
        if (round == 2)
            std::printf("alerts shown at the end: %lld\n",
                        static_cast<long long>(full.page->shownAlertTexts().size()));
    }
    std::vector<double> run;
    {
        Day full;
        for (int i = 0; i < 4999; ++i)
            full.add();
        full.open();
        for (int i = 0; i < 3000; ++i)
            run.push_back(full.timedAdd());
    }
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("5,000th to 8,000th alert in a row %.0f us\n", median(run));
    std::printf("1st alert %.0f us; 100th alert %.0f us; 5,000th alert %.0f us (%.2f x the 1st, "
                "%.2f x the 100th)\n",
                median(first), median(full100), median(late), median(late) / median(first),
                median(late) / median(full100));
    return 0;
}
