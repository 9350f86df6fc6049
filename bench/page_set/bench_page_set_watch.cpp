// The page set's Watchlist against the desktop market watch on the same feed: 400 rows fed
// 5,000 ticks per second for 10 s of simulated time in the tick batcher's 40 ms windows.
//  - desktop: the market watch grid (1600 x 1000), as bench_watch_grid builds it;
//  - favourites: 400 favourite cards (480 x 900, with their bid and ask boxes) fed full ticks;
//  - market tab: 400 rows of a market tab sorted by price, a filter typed ("SYM1", 100 rows
//    shown) over a master list of 2,000 symbols, fed short rows through the short-stream holder.
// Each page-set list runs two ways: "window" is the terminal's path now (one delivery and one
// redraw per window, the order kept until a tick breaks it); "per tick" replays the path before
// it (a delivery and a redraw per tick, the shown order and filter, with the master's name map,
// worked out anew on each; so slow that it runs a tenth of each round, 0.1 s, its share taken
// over the time it ran). The sides run by turns in ten rounds of 1 s of feed. Busy time is the
// UI thread's, from the delivery to the end of the paints it causes.
#include "app/connections/symbol_quote.h"
#include "app/page_set/page_set_watch_controller.h"
#include "app/page_set/page_set_watch_lists.h"
#include "app/page_set/ui/watch_motion.h"
#include "app/watch/short_symbol_stream_controller.h"

#include "bench/feed_load.h"
#include "bench/watch/market_watch_bench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <cstdio>
#include <memory>

