#pragma once

// The desktop market watch as the benches build it, with its deterministic tick source.
#include "app/watch/ui/market_watch_grid_view.h"
#include "app/watch/watch_loads.h"
#include "engine/api/preference_store.h"

#include <QApplication>
#include <QRandomGenerator>
#include <ctime>
#include <optional>
#include <vector>

namespace bench {
using namespace app::watch;
using F = QuoteField;

class NullFeed : public FeedSubscriber {
public:
    void subscribe(const QStringList&, const QString&) override {}
    void unsubscribe(const QStringList&) override {}
};
// The lists' loads offline: the bench's rows are merged in by hand and nothing is saved.
inline FavouriteLoads offlineLoads() {
    FavouriteLoads loads;
    loads.isNetworkAvailable = [] { return false; };
    return loads;
}
class NullNotifier : public WatchNotifier {
public:
    void showToast(const QString&) override {}
};

inline QString symbolOf(int i) {
    return QStringLiteral("SYM%1").arg(i, 3, 10, QChar('0'));
}

// Deterministic ticks: a random row, a price walk, the volume growing.
struct TickSource {
    explicit TickSource(int rows)
        : rows(rows) {}
    int rows;
    QRandomGenerator rng{42};
    std::vector<double> last = std::vector<double>(rows, 100.0);
    std::vector<qint64> volume = std::vector<qint64>(rows, 1000);
    int seconds = 36000;
    int row = -1; // of the last tick
    QuoteTick next() {
        const int r = int(rng.bounded(rows));
        row = r;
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

inline QuoteTick initialQuote(int i) {
    QuoteTick q = QuoteTick::blank("REG", symbolOf(i));
    for (F f : liveWatchFields())
        q.set(f, f == F::lastTradeTime ? QStringLiteral("10:00:00") : QStringLiteral("100.00"));
    q.set(F::volume, "1000");
    return q;
}

// The UI thread's own processor time: on a shared machine the wall-clock busy time also counts
// the moments other processes held the core.
inline qint64 threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The market watch as the terminal builds it, on the given clock, its rows in place.
template <class View = MarketWatchGridView> struct OurWatch {
    NullNotifier notifier;
    NullFeed feed;
    engine::PreferenceStore prefs;
    SymbolMaster master;
    WatchListStore store;
    WatchController controller;
    app::ui_kit::columns::ColumnPrefs columnPrefs;
    WatchAppearance appearance;
    WatchColumnSettings columns;
    std::optional<View> view;
    OurWatch(engine::Clock& clock, int rowCount, QSize size)
        : store(offlineLoads(), notifier, clock, {}, nullptr, [](const QString&) {})
        , controller(clock, store, master, feed, [](const QString&) {})
        , columnPrefs(prefs, clock)
        , appearance(prefs)
        , columns(columnPrefs, appearance) {
        controller.setSelectedTab(WatchController::Shariah);
        QList<QuoteTick> rows;
        for (int i = 0; i < rowCount; ++i)
            rows.append(initialQuote(i));
        controller.mergeWatchListQuotes(rows);
        view.emplace(controller, columns, appearance);
        view->resize(size);
        view->show();
        QApplication::processEvents();
    }
};

} // namespace bench
