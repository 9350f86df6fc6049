// The symbol page's cost per tick of its symbol: a day of one-minute bars (375) on the line
// chart, a tick a second (a new bar every 60), 1,000 ticks each, the page 480 x 900 on screen and
// painted after each tick. "now" is the page as it is; "before" is the same page made to do, on
// top, what a tick cost before: every bar converted again and given whole to both charts, shown or
// not. The two run by turns in ten rounds.
#include "app/research/symbol_page_data_controller.h"
#include "app/research/ui/symbol_page.h"
#include "app/ui_kit/ui/charts/price_chart.h"
#include "engine/api/clock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
using namespace app::research;
namespace cm = app::ui_kit::chart_math;
using app::ui_kit::ui::PriceChart;

constexpr int kBars = 375;
constexpr int kRounds = 10;
constexpr int kTicksPerRound = 100;

struct Page {
    engine::SystemClock clock; // the terminal's: the charts' timers are real ones
    QDateTime now{QDate(2026, 3, 2), QTime(9, 30)};
    std::shared_ptr<SymbolPageDataController> controller;
    std::unique_ptr<ui::SymbolPage> page;
    std::vector<PriceChart*> charts;
    bool before;
    double price = 100;
    std::vector<double> tickUs;
    explicit Page(bool before)
        : before(before) {
        SymbolPageDataController::Ports p;
        p.dataLevel = QStringLiteral("LX");
        p.now = [this] { return now; };
        controller = std::make_shared<SymbolPageDataController>(std::move(p));
        controller->start(QStringLiteral("REG_OGDC"));
        page = std::make_unique<ui::SymbolPage>(controller, clock,
                                                [](const QString&, const QVariant&) {});
        page->resize(480, 900);
        page->show();
        for (PriceChart* c : page->findChildren<PriceChart*>())
            charts.push_back(c);
        ChartBarList bars;
        QTime t(9, 30);
        for (int i = 0; i < kBars; ++i, t = t.addSecs(-60)) {
            const QString p = QString::number(100 + (i % 17) * 0.25, 'f', 2);
            bars.bars.prepend({QLocale::c().toString(t, QStringLiteral("hh:mmAP")), p, p, p, p});
        }
        controller->takeChartBars(bars);
        QApplication::processEvents();
    }
    void oldBarsWork() {
        // What each tick did before: all bars again, into both charts.
        std::vector<cm::Candle> rows;
        for (const CandleChartEntity& b : controller->chartBars().bars)
            rows.push_back(cm::candleFromTexts(b.dateTime, b.open, b.close, b.high, b.low));
        for (PriceChart* c : charts)
            c->setRows(rows);
    }
    void ticks(int count) {
        for (int i = 0; i < count; ++i) {
            now = now.addSecs(1);
            price += ((i * 7919) % 11 - 5) * 0.05;
            app::connections::SymbolQuote q;
            q.marketCode = QStringLiteral("REG");
            q.symbolCode = QStringLiteral("OGDC");
            q.symbolName = QStringLiteral("Oil and Gas Development");
            q.lastTradePrice = QString::number(price, 'f', 2);
            q.netChange = QString::number(price - 100, 'f', 2);
            q.netChangePercentage = QString::number(price - 100, 'f', 2);
            q.volume = QString::number(1000 + i);
            QElapsedTimer t;
            t.start();
            controller->takeQuote(q);
            if (before)
                oldBarsWork();
            QApplication::processEvents();
            tickUs.push_back(t.nsecsElapsed() / 1e3);
        }
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
double mean(const std::vector<double>& v) {
    double s = 0;
    for (double x : v)
        s += x;
    return s / double(v.size());
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Page now(false), before(true);
    for (int r = 0; r < kRounds; ++r) {
        now.ticks(kTicksPerRound);
        before.ticks(kTicksPerRound);
    }
    std::printf("symbol page, %d one-minute bars, %d ticks each by turns in %d rounds\n", kBars,
                kRounds * kTicksPerRound, kRounds);
    std::printf("%-8s %12s %12s %8s\n", "", "median us", "mean us", "bars");
    for (Page* p : {&now, &before})
        std::printf("%-8s %12.1f %12.1f %8lld\n", p == &now ? "now" : "before", median(p->tickUs),
                    mean(p->tickUs),
                    static_cast<long long>(p->controller->chartBars().bars.size()));
    std::printf("before / now: median %.2f, mean %.2f\n",
                median(before.tickUs) / median(now.tickUs), mean(before.tickUs) / mean(now.tickUs));
    return 0;
}
