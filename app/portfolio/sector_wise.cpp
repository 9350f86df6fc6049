/*
 * Turns an account's positions into the content of its sector card: groups by sector, shares and
 * scales, cell texts, hover content, column layout and bar geometry. The groups from
 * sectorWiseSummary feed sectorFigures, whose base and plScale put all sectors on common scales.
 * The functions keep no state between calls, so each result depends on its arguments alone. Zero
 * divisors are replaced by 1 or answered with a dash.
 */
#include "app/portfolio/sector_wise.h"

#include <algorithm>
#include <cmath>

namespace app::portfolio {

QList<SectorGroup> sectorWiseSummary(const QList<PortfolioOpenPositionEntity>& openPositions,
                                     const QList<PortfolioOpenPositionEntity>& holdings,
                                     const LivePrices& live,
                                     const QHash<QString, QString>& sectorBySymbol) {
    QList<SectorGroup> groups;
    // Both lists pass through this one lambda, so a symbol that is an open position and also a
    // holding ends in one group, with one summed symbol entry.
    const auto add = [&](const PortfolioOpenPositionEntity& e) {
        const QString symbol = e.symbol;
        // The full symbol is looked up first, so its own sector wins; "ABC-MAR" is retried as
        // "ABC" only when that finds nothing.
        QString sector = sectorBySymbol.value(symbol);
        if (sector.isEmpty() && symbol.contains(QLatin1Char('-')))
            sector = sectorBySymbol.value(symbol.section(QLatin1Char('-'), 0, 0));
        if (sector.isEmpty())
            sector = QStringLiteral("Other");
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const SectorGroup& g) { return g.sectorName == sector; });
        if (group == groups.end()) {
            groups.append(SectorGroup{sector, 0, 0, {}});
            // The append can move the list's storage and invalidates the iterator from the search,
            // so it is taken again from the new end.
            group = groups.end() - 1;
        }
        const double investment = heldInvestment(e);
        group->investment += investment;
        auto bySymbol =
            std::find_if(group->symbolInvestments.begin(), group->symbolInvestments.end(),
                         [&](const auto& p) { return p.first == symbol; });
        if (bySymbol == group->symbolInvestments.end())
            group->symbolInvestments.append({symbol, investment});
        else
            bySymbol->second += investment;
        const double price = livePositionPrice(e, live);
        // Realized result plus the open part at the current price: 50 realized, cost 10, price 12
        // and quantity 100 give 50 + 200 = 250. A negative quantity gains when the price falls.
        group->totalPL += e.totalRealizedPL + (price - e.avgCostEnd) * e.currentQty;
    };
    for (const auto& e : openPositions)
        add(e);
    for (const auto& e : holdings)
        add(e);
    std::stable_sort(groups.begin(), groups.end(), [](const SectorGroup& a, const SectorGroup& b) {
        return a.investment > b.investment;
    });
    return groups;
}

SectorFigures sectorFigures(const QList<SectorGroup>& groups) {
    SectorFigures f;
    double base = 0;
    double scale = 0;
    for (const auto& g : groups) {
        // Absolute amounts keep opposite signs from cancelling: 300 and -100 give a base of 400
        // and shares of 0.75 and 0.25. The P/L sum below stays signed.
        base += std::abs(g.investment);
        scale = std::max(scale, std::abs(g.totalPL));
        f.totalPLSum += g.totalPL;
    }
    f.base = base == 0 ? 1 : base;
    f.plScale = scale == 0 ? 1 : scale;
    // Needs a second pass because the base is complete only after every group has been added.
    for (const auto& g : groups)
        f.shares.append(std::clamp(std::abs(g.investment) / f.base, 0.0, 1.0));
    return f;
}

QString sectorShareText(double share) {
    return QString::number(share * 100, 'f', 2) + QLatin1Char('%');
}

QString sectorPlPercentText(const SectorGroup& group) {
    if (group.investment == 0)
        return QStringLiteral("-");
    // Dividing by the absolute investment keeps the sign of the P/L: -50 on -200 gives "-25.00%",
    // not a gain.
    const double pct = group.totalPL / std::abs(group.investment) * 100;
    if (!std::isfinite(pct))
        return QStringLiteral("-");
    return QString::number(pct, 'f', 2) + QLatin1Char('%');
}

