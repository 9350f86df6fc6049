// An 800-row market watch fed 5,000 ticks per second for 30 s of simulated time, in the 40 ms
// batches the feed delivers. Measures the UI thread's busy time (tick application, the coalesced
// repaint notice and the painting it causes), the frame time of the typical 40 ms batch and of a
// full repaint at 1600 x 1000, and the same for a plain QTableView over a QStandardItemModel fed
// the same ticks (formatted on every tick, one setText per changed cell).
#include "app/watch/ui/market_watch_grid_view.h"
#include "engine/api/preference_store.h"

#include "bench/feed_load.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <cstdio>

using namespace app::watch;
using F = QuoteField;

namespace {
constexpr int kRows = 800;
using bench::kBatches;
using bench::kBatchMs;
using bench::kSeconds;
using bench::kTicksPerBatch;
using bench::kTicksPerSecond;
using bench::PaintCounter;
const QSize kSize(1600, 1000);

class NullFeed : public FeedSubscriber {
public:
    void subscribe(const QStringList&, const QString&) override {}
    void unsubscribe(const QStringList&) override {}
};
class NullApi : public WatchApi {
public:
    QCoro::Task<QJsonObject> get(QString) override { co_return QJsonObject{}; }
    QCoro::Task<QJsonObject> put(QString, QJsonObject) override { co_return QJsonObject{}; }
    bool isNetworkAvailable() const override { return false; }
};
class NullNotifier : public WatchNotifier {
public:
    void showToast(const QString&) override {}
};

QString symbolOf(int i) {
    return QStringLiteral("SYM%1").arg(i, 3, 10, QChar('0'));
}

// Deterministic ticks: a random row, a price walk, the volume growing.
struct TickSource {
    QRandomGenerator rng{42};
    std::vector<double> last = std::vector<double>(kRows, 100.0);
    std::vector<qint64> volume = std::vector<qint64>(kRows, 1000);
    int seconds = 36000;
    QuoteTick next() {
        const int r = int(rng.bounded(kRows));
        last[r] = std::max(1.0, last[r] + (int(rng.bounded(11)) - 5) * 0.05);
        volume[r] += 1 + rng.bounded(500);
        QuoteTick q = QuoteTick::blank("REG", symbolOf(r));
        q.set(F::lastTradePrice, QString::number(last[r], 'f', 2));
        q.set(F::netChange, QString::number(last[r] - 100.0, 'f', 2));
        q.set(F::netChangePercentage, QString::number((last[r] - 100.0), 'f', 2));
        q.set(F::volume, QString::number(volume[r]));
        q.set(F::lastTradeVolume, QString::number(1 + rng.bounded(500)));
        q.set(F::bidPrice, QString::number(last[r] - 0.05, 'f', 2));
        q.set(F::askPrice, QString::number(last[r] + 0.05, 'f', 2));
        q.set(F::bidVolume, QString::number(100 + rng.bounded(5000)));
        q.set(F::askVolume, QString::number(100 + rng.bounded(5000)));
        q.set(F::lastTradeTime, QStringLiteral("10:%1").arg(seconds++ % 3600));
        return q;
    }
};

QuoteTick initialQuote(int i) {
    QuoteTick q = QuoteTick::blank("REG", symbolOf(i));
    for (F f : liveWatchFields())
        q.set(f, f == F::lastTradeTime ? QStringLiteral("10:00:00") : QStringLiteral("100.00"));
    q.set(F::volume, "1000");
    return q;
}

struct Result {
    double busyMs = 0;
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

Result runOurs() {
    engine::FakeClock clock;
    NullApi api;
    NullNotifier notifier;
    NullFeed feed;
    engine::PreferenceStore prefs;
    SymbolMaster master;
    WatchListStore store(api, notifier, clock, {}, nullptr, [](const QString&) {});
    WatchController controller(clock, store, master, feed, [](const QString&) {});
    app::ui_kit::columns::ColumnPrefs columnPrefs(prefs, clock);
    WatchAppearance appearance(prefs);
    WatchColumnSettings columns(columnPrefs, appearance);
    controller.setSelectedTab(WatchController::Shariah);
    QList<QuoteTick> rows;
    for (int i = 0; i < kRows; ++i)
        rows.append(initialQuote(i));
    controller.mergeWatchListQuotes(rows);
    MarketWatchGridView view(controller, columns, appearance);
    view.resize(kSize);
    view.show();
    QApplication::processEvents();
    PaintCounter counter;
    view.viewport()->installEventFilter(&counter);

    TickSource source;
    Result res;
    double paintMs = 0;
    qint64 applyNs = 0;
    for (int b = 0; b < kBatches; ++b) {
        QList<QuoteTick> batch;
        batch.reserve(kTicksPerBatch);
        for (int i = 0; i < kTicksPerBatch; ++i)
            batch.append(source.next());
        QElapsedTimer t;
        t.start();
        controller.applyTicks(batch); // silent writes, flash marks
        applyNs += t.nsecsElapsed();
        clock.advance(kBatchMs); // the 40 ms notice and the flash sweep
        const qint64 beforePaint = t.nsecsElapsed();
        QApplication::processEvents(); // painting
        const qint64 total = t.nsecsElapsed();
        res.busyMs += total / 1e6;
        paintMs += (total - beforePaint) / 1e6;
    }
    res.batchFrameMs = paintMs / kBatches;
    res.applyMs = applyNs / 1e6;
    res.paints = counter.paints;
    res.paintedShare = paintedShareOf(counter, view.viewport());
    res.fullFrameMs = medianFullRepaint(view.viewport());
    return res;
}

Result runPlain() {
    QStandardItemModel model(kRows, kWatchColumnCount);
    QHash<QString, int> rowOf;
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
    QTableView view;
    view.setModel(&model);
    view.resize(kSize);
    view.show();
    QApplication::processEvents();
    PaintCounter counter;
    view.viewport()->installEventFilter(&counter);

    TickSource source;
    Result res;
    double paintMs = 0;
    QElapsedTimer batchClock;
    for (int b = 0; b < kBatches; ++b) {
        QList<QuoteTick> batch;
        for (int i = 0; i < kTicksPerBatch; ++i)
            batch.append(source.next());
        QElapsedTimer t;
        t.start();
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
        const qint64 beforePaint = t.nsecsElapsed();
        res.applyMs += beforePaint / 1e6;
        QApplication::processEvents();
        const qint64 total = t.nsecsElapsed();
        res.busyMs += total / 1e6;
        paintMs += (total - beforePaint) / 1e6;
    }
    res.batchFrameMs = paintMs / kBatches;
    res.paints = counter.paints;
    res.paintedShare = paintedShareOf(counter, view.viewport());
    res.fullFrameMs = medianFullRepaint(view.viewport());
    return res;
}

void print(const char* name, const Result& r) {
    const double simulatedMs = kSeconds * 1000.0;
    std::printf(
        "%-34s busy %8.1f ms (%5.1f %% of %d s; tick writes %.1f ms)  batch frame %6.2f ms  "
        "full repaint %6.2f ms  paints %d (%.1f/s, %.1f %% of the view each)\n",
        name, r.busyMs, 100.0 * r.busyMs / simulatedMs, kSeconds, r.applyMs, r.batchFrameMs,
        r.fullFrameMs, r.paints, r.paints / double(kSeconds), 100.0 * r.paintedShare);
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("%d rows, %d ticks/s, %d s simulated in %d ms batches, view %dx%d\n", kRows,
                kTicksPerSecond, kSeconds, kBatchMs, kSize.width(), kSize.height());
    print("market watch (model + delegate)", runOurs());
    print("QTableView + QStandardItemModel", runPlain());
    return 0;
}
