/*
 * Checks an exit sequence that hides, saves, closes sockets and then ends the process, without
 * ending the test's own process or really waiting. A fake process counts terminations and stamps
 * them with the time of a fake clock, and the same clock drives both the steps and the sequence's
 * time limits, so an end time can be checked to the millisecond. Steps are callables that receive
 * a `done` callback; one that never calls it is cut off by its limit.
 */
#include "app/workspace/exit_sequence.h"

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace app::workspace;

namespace {

class FakeProcess : public ProcessControl {
public:
    explicit FakeProcess(engine::FakeClock& clock)
        : m_clock(clock) {}
    void terminateOwnProcess() override {
        ++terminations;
        terminatedAt = m_clock.monotonicMs();
    }
    int terminations = 0;
    // -1 means not terminated yet, since 0 is a real time on the clock.
    qint64 terminatedAt = -1;

private:
    // Held by reference, so a test must declare its clock before the process.
    engine::FakeClock& m_clock;
};

// A step that finishes after `ms` (never when negative).
ExitSequence::Step delayed(engine::FakeClock& clock, QObject* ctx, int ms, QStringList* trace,
                           const QString& name) {
    return [&clock, ctx, ms, trace, name](std::function<void()> done) {
        *trace << name;
        // A negative delay schedules nothing, so `done` is never called and only the sequence's
        // own limit can move it on.
        if (ms >= 0)
            clock.singleShot(ms, ctx, [done, trace, name] {
                *trace << name + " done";
                done();
            });
    };
}

} // namespace

class TestExitSequence : public QObject {
    Q_OBJECT
private slots:
    void bounds_data();
    void bounds();
    void failuresAreLoggedAndTheSequenceGoesOn();
    void runsOnlyOnce();
    void withoutPersistOrSockets();
};

void TestExitSequence::bounds_data() {
    QTest::addColumn<int>("hideMs");
    QTest::addColumn<int>("persistMs");
    QTest::addColumn<qint64>("endAt");
    QTest::addColumn<int>("timeouts");
    QTest::newRow("both quick") << 20 << 150 << qint64(170) << 0;
    // The limits show in the end times: a hanging hide is given up after 300 ms, so 300 + 100 =
    // 400, and a hanging save after 2000 ms, so 10 + 2000 = 2010. Each expiry logs one line.
    QTest::newRow("hide hangs") << -1 << 100 << qint64(400) << 1;
    QTest::newRow("hide slow") << 1000 << 100 << qint64(400) << 1;
    QTest::newRow("save hangs") << 10 << -1 << qint64(2010) << 1;
    QTest::newRow("both hang") << -1 << -1 << qint64(2300) << 2;
    // One millisecond under both limits: 299 + 1999 = 2298, with no time-out.
    QTest::newRow("save just in time") << 300 - 1 << 2000 - 1 << qint64(2298) << 0;
}

void TestExitSequence::bounds() {
    QFETCH(int, hideMs);
    QFETCH(int, persistMs);
    QFETCH(qint64, endAt);
    QFETCH(int, timeouts);
    engine::FakeClock clock;
    FakeProcess process(clock);
    QStringList log;
    QStringList trace;
    QObject ctx;
    ExitSequence exit(clock, process, [&log](const QString& l) { log << l; });
    exit.exitApp(delayed(clock, &ctx, hideMs, &trace, "hide"),
                 delayed(clock, &ctx, persistMs, &trace, "persist"),
                 [&trace] { trace << "sockets"; });
    QVERIFY(exit.started());
    // Stopping one millisecond short shows that the end does not come early; the next advance
    // lands exactly on it.
    clock.advance(endAt - 1);
    QCOMPARE(process.terminations, 0);
    clock.advance(1);
    QCOMPARE(process.terminations, 1);
    QCOMPARE(process.terminatedAt, endAt);
    QCOMPARE(log.size(), timeouts);
    QVERIFY(trace.indexOf("persist") > trace.indexOf("hide"));
    QCOMPARE(trace.last() == "sockets" || trace.contains("sockets"), true);
    // Late completions after the limit change nothing.
    clock.advance(5000);
    QCOMPARE(process.terminations, 1);
    QCOMPARE(trace.count("sockets"), 1);
}

void TestExitSequence::failuresAreLoggedAndTheSequenceGoesOn() {
    engine::FakeClock clock;
    FakeProcess process(clock);
    QStringList log;
    ExitSequence exit(clock, process, [&log](const QString& l) { log << l; });
    exit.exitApp([](auto) { throw std::runtime_error("no window"); },
                 [](auto) { throw std::runtime_error("disk full"); },
                 [] { throw std::runtime_error("socket gone"); });
    QCOMPARE(process.terminations, 1); // nothing waited: every step failed at once
    QCOMPARE(log, (QStringList{"dExitApp hide: no window", "dExitApp persist: disk full",
                               "dExitApp sockets: socket gone"}));
    // No limit timer may stay behind once its step has failed.
    QCOMPARE(clock.pendingCount(), 0);
}

void TestExitSequence::runsOnlyOnce() {
    engine::FakeClock clock;
    FakeProcess process(clock);
    ExitSequence exit(clock, process);
    int persists = 0;
    // Calls `done` before returning, so the first exitApp has already terminated when the second
    // is made.
    const auto persist = [&persists](std::function<void()> done) {
        ++persists;
        done();
    };
    exit.exitApp({}, persist);
    exit.exitApp({}, persist); // the update path asking again
    QCOMPARE(persists, 1);
    QCOMPARE(process.terminations, 1);
}

void TestExitSequence::withoutPersistOrSockets() {
    engine::FakeClock clock;
    FakeProcess process(clock);
    ExitSequence exit(clock, process);
    QSignalSpy stages(&exit, &ExitSequence::stageReached);
    exit.exitApp(ExitSequence::syncStep([] {}));
    QCOMPARE(process.terminations, 1);
    QCOMPARE(stages.count(), 2); // hide, terminate
    QCOMPARE(stages.last().at(0).toString(), QString("terminate"));
}

QTEST_GUILESS_MAIN(TestExitSequence)
#include "test_exit_sequence.moc"
