/*
 * Turns allocation rows into sorted, scaled bars, turns shares into donut slices, and places a
 * hover card beside the pointer. The metric number picks one text of a row, and a bar's order,
 * fill and label come from it, while its sign comes from the gain/loss text. donutSlices and
 * donutSliceAt rest on the same geometry, shares as fractions of a turn clockwise from the top, so
 * they have to change together.
 */
#include "app/portfolio/allocation_chart.h"

#include "app/core/format/number_format.h"
#include "app/portfolio/position_rows.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app::portfolio {

namespace {

// The result refers into the row, so the row has to outlive it. Metrics outside 1 to 3 fall back
// to the percentage, and allocationMetricLabel's range test must agree with that.
const QString& metricText(const AssetAllocationRow& row, int metric) {
    switch (metric) {
    case 1:
        return row.marketValue;
    case 2:
        return row.investmentValue;
    case 3:
        return row.gainLoss;
    default:
        return row.percentage;
    }
}

} // namespace

const QStringList& allocationMetricLabels() {
    static const QStringList labels{QStringLiteral("Allocation"), QStringLiteral("Mkt Value"),
                                    QStringLiteral("Investment"), QStringLiteral("Gain/Loss")};
    return labels;
}

double allocationMetricValue(const AssetAllocationRow& row, int metric) {
    return core::parseDecimalLenient(metricText(row, metric)).value_or(0.0);
}

QString allocationMetricLabel(const AssetAllocationRow& row, int metric) {
    if (metric <= 0 || metric > 3) {
        const double d = core::parseDecimalStrict(row.percentage).value_or(0.0);
        return QString::number(d, 'f', 2) + QLatin1Char('%');
    }
    return formatPositionAmount(metricText(row, metric));
}

QList<AllocationBar> allocationBars(const QList<AssetAllocationRow>& rows, int metric) {
    QList<AssetAllocationRow> sorted = rows;
    std::stable_sort(sorted.begin(), sorted.end(), [metric](const auto& a, const auto& b) {
        return allocationMetricValue(a, metric) > allocationMetricValue(b, metric);
    });
    double scale = 0;
    for (const auto& r : sorted)
        scale = std::max(scale, std::fabs(allocationMetricValue(r, metric)));
    // With no rows or only zeros the divisor becomes 1, which avoids 0/0. Otherwise the largest
    // magnitude fills the track: 50 and -200 give fills of 0.25 and 1.
    if (scale <= 0)
        scale = 1;
    QList<AllocationBar> bars;
    for (const auto& r : sorted) {
        AllocationBar b;
        b.symbol = r.symbol;
        b.fill = std::clamp(std::fabs(allocationMetricValue(r, metric)) / scale, 0.0, 1.0);
        const auto gain = core::parseDecimalLenient(r.gainLoss);
        b.negative = gain && *gain < 0;
        b.label = allocationMetricLabel(r, metric);
        b.labelColoured = metric == 3;
        bars.append(b);
    }
    return bars;
}

const QList<quint32>& sectorPalette() {
    static const QList<quint32> palette{
        0x4E8DF5, 0x34C38F, 0xF1B44C, 0xEF6767, 0x9B7EDE, 0x50C8E8,
        0xF08BBB, 0x8AC926, 0xFF9F45, 0x6A7BD8, 0x2EC4B6, 0xC97B63,
    };
    return palette;
}

QList<DonutSlice> donutSlices(const QList<double>& shares) {
    constexpr double kGap = 0.02;
    constexpr double kMinSweep = 0.005;
    const double turn = 2 * std::numbers::pi;
    QList<DonutSlice> out;
    double start = 0;
    for (double s : shares) {
        DonutSlice slice;
        slice.start = start;
        // The gap shortens the sweep but not the next start. A share of 0.25 sweeps 1.571 - 0.02 =
        // 1.551; 0.001 would go negative and gets 0.005.
        slice.sweep = s > 0 ? std::max(s * turn - kGap, kMinSweep) : 0;
        out.append(slice);
        start += s * turn;
    }
    return out;
}

int donutSliceAt(const QList<double>& shares, double side, QPointF d) {
    const double r = std::hypot(d.x(), d.y());
    const double h = 0.15 * side / 2;
    const double ringR = side / 2 - h - 1;
    if (r < ringR - h - 2 || r > ringR + h + 2)
        return -1;
    // atan2 measures from the positive x axis, so a quarter turn is added to put zero at the top.
    // Points up and to the left are then negative and get wrapped.
    double a = std::atan2(d.y(), d.x()) + std::numbers::pi / 2;
    if (a < 0)
        a += 2 * std::numbers::pi;
    double cumulative = 0;
    for (int i = 0; i < shares.size(); ++i) {
        cumulative += shares[i];
        // The strict comparison gives a boundary angle to the following slice and passes over zero
        // shares.
        if (cumulative * 2 * std::numbers::pi > a)
            return i;
    }
    return -1;
}

QPointF hoverCardOrigin(QPointF pointer, QSizeF card, QRectF screen) {
    constexpr double kOffset = 14;
    constexpr double kFlipWidth = 210 + 28;
    constexpr double kFlipGap = 6;
    constexpr double kAbove = 280;
    constexpr double kMinTop = 8;
    double x = pointer.x() + kOffset;
    double y = pointer.y() + kOffset;
    // The card's size only decides whether to flip; the distance moved is fixed. With the area's
    // top at 0, a pointer at y 200 would give -80 and is held at 8.
    if (x + card.width() > screen.right())
        x = std::max(screen.left(), pointer.x() - kFlipWidth - kFlipGap);
    if (y + card.height() > screen.bottom())
        y = std::max(screen.top() + kMinTop, pointer.y() - kAbove);
    return {x, y};
}

} // namespace app::portfolio
