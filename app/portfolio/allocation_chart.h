#pragma once

#include "app/portfolio/portfolio_records.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace app::portfolio {

// 0 "Allocation" (Percentage), 1 "Mkt Value", 2 "Investment", 3 "Gain/Loss".
const QStringList& allocationMetricLabels();
double allocationMetricValue(const AssetAllocationRow& row, int metric);
QString allocationMetricLabel(const AssetAllocationRow& row, int metric);

// One bar of the market allocation card, in drawing order (largest value first).
struct AllocationBar {
    QString symbol;
    double fill = 0;       // share of the track, 0..1
    bool negative = false; // red when GainLoss is below 0, else green
    QString label;
    bool labelColoured = false; // only for "Gain/Loss"
};
QList<AllocationBar> allocationBars(const QList<AssetAllocationRow>& rows, int metric);

// The twelve slice colours of the sector donut.
const QList<quint32>& sectorPalette(); // 0xRRGGBB

// Start angle and sweep (radians, clockwise from the top) of each slice; share 0 draws nothing.
struct DonutSlice {
    double start = 0;
    double sweep = 0;
};
QList<DonutSlice> donutSlices(const QList<double>& shares);
// The slice under a point of a donut drawn in a square of `side`, or -1.
int donutSliceAt(const QList<double>& shares, double side, QPointF offsetFromCentre);

// Where the hover card's top left goes for a pointer at `pointer` (both in the coordinates of
// the `screen` area the card lives in): 14 right of and 14 below the pointer; a card that would
// run past the right edge moves to the pointer's left (pointer x - 244), one that would run past
// the bottom above it (pointer y - 280, at least 8). It never starts left of the area.
QPointF hoverCardOrigin(QPointF pointer, QSizeF card, QRectF screen);

} // namespace app::portfolio
