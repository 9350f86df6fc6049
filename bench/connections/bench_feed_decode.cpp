// Decode and dispatch of "mf" and "mmf" frames: the feed decoder worker handing objects to the
// desktop router on the event loop, side by side with a plain QJsonDocument parse of the same
// frames and with simdjson's on one thread. Prints frames per second.
#include "app/connections/desktop_feed_router.h"
#include "app/connections/feed_decoder.h"
#include "app/connections/feed_dispatcher.h"
#include "bench_frames.h"
#include "decode_rates.h"
#include "engine/api/clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>

using namespace app::connections;

namespace {
// The worker's own step on one thread: our frame reader plus tick parsing, no dispatch.
double decoderOnly(const QStringList& frames, int rounds) {
    QElapsedTimer t;
    t.start();
    qint64 keep = 0;
    for (int r = 0; r < rounds; ++r) {
        for (const QString& f : frames) {
            const auto d = FeedDispatcher::decodeFrame(f, ServerKind::Feed);
            keep += d ? d->quotes.size() : 0;
        }
    }
    const double s = t.nsecsElapsed() / 1e9;
    if (keep == 42)
        std::puts("");
    return frames.size() * double(rounds) / s;
}

// CPU seconds the calling thread has used.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// CPU seconds the process's thread named `name` has used (its user and system time, as the
// kernel counts them in clock ticks), or -1 when there is none.
double namedThreadCpuSeconds(const QByteArray& name) {
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != name)
            continue;
        QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(task));
        if (!stat.open(QIODevice::ReadOnly))
            return -1;
        // Fields after the name in parentheses: utime and stime are the 12th and 13th.
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13)
            return -1;
        return (fields.at(11).toLongLong() + fields.at(12).toLongLong()) /
               double(sysconf(_SC_CLK_TCK));
    }
    return -1;
}

struct ThreadCpu {
    double workerCpu = 0; // CPU seconds of the decoder worker
    double uiCpu = 0;     // CPU seconds of the UI thread
};

double workerDecodeAndDispatch(const QStringList& frames, int rounds, qint64* deliveredOut,
                               ThreadCpu* cpu = nullptr) {
    engine::SystemClock clock;
    FeedDispatcher dispatcher;
    DesktopFeedRouter router(dispatcher, clock);
    qint64 delivered = 0;
    router.ticks().addSink(TickBatcher::Receiver::MarketWatch,
                           [&](const SymbolQuote&) { ++delivered; });
    QObject::connect(&router, &DesktopFeedRouter::topMoversList,
                     [&](const QVector<SymbolQuote>& q) { delivered += q.size(); });
    QObject::connect(&router, &DesktopFeedRouter::quoteList,
                     [&](const QString&, const QVector<SymbolQuote>& q) { delivered += q.size(); });
    FeedDecoder decoder;
    const qint64 total = qint64(frames.size()) * rounds;
    qint64 dispatched = 0;
    QEventLoop loop;
    QObject::connect(&decoder, &FeedDecoder::decoded, [&](const QVector<DecodedFrame>& batch) {
        for (const DecodedFrame& f : batch)
            dispatcher.dispatch(f); // as the connection manager does: tick frames come parsed
        dispatched += batch.size();
        if (dispatched >= total)
            loop.quit();
    });
    // The worker has just started: when it has not named itself yet it has used next to nothing.
    const double workerBefore = std::max(0.0, namedThreadCpuSeconds("feed-decoder"));
    const double uiBefore = threadCpuSeconds();
    QElapsedTimer t;
    t.start();
    // Frames arrive on the event loop in bursts, as the socket delivers them.
    int round = 0;
    QTimer feeder;
    QObject::connect(&feeder, &QTimer::timeout, [&] {
        if (round >= rounds) {
            feeder.stop();
            return;
        }
        for (const QString& f : frames)
            decoder.submit(f, ServerKind::Feed);
        ++round;
    });
    feeder.start(0);
    loop.exec();
    router.ticks().flush();
    const double s = t.nsecsElapsed() / 1e9;
    if (cpu) {
        cpu->uiCpu = threadCpuSeconds() - uiBefore;
        cpu->workerCpu = namedThreadCpuSeconds("feed-decoder") - workerBefore;
    }
    *deliveredOut = delivered;
    return total / s;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList mf, mmf;
    for (int i = 0; i < 2000; ++i)
        mf << mfFrame(i % 500, i);
    for (int i = 0; i < 200; ++i)
        mmf << mmfFrame((i * 10) % 500, 10, i,
                        i % 2 ? QStringLiteral("wl") : QStringLiteral("top30"));

    // For a profiler: one measure alone over "mf" frames, `bench_feed_decode decode|e2e [rounds]`.
    const QStringList args = app.arguments();
    if (args.size() > 1) {
        const int rounds = args.size() > 2 ? args.at(2).toInt() : 500;
        qint64 delivered = 0;
        const double rate = args.at(1) == u"decode"
                                ? decoderOnly(mf, rounds)
                                : workerDecodeAndDispatch(mf, rounds, &delivered);
        std::printf("mf   %s: %9.0f frames/s\n", qPrintable(args.at(1)), rate);
        return 0;
    }
    std::printf("frame sizes: mf %lld chars, mmf (10 ticks) %lld chars\n",
                qint64(mf.first().size()), qint64(mmf.first().size()));
    for (const auto& [name, frames, rounds] :
         {std::tuple{"mf", mf, 100}, std::tuple{"mmf", mmf, 100}}) {
        const int ticksPerFrame = QString::fromLatin1(name) == u"mf" ? 1 : 10;
        const double plain = bench_decode::qjsonParse(frames, rounds);
        const double bare = bench_decode::simdjsonBare(frames, rounds);
        const double simdTicks = bench_decode::simdjsonIntoTicks(frames, rounds);
        const double reader = bench_decode::ourReader(frames, rounds);
        const double own = decoderOnly(frames, rounds);
        qint64 delivered = 0;
        ThreadCpu cpu;
        const double worker = workerDecodeAndDispatch(frames, rounds, &delivered, &cpu);
        const auto row = [&](const char* what, double rate) {
            std::printf("%-4s %-46s %9.0f frames/s  %9.0f ticks/s\n", name, what, rate,
                        rate * ticksPerFrame);
        };
        row("plain QJsonDocument parse, one thread:", plain);
        row("simdjson bare on-demand parse, one thread:", bare);
        row("simdjson from our text into tick lists:", simdTicks);
        row("our reader into tick lists, one thread:", reader);
        row("our reader + tick parse, one thread:", own);
        row("worker decode -> UI dispatch + routing (e2e):", worker);
        // What each thread spent: the worker bounds the rate, the UI thread's share is what a
        // busy feed costs the screen.
        const double sent = double(frames.size()) * rounds;
        std::printf("%-4s per frame: decoder worker %.2f us, UI thread %.2f us of CPU\n", name,
                    cpu.workerCpu / sent * 1e6, cpu.uiCpu / sent * 1e6);
        // What reached the router's receivers: every quote list, and the last tick of each
        // symbol per 40 ms window (the batcher keeps only that one).
        std::printf("%-4s quotes delivered to the router's receivers: %lld of %lld sent\n", name,
                    delivered, qint64(frames.size()) * rounds * ticksPerFrame);
    }
    return 0;
}
