/*
 * Prepares the rows and figures for the market overview: it splits and sorts gainers and losers,
 * derives ETF and index differences, merges two index lists and scales the breadth bar. Apart from
 * the controller, which remembers the chosen market and reloads on a change, these are functions
 * of their arguments alone. Texts that are not finite numbers count as 0 throughout, through
 * plainNumber.
 */
#include "app/market/market_overview_rows.h"

#include <algorithm>
#include <cmath>

namespace app::market {

void GainerLooserController::selectGainersLosersMarket(const QString& code) {
    if (code == m_marketCode)
        return;
    // The code is stored first because loadGainersLosers builds its request from m_marketCode, and
    // listeners to changed() must already see the new choice.
    m_marketCode = code;
    Q_EMIT changed();
    loadGainersLosers();
}

const QStringList& gainersLosersMarkets() {
    static const QStringList codes{
        QStringLiteral("REG"), QStringLiteral("FUT"), QStringLiteral("ODL"), QStringLiteral("SIF"),
        QStringLiteral("CSF"), QStringLiteral("BNB"), QStringLiteral("SQR"), QStringLiteral("NDM")};
    return codes;
}

double plainNumber(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

namespace {

QList<GainerLooserRow> sortedByChange(const GainerLooserResult& result, bool gainers) {
    QList<GainerLooserRow> out;
    // Each row lands in exactly one of the two lists. An unreadable change counts as 0 and so goes
    // to the gainers.
    for (const GainerLooserRow& r : result.rows)
        if ((plainNumber(r.netChange) >= 0) == gainers)
            out.append(r);
    std::stable_sort(out.begin(), out.end(), [gainers](const auto& a, const auto& b) {
        const double x = plainNumber(a.netChange);
        const double y = plainNumber(b.netChange);
        return gainers ? x > y : x < y;
    });
    return out;
}

} // namespace

QList<GainerLooserRow> selectGainers(const GainerLooserResult& result) {
    return sortedByChange(result, true);
}

QList<GainerLooserRow> selectLosers(const GainerLooserResult& result) {
    return sortedByChange(result, false);
}

double etfNavDiff(const NetAssetValueRow& row) {
    return plainNumber(row.rate) - plainNumber(row.nav);
}

QString etfNavDiffText(double diff) {
    const QString t = QString::number(diff, 'f', 4);
    // A small negative such as -0.00004 rounds to "-0.0000"; the sign is dropped so that it reads
    // as zero.
    return t == QLatin1String("-0.0000") ? QStringLiteral("0.0000") : t;
}

double previousIndexPercent(const PreviousIndexRow& row) {
    // Taking the change off the level gives the starting level: 110 with a change of 10 gives 100,
    // hence 10 percent.
    const double base = row.currentIndex - row.netChange;
    if (base == 0)
        return 0;
    const double p = row.netChange / base * 100;
    return std::isfinite(p) ? p : 0;
}

IndicesSummaryRows indicesSummaryRows(const IndexSliderRows& current,
                                      const QList<PreviousIndexRow>& previous) {
    IndicesSummaryRows out;
    for (const IndexSliderRow& r : current) {
        const QString code = r.code.toUpper();
        // Tested before the insert, so a repeated code keeps its first place in codes while its
        // last row wins in the hash.
        if (!out.current.contains(code))
            out.codes << code;
        out.current.insert(code, r);
    }
    QStringList previousOnly;
    for (const PreviousIndexRow& r : previous) {
        const QString code = r.indexCode.toUpper();
        if (!out.current.contains(code) && !out.previous.contains(code))
            previousOnly << code;
        out.previous.insert(code, r);
    }
    out.codes << previousOnly;
    return out;
}

std::array<int, 3> breadthShares(const MarketBreadth& b) {
    // A total the feed got wrong (below zero) gives no shares to split, as an empty market.
    if (b.totalSymbols <= 0)
        return {1, 1, 1};
    const auto share = [&](qint64 count) {
        // With 400 symbols, a count of 250 gives 625, and a count of 0 is raised to 1. The three
        // shares therefore need not add up to 1000.
        const double s = std::round(double(count) / double(b.totalSymbols) * 1000.0);
        return int(std::clamp(s, 1.0, 1000.0));
    };
    return {share(b.advanced), share(b.unchanged), share(b.declined)};
}

} // namespace app::market
