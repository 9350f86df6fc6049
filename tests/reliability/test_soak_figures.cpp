// The soak run's figures: least-squares slopes and the busy share of the first and last window
// decide whether the terminal crept.
#include "bench/soak/soak_figures.h"

#include <QtTest>

using soak::Sample;

namespace {
// One sample every half minute over `minutes`, memory and busy share as the lambdas say.
template <class M, class B> QList<Sample> run(double minutes, M memory, B busy) {
    QList<Sample> out;
    for (double t = 0.5; t <= minutes + 1e-9; t += 0.5)
        out.append({t, memory(t), busy(t)});
    return out;
}
} // namespace

class TestSoakFigures : public QObject {
    Q_OBJECT
private slots:
    void slopeOfALine() {
        QCOMPARE(soak::slope({0, 1, 2, 3}, {5, 7, 9, 11}), 2.0);
        QCOMPARE(soak::slope({1, 2, 3}, {4, 4, 4}), 0.0);
        QCOMPARE(soak::slope({2}, {9}), 0.0);
        // Noise around a line leaves its slope.
        QVERIFY(qAbs(soak::slope({0, 1, 2, 3, 4}, {0.1, 0.9, 2.1, 2.9, 4.0}) - 0.98) < 1e-9);
    }

    void goals_data() {
        QTest::addColumn<QList<Sample>>("samples");
        QTest::addColumn<bool>("met");
        const auto flat = [](double) { return 300.0; };
        const auto steady = [](double) { return 0.10; };
        QTest::newRow("flat") << run(60, flat, steady) << true;
        QTest::newRow("memory creeps 0.5 MB a minute")
            << run(
                   60, [](double t) { return 300 + 0.5 * t; }, steady)
            << false;
        // Growth in the first minutes only is the caches filling, left out of the slope.
        QTest::newRow("warm-up growth then flat")
            << run(
                   60, [](double t) { return t < 5 ? 250 + 10 * t : 300.0; }, steady)
            << true;
        QTest::newRow("busy grows 20 %")
            << run(60, flat, [](double t) { return 0.10 + 0.02 * t / 60; }) << false;
        QTest::newRow("busy grows 5 %")
            << run(60, flat, [](double t) { return 0.10 + 0.005 * t / 60; }) << true;
        QTest::newRow("busy falls")
            << run(60, flat, [](double t) { return 0.10 - 0.0005 * t; }) << true;
        QTest::newRow("one sample") << QList<Sample>{{0.5, 300, 0.1}} << false;
    }
    void goals() {
        QFETCH(QList<Sample>, samples);
        QFETCH(bool, met);
        const soak::Figures f = soak::figuresOf(samples);
        QVERIFY2(soak::goalsMet(f) == met, qPrintable(soak::describe(f)));
    }

    void windowsOfAShortRun() {
        const soak::Figures f = soak::figuresOf(run(
            6, [](double t) { return 100 + t; }, [](double t) { return t < 2.1 ? 0.2 : 0.4; }));
        QCOMPARE(f.windowMinutes, 2.0);
        QCOMPARE(f.firstBusy, 0.2);
        QCOMPARE(f.lastBusy, 0.4);
        QVERIFY(qAbs(f.memorySlope - 1.0) < 1e-9);
        QVERIFY(soak::describe(f).contains(QStringLiteral("GOALS MISSED")));
    }
};

QTEST_GUILESS_MAIN(TestSoakFigures)
#include "test_soak_figures.moc"
