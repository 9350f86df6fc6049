// UI-thread cost of one 40 ms batch: 1,000 single ticks across 500 keys dispatched from decoded
// objects, coalesced per key, then parsed and handed to four sinks (top movers, market watch,
// order windows, account positions), once copying whole quotes and once keeping the shared
// quote. Prints the median and the 95th percentile per batch.
#include "app/connections/desktop_feed_router.h"
#include "app/connections/feed_dispatcher.h"
#include "app/connections/quote_lookup.h"
#include "bench_frames.h"
#include "engine/api/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonDocument>
#include <algorithm>
#include <array>
#include <cstdio>

using namespace app::connections;

namespace {
// Two map hits per tick, as the symbol master list and the price band give.
class MapLookup : public QuoteLookup {
public:
    explicit MapLookup(int symbols) {
        for (int i = 0; i < symbols; ++i) {
            const QString s = QStringLiteral("SYM%1").arg(i);
            m_info.insert(s, {s + QStringLiteral(" Ltd"), QStringLiteral("logo.png"),
                              QStringLiteral("Active"), QStringLiteral("Y")});
            m_band.insert(s, {QStringLiteral("110.00"), QStringLiteral("90.00")});
        }
    }
    SymbolMasterInfo symbolInfo(const QString&, const QString& symbol) const override {
        return m_info.value(symbol);
    }
    PriceBandInfo priceBand(const QString&, const QString& symbol) const override {
        return m_band.value(symbol);
    }

private:
    QHash<QString, SymbolMasterInfo> m_info;
    QHash<QString, PriceBandInfo> m_band;
};
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    constexpr int kBatches = 100;
    constexpr int kTicks = 1000;
    constexpr int kKeys = 500;

    // Decoding (and tick parsing) happens on the worker; the UI thread receives decoded frames.
    QVector<QVector<DecodedFrame>> batches;
    for (int b = 0; b < kBatches; ++b) {
        QVector<DecodedFrame> frames;
        for (int i = 0; i < kTicks; ++i)
            frames << *FeedDispatcher::decodeFrame(mfFrame(i % kKeys, b * kTicks + i),
                                                   ServerKind::Feed);
        batches << frames;
    }

    // 0 receivers, 4 that copy whole quotes, 4 that keep the batch's shared quote.
    for (const int variant : {0, 1, 2}) {
        const int receiverCount = variant == 0 ? 0 : 4;
        const bool sharing = variant == 2;
        engine::FakeClock clock;
        FeedDispatcher dispatcher;
        MapLookup lookup(kKeys);
        DesktopFeedRouter router(dispatcher, clock, &lookup);
        // Receivers that do what one minimally does: find its row by symbol code (as the grids
        // do) and keep the quote. Top movers, market watch, order windows, account positions.
        struct Rows {
            QHash<QString, int> rowOf;
            QVector<SymbolQuote> rows;
            QVector<TickBatcher::SharedQuote> shared;
        };
        std::array<Rows, 4> receivers;
        // The four panels that take single ticks, one of each kind.
        constexpr std::array kinds{
            TickBatcher::Receiver::TopMovers, TickBatcher::Receiver::MarketWatch,
            TickBatcher::Receiver::OrderWindows, TickBatcher::Receiver::AccountPositions};
        for (int n = 0; n < receiverCount; ++n) {
            Rows& r = receivers[n];
            for (int i = 0; i < kKeys; ++i)
                r.rowOf.insert(QStringLiteral("SYM%1").arg(i), i);
            r.rows.resize(kKeys);
            r.shared.resize(kKeys);
            if (sharing)
                router.ticks().addSharedSink(kinds[n], [&r](const TickBatcher::SharedQuote& q) {
                    if (const auto it = r.rowOf.constFind(q->symbolCode); it != r.rowOf.constEnd())
                        r.shared[*it] = q;
                });
            else
                router.ticks().addSink(kinds[n], [&r](const SymbolQuote& q) {
                    if (const auto it = r.rowOf.constFind(q.symbolCode); it != r.rowOf.constEnd())
                        r.rows[*it] = q;
                });
        }
        QVector<double> ms, dispatchMs;
        for (const auto& frames : batches) {
            QElapsedTimer t;
            t.start();
            for (const DecodedFrame& f : frames)
                dispatcher.dispatch(f);
            dispatchMs << t.nsecsElapsed() / 1e6;
            clock.advance(TickBatcher::kIntervalMs); // the flush
            ms << t.nsecsElapsed() / 1e6;
        }
        std::sort(ms.begin(), ms.end());
        std::sort(dispatchMs.begin(), dispatchMs.end());
        std::printf(
            "batch of %d ticks across %d keys, %d receivers%s: median %.3f ms, p95 %.3f ms, "
            "max %.3f ms (dispatch and coalescing %.3f ms)\n",
            kTicks, kKeys, receiverCount,
            sharing ? " keeping the shared quote" : (receiverCount ? " copying quotes" : ""),
            ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.last(),
            dispatchMs[dispatchMs.size() / 2]);
    }
    return 0;
}
