#include "app/portfolio/sector_wise.h"

#include <algorithm>
#include <cmath>

namespace app::portfolio {

QList<SectorGroup> sectorWiseSummary(const QList<PortfolioOpenPositionEntity>& openPositions,
                                     const QList<PortfolioOpenPositionEntity>& holdings,
                                     const LivePrices& live,
                                     const QHash<QString, QString>& sectorBySymbol) {
    QList<SectorGroup> groups;
    const auto add = [&](const PortfolioOpenPositionEntity& e) {
        const QString symbol = e.symbol;
        QString sector = sectorBySymbol.value(symbol);
        if (sector.isEmpty() && symbol.contains(QLatin1Char('-')))
            sector = sectorBySymbol.value(symbol.section(QLatin1Char('-'), 0, 0));
        if (sector.isEmpty())
            sector = QStringLiteral("Other");
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const SectorGroup& g) { return g.sectorName == sector; });
        if (group == groups.end()) {
            groups.append(SectorGroup{sector, 0, 0, {}});
            group = groups.end() - 1;
        }
        group->investment += e.investmentValueWithTodayBuy;
        auto bySymbol =
            std::find_if(group->symbolInvestments.begin(), group->symbolInvestments.end(),
                         [&](const auto& p) { return p.first == symbol; });
        if (bySymbol == group->symbolInvestments.end())
            group->symbolInvestments.append({symbol, e.investmentValueWithTodayBuy});
        else
            bySymbol->second += e.investmentValueWithTodayBuy;
        const double price = livePositionPrice(e, live);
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
        base += std::abs(g.investment);
        scale = std::max(scale, std::abs(g.totalPL));
        f.totalPLSum += g.totalPL;
    }
    f.base = base == 0 ? 1 : base;
    f.plScale = scale == 0 ? 1 : scale;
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

} // namespace app::portfolio