QString sectorAmountText(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("-");
    return formatPositionAmountValue(std::round(value * 10000) / 10000);
}

SectorHoverCardContent sectorHoverCardContent(const SectorGroup& group) {
    SectorHoverCardContent c;
    c.title = group.sectorName;
    c.investment = QStringLiteral("Investment ") +
                   formatPositionAmount(QString::number(group.investment, 'f', 2));
    // Sorts a copy, so the group keeps its symbols in first-met order.
    QList<std::pair<QString, double>> symbols = group.symbolInvestments;
    std::stable_sort(symbols.begin(), symbols.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    constexpr int kListed = 8;
    for (int i = 0; i < symbols.size() && i < kListed; ++i)
        c.rows.append({symbols[i].first, sectorAmountText(symbols[i].second)});
    // With 11 symbols, 8 are listed and this reads "+3 more".
    if (symbols.size() > kListed)
        c.more = QStringLiteral("+") + QString::number(symbols.size() - kListed) +
                 QStringLiteral(" more");
    return c;
}

SectorCardLayout sectorCardLayout(double availableWidth) {
    SectorCardLayout l;
    l.donutBeside = availableWidth > 560;
    // A width of 900 puts the donut beside a table of 680, which is still narrow; 921 gives 701
    // and the wide table. Under the donut the table is at most 532, so it is never wide there.
    l.tableWidth = l.donutBeside ? availableWidth - 220 : availableWidth - 28;
    l.wide = l.tableWidth > 700;
    if (l.wide)
        l.columns = {SectorColumn::swatch,       SectorColumn::sector,     SectorColumn::plBar,
                     SectorColumn::allocPercent, SectorColumn::investment, SectorColumn::pl,
                     SectorColumn::plPercent};
    else
        l.columns = {SectorColumn::swatch, SectorColumn::sector, SectorColumn::allocPercent,
                     SectorColumn::pl};
    return l;
}

QString sectorColumnTitle(SectorColumn column) {
    switch (column) {
    case SectorColumn::swatch:
        return {};
    case SectorColumn::sector:
        return QStringLiteral("SECTOR");
    case SectorColumn::plBar:
        return QStringLiteral("P/L BAR");
    case SectorColumn::allocPercent:
        return QStringLiteral("ALLOC %");
    case SectorColumn::investment:
        return QStringLiteral("INVESTMENT");
    case SectorColumn::pl:
        return QStringLiteral("P/L");
    case SectorColumn::plPercent:
        return QStringLiteral("P/L %");
    }
    return {};
}

// Each layout has exactly one column of width 0: the P/L bar when wide, the sector name when
// narrow. The fixed columns of the wide table add up to 664, which leaves the bar at least 36.
double sectorColumnWidth(SectorColumn column, bool wide) {
    switch (column) {
    case SectorColumn::swatch:
        return 20;
    case SectorColumn::sector:
        return wide ? 200 : 0;
    case SectorColumn::plBar:
        return 0;
    case SectorColumn::allocPercent:
        return 64;
    case SectorColumn::investment:
        return 150;
    case SectorColumn::pl:
        return wide ? 150 : 110;
    case SectorColumn::plPercent:
        return 80;
    }
    return 0;
}

// Width 101 gives halves of 50 around a line at 50; a P/L of -30 on a scale of 60 fills 25, from
// 25 to 50.
PlBarGeometry sectorPlBarGeometry(double totalPL, double plScale, double width, double height) {
    PlBarGeometry g;
    width = std::max(0.0, width);
    const double half = std::max(0.0, (width - 1) / 2);
    g.centreLine = QRectF(half, 0, std::min(1.0, width), height);
    const double scale = plScale > 0 && std::isfinite(plScale) ? plScale : 1;
    double fraction = std::abs(totalPL) / scale;
    // Must come before the clamp, which would let a NaN through into the rectangle.
    if (!std::isfinite(fraction))
        fraction = 0;
    const double length = std::clamp(fraction, 0.0, 1.0) * half;
    if (totalPL < 0)
        g.loss = QRectF(half - length, 0, length, height);
    else if (totalPL > 0)
        g.gain = QRectF(half + 1, 0, length, height);
    return g;
}

} // namespace app::portfolio
