// An 800-row market watch fed 5,000 ticks per second for 30 s of simulated time, in the 40 ms
// batches the feed delivers. Measures the UI thread's busy time (tick application, the coalesced
// repaint notice and the painting it causes), the frame time of the typical 40 ms batch and of a
// full repaint at 1600 x 1000, and the same for a plain QTableView over a QStandardItemModel fed
// the same ticks (formatted on every tick, one setText per changed cell); the two run by turns,
// a tenth of the feed at a time, and the busy times are also compared round by round. Then, in
// real time,
// tick-to-pixels at 5,000 ticks/s and in a 20,000 ticks/s burst: from a tick's arrival through
// the tick batcher, the rows and the view to the end of the paint that shows it.
#include "app/connections/tick_batcher.h"
#include "app/watch/ui/market_watch_grid_view.h"
#include "app/watch/watch_loads.h"
#include "engine/api/preference_store.h"

#include "bench/feed_load.h"
#include "bench/watch/market_watch_bench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>

using namespace app::watch;
using F = QuoteField;

namespace {
constexpr int kRows = 800;
using bench::initialQuote;
using bench::kBatches;
using bench::kBatchMs;
using bench::kSeconds;
using bench::kTicksPerBatch;
using bench::kTicksPerSecond;
using bench::OurWatch;
using bench::PaintCounter;
using bench::symbolOf;
using bench::threadCpuNs;
using bench::TickSource;
const QSize kSize(1600, 1000);

struct Result {
    double busyMs = 0;
    double cpuMs = 0;        // of busyMs: the thread's processor time
    double batchFrameMs = 0; // mean paint time after a batch
    double fullFrameMs = 0;  // median full repaint
    int paints = 0;
    double paintedShare = 0; // of the view's area, per paint
    double applyMs = 0;      // of busyMs: writing the ticks into the model
};

double paintedShareOf(const PaintCounter& counter, const QWidget* viewport) {
    const double area = double(viewport->width()) * viewport->height();
    return counter.paints ? counter.paintedPixels / area / counter.paints : 0.0;
}

double medianFullRepaint(QWidget* viewport) {
    std::vector<double> times;
    for (int i = 0; i < 40; ++i) {
        viewport->update();
        QElapsedTimer t;
        t.start();
        viewport->repaint();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// One side of the comparison, fed its own copy of the ticks batch by batch. The two sides run
// by turns in rounds of a few seconds of simulated feed, so that a spell of load from other
// processes on the machine falls on both alike rather than on whichever ran at the time.
struct Side {
    Result res;
    double paintMs = 0;
    TickSource source{kRows};
    PaintCounter counter;
    std::vector<double> roundBusyMs;
    virtual ~Side() = default;
    virtual QWidget* viewport() = 0;
    // Writes one batch's ticks; then what follows them before the paint (none by default).
    virtual void apply(const QList<QuoteTick>& batch) = 0;
    virtual void settle() {}
    void runBatches(int count) {
        double busy = 0;
        for (int b = 0; b < count; ++b) {
            QList<QuoteTick> batch;
            batch.reserve(kTicksPerBatch);
            for (int i = 0; i < kTicksPerBatch; ++i)
                batch.append(source.next());
            QElapsedTimer t;
            const qint64 cpuStart = threadCpuNs();
            t.start();
            apply(batch);
            // The batch's ticks are given back inside the time on both sides: the market watch
            // frees each row's previous tick as the next replaces it, and without this the
            // table's would be freed unmeasured.
            batch.clear();
            res.applyMs += t.nsecsElapsed() / 1e6;
            settle();
            const qint64 beforePaint = t.nsecsElapsed();
            QApplication::processEvents(); // painting
            const qint64 total = t.nsecsElapsed();
            res.cpuMs += (threadCpuNs() - cpuStart) / 1e6;
            res.busyMs += total / 1e6;
            busy += total / 1e6;
            paintMs += (total - beforePaint) / 1e6;
        }
        roundBusyMs.push_back(busy);
    }
    Result finish() {
        res.batchFrameMs = paintMs / kBatches;
        res.paints = counter.paints;
        res.paintedShare = paintedShareOf(counter, viewport());
        res.fullFrameMs = medianFullRepaint(viewport());
        return res;
    }
};

struct OurSide : Side {
    engine::FakeClock clock;
    OurWatch<> watch{clock, kRows, kSize};
    OurSide() { viewport()->installEventFilter(&counter); }
    QWidget* viewport() override { return watch.view->viewport(); }
    void apply(const QList<QuoteTick>& batch) override {
        watch.controller.applyTicks(batch); // silent writes, flash marks
    }
    void settle() override { clock.advance(kBatchMs); } // the 40 ms notice and the flash sweep
};

struct PlainSide : Side {
    QStandardItemModel model{kRows, kWatchColumnCount};
    QHash<QString, int> rowOf;
    QTableView view;
    PlainSide() {
        for (int c = 0; c < kWatchColumnCount; ++c)
            model.setHorizontalHeaderItem(c, new QStandardItem(marketWatchColumns()[c].title));
        for (int i = 0; i < kRows; ++i) {
            const QuoteTick q = initialQuote(i);
            rowOf.insert(q.key(), i);
            for (int c = 0; c < kWatchColumnCount; ++c) {
                const WatchColumn& col = marketWatchColumns()[c];
                model.setItem(i, c,
                              new QStandardItem(formatWatchCell(
                                  col, WatchCellValue::fromQuoteText(col, q.get(col.field)))));
            }
        }
        view.setModel(&model);
        view.resize(kSize);
        view.show();
        QApplication::processEvents();
        viewport()->installEventFilter(&counter);
    }
    QWidget* viewport() override { return view.viewport(); }
    void apply(const QList<QuoteTick>& batch) override {
        for (const QuoteTick& q : batch) {
            const int r = rowOf.value(q.key(), -1);
            if (r < 0)
                continue;
            for (F f : liveWatchFields()) {
                const int c = watchColumnOf(f);
                const WatchColumn& col = marketWatchColumns()[c];
                if (q.get(f).isEmpty())
                    continue;
                const QString text =
                    formatWatchCell(col, WatchCellValue::fromQuoteText(col, q.get(f)));
                QStandardItem* item = model.item(r, c);
                if (item->text() != text)
                    item->setText(text); // one dataChanged per cell
            }
        }
    }
};

constexpr int kRounds = 10;
static_assert(kBatches % kRounds == 0);

// Tick-to-pixels in real time: ticks enter the tick batcher at a steady rate, each stamped with
// the moment it is due (a tick the busy UI thread takes late has waited in the feed meanwhile),
// go on to the rows through the batcher's sink as in the terminal, and count as shown when the
// view's paint of their row, the first one after the batch that delivered them, is done. Only
// the rows in view are measured; the first second is left out (the view's first frames).
struct LatencyResult {
    double p50 = 0, p99 = 0, max = 0;
    qsizetype measured = 0;
    qsizetype neverPainted = 0; // delivered to a row in view and not painted by the end
    // Where the slowest 1 % of the ticks spent their time (means, ms): waiting in the batcher,
    // the batch's writes up to the tick's own row, from the batch's end to the paint's start,
    // and the paint itself; and how late the batcher's timer fired (mean and p99 over batches).
    double tailWait = 0, tailWrite = 0, tailToPaint = 0, tailPaint = 0;
    double timerLateMean = 0, timerLateP99 = 0;
};

class StampedGridView : public MarketWatchGridView {
public:
    using MarketWatchGridView::MarketWatchGridView;
    std::function<void(const QRegion&)> painted;

protected:
    void paintEvent(QPaintEvent* e) override {
        paintStartNs = since ? since->nsecsElapsed() : 0;
        MarketWatchGridView::paintEvent(e);
        if (painted)
            painted(e->region());
    }

public:
    const QElapsedTimer* since = nullptr;
    qint64 paintStartNs = 0;
};

constexpr int kBurstSeconds = 10;
constexpr qint64 kWarmUpNs = 1'000'000'000;

LatencyResult runTickToPixels(int ticksPerSecond) {
    engine::SystemClock clock;
    OurWatch<StampedGridView> watch(clock, kRows, kSize);
    StampedGridView& view = *watch.view;
    app::connections::TickBatcher batcher(clock);

    // Model row of each symbol, and which rows are in view.
    QHash<QString, int> symbolOfKey;
    for (int i = 0; i < kRows; ++i)
        symbolOfKey.insert(QStringLiteral("REG_") + symbolOf(i), i);
    std::vector<int> modelRow(kRows, -1);
    std::vector<int> symbolAtRow(view.model()->rowCount(), -1);
    for (int r = 0; r < view.model()->rowCount(); ++r) {
        const int s = symbolOfKey.value(
            view.model()->index(r, 0).data(WatchGridModel::RowKeyRole).toString(), -1);
        if (s >= 0) {
            modelRow[s] = r;
            symbolAtRow[r] = s;
        }
    }
    const int firstInView = view.rowAt(0);
    const int lastInView = view.rowAt(view.viewport()->height() - 1);
    std::vector<bool> inView(kRows, false);
    for (int i = 0; i < kRows; ++i)
        inView[i] = modelRow[i] >= firstInView && modelRow[i] <= lastInView;

    // Stamps (ns since the start) of the ticks waiting in the batcher, then in their row with
    // the batch that delivered them and when their row was written.
    struct Delivered {
        qint64 due;
        qint64 written;
        int batch;
    };
    struct Sample {
        qint64 total, wait, write, toPaint, paint;
    };
    std::vector<std::vector<qint64>> entered(kRows);
    std::vector<std::vector<Delivered>> delivered(kRows);
    std::vector<Sample> latencies;
    // Per batch: when its flush began and ended, and when the batcher's timer was armed.
    std::vector<qint64> flushStart, batchEnd, timerLate;
    qint64 armedAt = -1;
    QElapsedTimer since;
    view.since = &since;
    batcher.addSharedSink(
        app::connections::TickBatcher::Receiver::MarketWatch,
        [&](const app::connections::TickBatcher::SharedQuote& q) {
            if (flushStart.size() == batchEnd.size()) {
                flushStart.push_back(since.nsecsElapsed());
                if (armedAt >= 0)
                    timerLate.push_back(flushStart.back() - armedAt -
                                        qint64(app::connections::TickBatcher::kIntervalMs) *
                                            1'000'000);
                armedAt = -1;
            }
            const int s = symbolOfKey.value(QStringLiteral("REG_") + q->symbolCode, -1);
            watch.controller.applyTick(QuoteTick(q));
            if (s >= 0 && inView[s]) {
                const qint64 at = since.nsecsElapsed();
                const int batch = int(flushStart.size()) - 1;
                auto& d = delivered[s];
                for (qint64 due : entered[s])
                    d.push_back({due, at, batch});
                entered[s].clear();
            }
        });
    // As the terminal's market watch: the batch's end shows it.
    QObject::connect(&batcher, &app::connections::TickBatcher::batchDelivered, &view, [&] {
        if (flushStart.size() > batchEnd.size())
            batchEnd.push_back(since.nsecsElapsed());
        watch.controller.endTickBatch();
    });
    view.painted = [&](const QRegion& region) {
        const qint64 now = since.nsecsElapsed();
        const qint64 paintStart = view.paintStartNs;
        for (const QRect& rect : region) {
            const int top = std::max(view.rowAt(rect.top()), firstInView);
            int bottom = view.rowAt(rect.bottom());
            bottom = bottom < 0 ? lastInView : std::min(bottom, lastInView);
            for (int r = top; r >= 0 && r <= bottom; ++r) {
                const int s = symbolAtRow[r];
                if (s < 0)
                    continue;
                for (const Delivered& d : delivered[s]) {
                    if (d.due < kWarmUpNs)
                        continue;
                    const qint64 start = flushStart[size_t(d.batch)];
                    const qint64 end =
                        size_t(d.batch) < batchEnd.size() ? batchEnd[size_t(d.batch)] : paintStart;
                    latencies.push_back({now - d.due, start - d.due, d.written - start,
                                         std::max<qint64>(0, paintStart - std::max(end, d.written)),
                                         now - paintStart});
                }
                delivered[s].clear();
            }
        }
    };

    TickSource source{kRows};
    qint64 sent = 0;
    const qint64 total = qint64(ticksPerSecond) * kBurstSeconds;
    QTimer feed;
    feed.setTimerType(Qt::PreciseTimer);
    QObject::connect(&feed, &QTimer::timeout, [&] {
        const qint64 due = std::min(total, since.nsecsElapsed() * ticksPerSecond / 1'000'000'000);
        for (; sent < due; ++sent) {
            if (armedAt < 0 && !batcher.isArmed())
                armedAt = since.nsecsElapsed(); // this tick arms the batcher's timer
            const QuoteTick q = source.next();
            if (inView[source.row])
                entered[source.row].push_back(sent * 1'000'000'000 / ticksPerSecond);
            batcher.queueQuote(*q.shared());
        }
        if (sent == total)
            feed.stop();
    });
    since.start();
    feed.start(1);
    QEventLoop loop;
    QTimer::singleShot((kBurstSeconds + 1) * 1000, &loop, &QEventLoop::quit);
    loop.exec();

    LatencyResult res;
    for (const auto& d : delivered)
        res.neverPainted += qsizetype(d.size());
    res.measured = qsizetype(latencies.size());
    if (latencies.empty())
        return res;
    std::sort(latencies.begin(), latencies.end(),
              [](const Sample& a, const Sample& b) { return a.total < b.total; });
    const auto at = [&](double share) {
        return latencies[std::min(latencies.size() - 1, size_t(share * latencies.size()))].total /
               1e6;
    };
    res.p50 = at(0.50);
    res.p99 = at(0.99);
    res.max = latencies.back().total / 1e6;
    const size_t tailFrom = std::min(latencies.size() - 1, size_t(0.99 * latencies.size()));
    const double tail = double(latencies.size() - tailFrom) * 1e6;
    for (size_t i = tailFrom; i < latencies.size(); ++i) {
        res.tailWait += latencies[i].wait / tail;
        res.tailWrite += latencies[i].write / tail;
        res.tailToPaint += latencies[i].toPaint / tail;
        res.tailPaint += latencies[i].paint / tail;
    }
    if (!timerLate.empty()) {
        for (qint64 late : timerLate)
            res.timerLateMean += late / 1e6 / double(timerLate.size());
        std::sort(timerLate.begin(), timerLate.end());
        res.timerLateP99 =
            timerLate[std::min(timerLate.size() - 1, size_t(0.99 * timerLate.size()))] / 1e6;
    }
    return res;
}

void printLatency(int ticksPerSecond, const LatencyResult& r) {
    std::printf("tick-to-pixels at %6d ticks/s    p50 %6.1f ms  p99 %6.1f ms  max %6.1f ms  "
                "(%lld ticks in view over %d s; %lld delivered and never painted)\n",
                ticksPerSecond, r.p50, r.p99, r.max, qlonglong(r.measured), kBurstSeconds - 1,
                qlonglong(r.neverPainted));
    std::printf(
        "    slowest 1 %%: in the batcher %.1f ms, batch writes %.1f ms, to the paint %.1f ms, "
        "paint %.1f ms; batch timer late by %.1f ms (p99 %.1f ms)\n",
        r.tailWait, r.tailWrite, r.tailToPaint, r.tailPaint, r.timerLateMean, r.timerLateP99);
}

void print(const char* name, const Result& r) {
    const double simulatedMs = kSeconds * 1000.0;
    std::printf(
        "%-34s busy %8.1f ms (%5.1f %% of %d s; processor %.1f ms; tick writes %.1f ms)  "
        "batch frame %6.2f ms  full repaint %6.2f ms  paints %d (%.1f/s, %.1f %% of the view "
        "each)\n",
        name, r.busyMs, 100.0 * r.busyMs / simulatedMs, kSeconds, r.cpuMs, r.applyMs,
        r.batchFrameMs, r.fullFrameMs, r.paints, r.paints / double(kSeconds),
        100.0 * r.paintedShare);
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("%d rows, %d ticks/s, %d s simulated in %d ms batches, view %dx%d\n", kRows,
                kTicksPerSecond, kSeconds, kBatchMs, kSize.width(), kSize.height());
    // One part alone on request (to profile it): "ours", "plain" or "latency"; all by default.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const auto runs = [&only](const char* part) { return only.isEmpty() || only == part; };
    std::optional<OurSide> ours;
    std::optional<PlainSide> plain;
    if (runs("ours"))
        ours.emplace();
    if (runs("plain"))
        plain.emplace();
    for (int round = 0; round < kRounds; ++round) {
        if (ours)
            ours->runBatches(kBatches / kRounds);
        if (plain)
            plain->runBatches(kBatches / kRounds);
    }
    if (ours)
        print("market watch (model + delegate)", ours->finish());
    if (plain)
        print("QTableView + QStandardItemModel", plain->finish());
    if (ours && plain) {
        // How many times cheaper ours was, over the whole run and round by round.
        std::vector<double> ratios;
        for (int round = 0; round < kRounds; ++round)
            ratios.push_back(plain->roundBusyMs[size_t(round)] / ours->roundBusyMs[size_t(round)]);
        std::sort(ratios.begin(), ratios.end());
        std::printf("busy time: the plain table's over ours %.2f; by round (%d of %.0f s each) "
                    "%.2f to %.2f, median %.2f\n",
                    plain->res.busyMs / ours->res.busyMs, kRounds, double(kSeconds) / kRounds,
                    ratios.front(), ratios.back(),
                    (ratios[kRounds / 2 - 1] + ratios[kRounds / 2]) / 2);
    }
    ours.reset(); // closed: the real-time part runs with no other grid open
    plain.reset();
    if (runs("latency")) {
        printLatency(kTicksPerSecond, runTickToPixels(kTicksPerSecond));
        printLatency(20000, runTickToPixels(20000));
    }
    return 0;
}
