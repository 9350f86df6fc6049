/*
 * Turns the samples of a soak run into figures, a verdict and a line of text. The samples,
 * expected in order of time, are reduced to two least-squares slopes and to the mean busy share of
 * a window at each end. The verdict and the text are worked out from those figures alone, and
 * nothing is kept between calls.
 */
#include "bench/soak/soak_figures.h"

#include <algorithm>

namespace soak {

namespace {
constexpr double kMemorySlopeGoal = 0.2; // MB a minute
constexpr double kBusyDriftGoal = 0.10;  // of the first window's share
constexpr double kWindowMinutes = 10;
constexpr double kWarmUpMinutes = 5;

// The window leaves out its start and takes in its end, so two windows that meet share no sample.
// One without samples gives 0.
double meanBusy(const QList<Sample>& samples, double from, double to) {
    double sum = 0;
    int n = 0;
    for (const Sample& s : samples)
        if (s.minute > from && s.minute <= to) {
            sum += s.busyShare;
            ++n;
        }
    return n ? sum / n : 0;
}
} // namespace

double slope(const QList<double>& x, const QList<double>& y) {
    const qsizetype n = std::min(x.size(), y.size());
    if (n < 2)
        return 0;
    double mx = 0, my = 0;
    for (qsizetype i = 0; i < n; ++i) {
        mx += x[i];
        my += y[i];
    }
    mx /= double(n);
    my /= double(n);
    double sxy = 0, sxx = 0;
    for (qsizetype i = 0; i < n; ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
    }
    // Equal x values leave sxx at 0, and the check keeps that from being divided by.
    return sxx > 0 ? sxy / sxx : 0;
}

Figures figuresOf(const QList<Sample>& samples) {
    Figures f;
    f.samples = int(samples.size());
    if (samples.isEmpty())
        return f;
    f.minutes = samples.last().minute;
    // Short runs scale both spans down: 60 minutes give a warm-up of 5 and windows of 10, 12
    // minutes give 2.4 and 4. A window of at most a third keeps the first and the last from
    // overlapping.
    f.warmUpMinutes = std::min(kWarmUpMinutes, f.minutes / 5);
    f.windowMinutes = std::min(kWindowMinutes, f.minutes / 3);
    QList<double> mx, my, bx, by;
    for (const Sample& s : samples) {
        bx << s.minute;
        by << s.busyShare;
        if (s.minute >= f.warmUpMinutes) {
            mx << s.minute;
            my << s.residentMb;
        }
    }
    f.memorySlope = slope(mx, my);
    f.busySlope = slope(bx, by);
    f.firstBusy = meanBusy(samples, 0, f.windowMinutes);
    f.lastBusy = meanBusy(samples, f.minutes - f.windowMinutes, f.minutes);
    f.firstMb = samples.first().residentMb;
    f.lastMb = samples.last().residentMb;
    return f;
}

// Without the count check a run with no samples would pass, as its figures are all 0. With a first
// share of 20 %, the last may reach 22 %.
bool goalsMet(const Figures& f) {
    return f.samples >= 2 && f.memorySlope < kMemorySlopeGoal &&
           f.lastBusy <= (1 + kBusyDriftGoal) * f.firstBusy;
}

// The args must follow the marker numbers, since each fills the lowest marker left; %9 stands
// twice and one arg fills both.
QString describe(const Figures& f) {
    return QStringLiteral(
               "soak: %1 samples over %2 min; resident %3 -> %4 MB, slope %5 MB/min after %6 min "
               "(goal < %7); UI busy share slope %8 /min, first %9 min %10 %, last %9 min %11 % "
               "(goal: no more than %12 % above the first); %13")
        .arg(f.samples)
        .arg(f.minutes, 0, 'f', 1)
        .arg(f.firstMb, 0, 'f', 1)
        .arg(f.lastMb, 0, 'f', 1)
        .arg(f.memorySlope, 0, 'f', 3)
        .arg(f.warmUpMinutes, 0, 'f', 1)
        .arg(kMemorySlopeGoal)
        .arg(f.busySlope, 0, 'g', 3)
        .arg(f.windowMinutes, 0, 'f', 1)
        .arg(100 * f.firstBusy, 0, 'f', 2)
        .arg(100 * f.lastBusy, 0, 'f', 2)
        .arg(100 * kBusyDriftGoal)
        .arg(goalsMet(f) ? QStringLiteral("goals met") : QStringLiteral("GOALS MISSED"));
}

} // namespace soak
