/*
 * Works out how volume is spread over the sectors and how far each one depends on its top symbol.
 * computeSectorAnalytics sorts and sums the rows once, and the chart bars and summary sentence are
 * then built from its result. Volumes stay as text in the rows and are parsed again wherever they
 * are needed, so every figure follows the same rule for commas and unreadable input.
 */
#include "app/market/sector_analytics.h"

#include <algorithm>
#include <cmath>

namespace app::market {

double parseGroupedNumber(const QString& text) {
    bool ok = false;
    // remove() edits in place, so it works on a copy: "1,234,567" becomes 1234567.
    const double v = QString(text).remove(u',').trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

namespace {

double sectorTotal(const SectorPerformanceRow& r) {
    return parseGroupedNumber(r.totVol);
}
double topVolume(const SectorPerformanceRow& r) {
    return parseGroupedNumber(r.maxVol);
}

} // namespace

double topSymbolShare(const SectorPerformanceRow& row) {
    const double total = sectorTotal(row);
    // The test on total avoids a division by zero. A top volume above the total, such as 120 of
    // 100, is held at 1.
    return total > 0 ? std::clamp(topVolume(row) / total, 0.0, 1.0) : 0.0;
}

SectorAnalytics computeSectorAnalytics(const QList<SectorPerformanceRow>& rows) {
    SectorAnalytics a;
    a.rowsByVolume = rows;
    // A stable sort keeps sectors with equal volume in reply order, so ties do not change places
    // between redraws of the same rows.
    std::stable_sort(a.rowsByVolume.begin(), a.rowsByVolume.end(),
                     [](const auto& x, const auto& y) { return sectorTotal(x) > sectorTotal(y); });
    a.rowsByTopSymbol = rows;
    std::stable_sort(a.rowsByTopSymbol.begin(), a.rowsByTopSymbol.end(),
                     [](const auto& x, const auto& y) { return topVolume(x) > topVolume(y); });
    for (const SectorPerformanceRow& r : rows) {
        a.totalVolume += sectorTotal(r);
        if (topSymbolShare(r) > 0.5)
            ++a.singleSymbolSectors;
        // The first row is taken whatever its share; after that only a strictly larger share
        // replaces it, so the earliest of equals stays.
        if (!a.mostConcentrated || topSymbolShare(r) > topSymbolShare(*a.mostConcentrated))
            a.mostConcentrated = r;
    }
    // The steps below divide by the row count and call first(), which needs a non-empty list. For
    // no rows the totals stay 0 and both optionals stay empty.
    if (rows.isEmpty())
        return a;
    a.meanVolume = a.totalVolume / double(rows.size());
    a.largestSectorVolume = sectorTotal(a.rowsByVolume.first());
    for (qsizetype i = 0; i < std::min<qsizetype>(3, a.rowsByVolume.size()); ++i)
        a.topThreeVolume += sectorTotal(a.rowsByVolume[i]);
    a.volumeLeader = a.rowsByTopSymbol.first();
    return a;
}

QString formatSharePercent(double fraction) {
    return QString::number(fraction * 100, 'f', 2) + u'%';
}

QString formatCompactVolume(double v) {
    // The thresholds run from the largest down, so the first match picks the unit. A negative
    // volume matches none and is printed in full.
    if (v >= 1e9)
        return QString::number(v / 1e9, 'f', 2) + u'B';
    if (v >= 1e6)
        return QString::number(v / 1e6, 'f', 2) + u'M';
    if (v >= 1e3)
        return QString::number(v / 1e3, 'f', 1) + u'K';
    return QString::number(v, 'f', 0);
}

QList<SectorBar> sectorDistributionBars(const SectorAnalytics& a) {
    constexpr qsizetype kShown = 7;
    QList<SectorBar> bars;
    for (qsizetype i = 0; i < std::min(kShown, a.rowsByVolume.size()); ++i)
        bars.append({a.rowsByVolume[i].sectorName, sectorTotal(a.rowsByVolume[i]), 1, false});
    // Ten sectors give seven bars and a REST bar standing for 3; exactly seven give no REST bar.
    if (a.rowsByVolume.size() > kShown) {
        SectorBar rest{QStringLiteral("REST"), 0, int(a.rowsByVolume.size() - kShown), true};
        for (qsizetype i = kShown; i < a.rowsByVolume.size(); ++i)
            rest.volume += sectorTotal(a.rowsByVolume[i]);
        bars.append(rest);
    }
    return bars;
}

QString concentrationSummary(const SectorAnalytics& a) {
    QString out = QStringLiteral("%1 of %2 sectors are driven by a single symbol (over 50% of the "
                                 "sector's volume).")
                      .arg(a.singleSymbolSectors)
                      .arg(a.rowsByVolume.size());
    // The names are joined with + after arg() has run, so a percent sign in them cannot be taken
    // for a placeholder.
    if (a.mostConcentrated)
        out += QStringLiteral(" Most concentrated: ") + a.mostConcentrated->sectorName +
               QStringLiteral(" — ") + a.mostConcentrated->itemName + QStringLiteral(" is ") +
               formatSharePercent(topSymbolShare(*a.mostConcentrated)) + QStringLiteral(" of it.");
    return out;
}

} // namespace app::market
