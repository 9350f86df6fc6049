// UI-thread cost of one 40 ms batch with the terminal's real tick receivers: 1,000 single ticks
// across 500 keys dispatched from decoded frames through the window's live connections, then
// the market watch (500-row favourite list, its grid model with flashing cells) and the account
// position window (holding 50 of the symbols). Prints the median and the 95th percentile.
#include "app/connections/live_connections.h"
#include "app/connections/tick_text_sharer.h"
#include "app/core/app_instance.h"
#include "app/portfolio/account_position_controller.h"
#include "app/services/position_feed_hookup.h"
#include "app/watch/live_market_watch.h"
#include "bench_frames.h"
#include "engine/api/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <algorithm>
#include <cstdio>
#include <utility>

using namespace app::connections;

namespace {
constexpr int kTicks = 1000;
constexpr int kKeys = 500;

void run(const char* label, int batchCount, QString (*frame)(int, int)) {
    // Decoded as the decoder's worker does it, texts that did not move shared with the key's
    // previous tick (the sharer, like the worker, keeps the last tick of every key).
    TickTextSharer sharer;
    QVector<QVector<DecodedFrame>> batches;
    for (int b = 0; b < batchCount; ++b) {
        QVector<DecodedFrame> frames;
        for (int i = 0; i < kTicks; ++i) {
            frames << *FeedDispatcher::decodeFrame(frame(i % kKeys, b * kTicks + i),
                                                   ServerKind::Feed);
            sharer.share(frames.last());
        }
        batches << frames;
    }

    engine::FakeClock clock;
    app::core::AppInstance instance(nullptr, clock);
    LiveConnections& live = liveConnectionsOf(instance);
    app::watch::LiveMarketWatch watch(instance, live);
    QStringList keys;
    for (int i = 0; i < kKeys; ++i)
        keys << QStringLiteral("REG_SYM%1").arg(i);
    watch.store().setGroups({{QStringLiteral("Watchlist 1"), keys}});
    watch.controller().showSelectedList();

    app::portfolio::AccountPositionDeps deps;
    deps.clock = &clock;
    app::portfolio::DAccountPosition positions(deps);
    app::services::PositionFeedHookup hookup(live.router(), &positions, nullptr);

    FeedDispatcher& dispatcher = live.manager().dispatcher();
    QVector<double> ms;
    for (auto& batch : batches) {
        QElapsedTimer t;
        t.start();
        {
            // As from the decoder: the frames live until they are dispatched, then go (the
            // batcher keeps only what it needs), and the 40 ms flush comes later.
            const QVector<DecodedFrame> frames = std::exchange(batch, {});
            for (const DecodedFrame& f : frames)
                dispatcher.dispatch(f);
        }
        clock.advance(TickBatcher::kIntervalMs); // the flush
        ms << t.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%s: batch of %d ticks across %d keys, real receivers (market watch of %lld "
                "rows, account positions): median %.3f ms, p95 %.3f ms, max %.3f ms; %d batches "
                "applied\n",
                label, kTicks, kKeys, qlonglong(watch.controller().quoteRows().size()),
                ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.last(), watch.appliedBatches());
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication qapp(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("velmora.*=false"));
    // BENCH_BATCHES shortens the run (under callgrind, for example).
    const int batches = qEnvironmentVariableIntValue("BENCH_BATCHES") > 0
                            ? qEnvironmentVariableIntValue("BENCH_BATCHES")
                            : 200;
    run("every field changes", batches, mfFrame);
    run("trading fields change", batches, typicalMfFrame);
    return 0;
}
