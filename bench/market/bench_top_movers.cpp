// The Top Thirty Movers table fed 5,000 ticks per second across its 30 rows for 30 s of
// simulated time, in the 40 ms batches the feed delivers. Measures the UI thread's busy time
// (tick application, flashes, re-sorts, the coalesced repaint notice and the painting it causes)
// as a share of one core, and counts the repaints per 40 ms window.
#include "app/market/top_movers_columns.h"
#include "app/market/top_movers_live.h"
#include "app/market/ui/top_movers_panel.h"

#include "bench/feed_load.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTableView>
#include <cstdio>
#include <ctime>

using app::connections::SymbolQuote;

namespace {
constexpr int kRows = 30;

// The UI thread's own processor time: the wall clock also counts the time other programs on a
// busy machine take from it.
qint64 threadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
using bench::kBatches;
using bench::kBatchMs;
using bench::kSeconds;
using bench::kTicksPerBatch;
using bench::kTicksPerSecond;
using bench::PaintCounter;

SymbolQuote quote(int i, double last, qint64 volume) {
    SymbolQuote q;
    q.marketCode = QStringLiteral("REG");
    q.symbolCode = QStringLiteral("SYM%1").arg(i, 2, 10, QChar('0'));
    q.lastTradePrice = QString::number(last, 'f', 2);
    q.netChange = QString::number(last - 100, 'f', 2);
    q.netChangePercentage = QString::number(last - 100, 'f', 2);
    q.volume = QString::number(volume);
    q.bidPrice = QString::number(last - 0.05, 'f', 2);
    q.askPrice = QString::number(last + 0.05, 'f', 2);
    q.highPrice = q.lowPrice = q.openPrice = q.lastDayClosingPrice = QStringLiteral("100.00");
    return q;
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    engine::FakeClock clock;
    app::market::TopMoversLiveRows rows(clock);
    app::market::TopMoversColumns columns;
    app::market::buildTopMoversColumns(columns, {}, {});
    app::market::TopMoversPanel panel(rows, columns, {});
    panel.resize(1600, 1000);
    panel.show();
    std::vector<double> last(kRows, 100.0);
    std::vector<qint64> volume(kRows);
    QList<SymbolQuote> initial;
    for (int i = 0; i < kRows; ++i) {
        volume[i] = 100000 - i * 1000;
        initial.append(quote(i, last[i], volume[i]));
    }
    rows.applyTopMoversRows(initial);
    QApplication::processEvents();
    PaintCounter counter;
    panel.table()->viewport()->installEventFilter(&counter);

    QRandomGenerator rng(42);
    qint64 busyNs = 0;
    qint64 applyNs = 0;
    qint64 cpuNs = 0;
    int windowsWithMoreThanOnePaint = 0;
    QList<SymbolQuote> batch;
    for (int b = 0; b < kBatches; ++b) {
        // The ticks come decoded from the feed's worker: building them is not the table's time.
        batch.clear();
        for (int k = 0; k < kTicksPerBatch; ++k) {
            const int r = int(rng.bounded(kRows));
            last[r] = std::max(1.0, last[r] + (int(rng.bounded(11)) - 5) * 0.05);
            volume[r] += 1 + rng.bounded(500);
            batch.append(quote(r, last[r], volume[r]));
        }
        QElapsedTimer t;
        t.start();
        const qint64 cpuStart = threadCpuNs();
        const int before = counter.paints;
        for (const SymbolQuote& q : std::as_const(batch))
            rows.applyTickToTopMoversRow(q);
        applyNs += t.nsecsElapsed();
        clock.advance(kBatchMs);
        QApplication::processEvents();
        busyNs += t.nsecsElapsed();
        cpuNs += threadCpuNs() - cpuStart;
        if (counter.paints - before > 1)
            ++windowsWithMoreThanOnePaint;
    }
    const double busyMs = busyNs / 1e6;
    std::printf("top-30 table, %d ticks/s over %d rows for %d s\n", kTicksPerSecond, kRows,
                kSeconds);
    std::printf("UI busy %.1f ms of %d ms: %.2f %% of one core\n", busyMs, kSeconds * 1000,
                busyMs / (kSeconds * 10.0));
    std::printf("UI thread processor time %.1f ms: %.2f %% of one core\n", cpuNs / 1e6,
                cpuNs / 1e6 / (kSeconds * 10.0));
    std::printf("of which applying the ticks %.1f ms\n", applyNs / 1e6);
    std::printf("repaints %d in %d windows of %d ms; windows with more than one: %d\n",
                counter.paints, kBatches, kBatchMs, windowsWithMoreThanOnePaint);
    return 0;
}