namespace {
using app::page_set::PageSetWatchController;
using app::page_set::ui::WatchRowList;
using bench::kBatches;
using bench::kBatchMs;
using bench::kTicksPerBatch;
using bench::QuoteTick;
using bench::TickSource;
using Row = PageSetWatchController::Row;
using F = app::watch::QuoteField;
namespace lists = app::page_set::watch_lists;

constexpr int kRows = 400;
constexpr int kRounds = 10;
constexpr int kBatchesRun = kBatches / 3; // 10 s of feed
constexpr int kMarketTab = 5;
const QString kFilter = QStringLiteral("SYM1");
const QSize kPageSize(480, 900);

Row pageQuote(const QuoteTick& t) {
    Row r;
    r.marketCode = t.get(F::marketCode);
    r.symbolCode = t.get(F::symbolCode);
    r.lastTradePrice = t.get(F::lastTradePrice);
    r.netChange = t.get(F::netChange);
    r.netChangePercentage = t.get(F::netChangePercentage);
    r.volume = t.get(F::volume);
    r.bidPrice = t.get(F::bidPrice);
    r.askPrice = t.get(F::askPrice);
    r.bidVolume = t.get(F::bidVolume);
    r.askVolume = t.get(F::askVolume);
    r.lastTradeTime = t.get(F::lastTradeTime);
    return r;
}

// A short feed row: code, market, volume, net change, last price.
QJsonArray shortRow(const QuoteTick& t) {
    return QJsonArray{t.get(F::symbolCode), t.get(F::marketCode), t.get(F::volume),
                      t.get(F::netChange), t.get(F::lastTradePrice)};
}

struct Side {
    const char* name;
    TickSource source{kRows};
    double busyMs = 0;
    double cpuMs = 0;
    int batchesRun = 0;
    int share = 1; // runs 1 / share of each round
    qint64 redraws = 0;
    qint64 itemsMadeAfterStart = 0;
    std::vector<double> roundBusyMs;
    explicit Side(const char* n)
        : name(n) {}
    virtual ~Side() = default;
    virtual void apply(const QList<QuoteTick>& batch) = 0;
    virtual void settle() {}
    void runBatches(int count) {
        count /= share;
        batchesRun += count;
        double busy = 0;
        for (int b = 0; b < count; ++b) {
            QList<QuoteTick> batch;
            for (int i = 0; i < kTicksPerBatch; ++i)
                batch.append(source.next());
            prepare(batch);
            QElapsedTimer t;
            const qint64 cpu = bench::threadCpuNs();
            t.start();
            apply(batch);
            settle();
            QApplication::processEvents();
            const double ms = t.nsecsElapsed() / 1e6;
            cpuMs += (bench::threadCpuNs() - cpu) / 1e6;
            busyMs += ms;
            busy += ms;
        }
        roundBusyMs.push_back(busy / count); // per batch
    }
    // The feed's own work before the UI thread takes a batch (decoding), left out of the time.
    virtual void prepare(const QList<QuoteTick>&) {}
    double ranMs() const { return double(batchesRun) * kBatchMs; }
    double busyShare() const { return busyMs / ranMs() * 100.0; }
    double cpuShare() const { return cpuMs / ranMs() * 100.0; }
};

struct DesktopSide : Side {
    engine::FakeClock clock;
    bench::OurWatch<> watch{clock, kRows, QSize(1600, 1000)};
    DesktopSide()
        : Side("desktop market watch") {}
    void apply(const QList<QuoteTick>& batch) override { watch.controller.applyTicks(batch); }
    void settle() override { clock.advance(kBatchMs); }
};

// The page-set controller over an offline store, with the list the Watchlist tab shows.
struct PageSetList {
    // The terminal's clock: the lists' flash and blend timers are real timers, as in the
    // terminal (a fake clock's timer table, thousands of flashes deep, would cost more than
    // the lists themselves).
    engine::SystemClock clock;
    bench::NullNotifier notifier;
    app::watch::WatchListStore store{bench::offlineLoads(), notifier, clock, {}, nullptr,
                                     [](const QString&) {}};
    app::watch::SymbolMaster master;
    std::unique_ptr<PageSetWatchController> controller;
    WatchRowList list{clock};
    PageSetList() {
        app::watch::SymbolListEntity symbols;
        symbols.success = true;
        for (int i = 0; i < 2000; ++i) {
            app::watch::SymbolEntity s;
            s.market = QStringLiteral("REG");
            s.symbolCode = bench::symbolOf(i);
            s.symbolName = QStringLiteral("Company %1 Limited").arg(i);
            symbols.symbols.append(s);
        }
        master.setSymbolList(symbols);
        PageSetWatchController::Ports ports;
        ports.sendOnFeedServer = [](const QString&) { return true; };
        ports.master = [this] { return &master; };
        ports.watchTabShown = [] { return true; };
        controller = std::make_unique<PageSetWatchController>(clock, store, std::move(ports));
        list.resize(kPageSize);
    }
    QListWidgetItem* first() const { return list.item(0); }
};

struct FavouritesSide : Side {
    bool perTick;
    PageSetList page;
    QVector<Row> quotes;
    QListWidgetItem* firstItem = nullptr;
    FavouritesSide(bool perTick)
        : Side(perTick ? "page-set favourites, per tick" : "page-set favourites, window")
        , perTick(perTick) {
        share = perTick ? 10 : 1;
        QStringList keys;
        QVector<Row> rows;
        for (int i = 0; i < kRows; ++i) {
            keys << QStringLiteral("REG_") + bench::symbolOf(i);
            rows << pageQuote(bench::initialQuote(i));
        }
        page.store.setGroups({{QStringLiteral("Mine"), keys}});
        page.controller->onFavouriteQuotes(rows);
        page.list.setQuoteBoxes(true);
        // As the page: a tick's ids redraw the list, once per id before, once per call now.
        QObject::connect(page.controller.get(), &PageSetWatchController::updated, &page.list,
                         [this](const QStringList& ids) {
                             const int times = this->perTick ? int(ids.size()) : 1;
                             for (int i = 0; i < times; ++i) {
                                 page.list.showRows(page.controller->favouriteRows());
                                 ++redraws;
                             }
                         });
        page.list.showRows(page.controller->favouriteRows());
        page.list.show();
        QApplication::processEvents();
        firstItem = page.first();
    }
    void prepare(const QList<QuoteTick>& batch) override {
        // The batcher keeps a key's latest tick of the window; per tick, every tick comes.
        quotes.clear();
        QHash<QString, qsizetype> at;
        for (const QuoteTick& t : batch) {
            const Row r = pageQuote(t);
            if (perTick) {
                quotes.append(r);
                continue;
            }
            if (const auto it = at.constFind(r.key()); it != at.cend()) {
                quotes[*it] = r;
            } else {
                at.insert(r.key(), quotes.size());
                quotes.append(r);
            }
        }
    }
    void apply(const QList<QuoteTick>&) override {
        if (perTick) {
            for (const Row& q : quotes)
                page.controller->onQuote(q);
        } else {
            page.controller->onQuotes(quotes);
        }
    }
};

struct MarketSide : Side {
    bool perTick;
    PageSetList page;
    app::watch::ShortSymbolStreamController holder;
    QVector<QJsonArray> rows;
    QListWidgetItem* firstItem = nullptr;
    MarketSide(bool perTick)
        : Side(perTick ? "page-set market tab, per tick" : "page-set market tab, window")
        , perTick(perTick)
        , holder([this] { return &page.master; }, QStringLiteral("http://127.0.0.1")) {
        share = perTick ? 10 : 1;
        page.controller->selectWatchPageTab(kMarketTab);
        QJsonArray initial;
        for (int i = 0; i < kRows; ++i)
            initial.append(shortRow(bench::initialQuote(i)));
        page.controller->onShortRows(initial);
        page.controller->selectSortType(2); // price, low to high
        page.controller->setWatchPageFilter(kFilter);
        page.controller->followShortStream(holder);
        QObject::connect(page.controller.get(), &PageSetWatchController::updated, &page.list,
                         [this](const QStringList&) {
                             page.list.showRows(shown());
                             ++redraws;
                         });
        page.list.showRows(shown());
        page.list.show();
        QApplication::processEvents();
        firstItem = page.first();
    }
    QVector<Row> shown() const {
        if (!perTick)
            return page.controller->shownTabRows(kMarketTab);
        // As before: the order, the filter and the master's name map anew on every call.
        return lists::filterTabRows(lists::orderTabRows(page.controller->marketRows(kMarketTab),
                                                        page.controller->sortIndex()),
                                    page.controller->filterText(),
                                    lists::symbolNameMap(page.master.symbolList().symbols));
    }
    void prepare(const QList<QuoteTick>& batch) override {
        rows.clear();
        QHash<QString, qsizetype> at;
        for (const QuoteTick& t : batch) {
            const QJsonArray r = shortRow(t);
            if (perTick) {
                rows.append(r);
                continue;
            }
            const QString key = t.key();
            if (const auto it = at.constFind(key); it != at.cend()) {
                rows[*it] = r;
            } else {
                at.insert(key, rows.size());
                rows.append(r);
            }
        }
    }
    void apply(const QList<QuoteTick>&) override {
        if (!perTick)
            page.controller->beginShortTicks();
        for (const QJsonArray& r : rows)
            holder.handleShortQuoteTick(r);
        if (!perTick)
            page.controller->endShortTicks();
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    DesktopSide desktop;
    FavouritesSide favourites(false), favouritesBefore(true);
    MarketSide market(false), marketBefore(true);
    std::vector<Side*> sides{&desktop, &favourites, &favouritesBefore, &market, &marketBefore};
    // A word on the command line keeps the desktop and the sides whose names hold it (for a
    // profiler's run of one side).
    if (argc > 1) {
        const QString only = QString::fromLocal8Bit(argv[1]);
        std::erase_if(sides, [&](Side* s) {
            return s != &desktop && !QString::fromLatin1(s->name).contains(only);
        });
    }
    for (int round = 0; round < kRounds; ++round)
        for (Side* s : sides)
            s->runBatches(kBatchesRun / kRounds);

    std::printf("%d rows, %d ticks/s, %d s simulated in %d ms batches, by turns in %d rounds\n",
                kRows, bench::kTicksPerSecond, kBatchesRun * kBatchMs / 1000, kBatchMs, kRounds);
    std::printf("%-34s %9s %9s %9s %9s %12s\n", "side", "busy %", "cpu %", "x desktop", "redraws",
                "rows remade");
    for (Side* s : sides) {
        QListWidgetItem* first = nullptr;
        QListWidgetItem* now = nullptr;
        if (auto* f = dynamic_cast<FavouritesSide*>(s)) {
            first = f->firstItem;
            now = f->page.first();
        } else if (auto* m = dynamic_cast<MarketSide*>(s)) {
            first = m->firstItem;
            now = m->page.first();
        }
        std::printf("%-34s %9.2f %9.2f %9.2f %9lld %12s\n", s->name, s->busyShare(), s->cpuShare(),
                    s->busyShare() / desktop.busyShare(), static_cast<long long>(s->redraws),
                    s == &desktop ? "-" : (first == now ? "no" : "yes"));
    }
    for (Side* s : sides)
        if (auto* m = dynamic_cast<MarketSide*>(s))
            std::printf("%s: %lld cards drawn from a kept image, %d images kept\n", m->name,
                        static_cast<long long>(m->page.list.cardImageHits()),
                        m->page.list.cardImageCount());
    std::printf("round by round, x desktop:\n");
    for (Side* s : sides) {
        if (s == &desktop)
            continue;
        double lo = 1e9, hi = 0;
        for (int r = 0; r < kRounds; ++r) {
            const double x = s->roundBusyMs[r] / desktop.roundBusyMs[r];
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        std::printf("  %-32s %.2f to %.2f\n", s->name, lo, hi);
    }
    return 0;
}
