#pragma once

#include <QList>
#include <QString>

namespace soak {

struct Sample {
    double minute = 0;     // since sampling began
    double residentMb = 0; // the process's resident memory
    double busyShare = 0;  // of the wall time since the previous sample, the UI thread on a CPU
};

struct Figures {
    int samples = 0;
    double minutes = 0;
    double warmUpMinutes = 0; // left out of the memory slope: caches fill after sign-in
    double memorySlope = 0;   // MB a minute, least squares, after the warm-up
    double busySlope = 0;     // busy share a minute, least squares, all samples
    double windowMinutes = 0; // the first and the last window: 10 minutes, or a third if shorter
    double firstBusy = 0;     // mean busy share of the first window
    double lastBusy = 0;      // mean busy share of the last window
    double firstMb = 0, lastMb = 0;
};

// Least-squares slope of y over x; 0 with fewer than two distinct x.
double slope(const QList<double>& x, const QList<double>& y);
Figures figuresOf(const QList<Sample>& samples);
// Memory slope under 0.2 MB a minute; the last window's busy share at most 10 % above the
// first's (creep makes the UI thread busier; a quieter end is no fault).
bool goalsMet(const Figures& f);
QString describe(const Figures& f);

} // namespace soak
