/*
 * Shifts the figures of a portfolio reply by what live prices changed since, instead of computing
 * them from scratch. Each position yields a price difference times its quantity; these sums move
 * the account summary's texts or, grouped by market and symbol, the allocation rows. The functions
 * work on copies and keep no state, so a call must start from the reply's own figures: feeding a
 * result back in would count the change twice.
 */
#include "app/portfolio/live_valuation.h"

#include "app/core/format/number_format.h"

#include <QHash>
#include <cmath>

namespace app::portfolio {

namespace {

double positionChange(const PortfolioOpenPositionEntity& e, const LivePrices& live) {
    // An empty LivePrices yields the price without quotes. A short of -10 whose price goes from 50
    // to 52 changes by -20.
    return (livePositionPrice(e, live) - livePositionPrice(e, {})) * e.currentQty;
}

// The text moved by `change`, in the reply's own plain form; left alone when it is no number.
void moveBy(QString& text, double change) {
    if (change == 0 || !std::isfinite(change))
        return;
    if (const auto v = core::parseDecimalLenient(text))
        text = QString::number(*v + change, 'f', 2);
}

QString positionKey(const QString& market, const QString& symbol) {
    return market.trimmed().toUpper() + QLatin1Char('_') + symbol.trimmed().toUpper();
}

} // namespace

double liveValuationChange(const QList<PortfolioOpenPositionEntity>& positions,
                           const LivePrices& live) {
    double change = 0;
    for (const auto& e : positions)
        change += positionChange(e, live);
    return change;
}

AccountSummary liveAccountSummary(const AccountSummary& summary,
                                  const QList<PortfolioOpenPositionEntity>& openPositions,
                                  const QList<PortfolioOpenPositionEntity>& holdings,
                                  const LivePrices& live) {
    const double held = liveValuationChange(holdings, live);
    const double open = liveValuationChange(openPositions, live);
    AccountSummary s = summary;
    moveBy(s.cdcAmt, held);
    moveBy(s.collateralProfit, held);
    moveBy(s.leverageProfit, open);
    moveBy(s.netWorth, held + open);
    return s;
}

QList<AssetAllocationRow> liveAllocation(const QList<AssetAllocationRow>& rows,
                                         const QList<PortfolioOpenPositionEntity>& positions,
                                         const LivePrices& live) {
    QHash<QString, double> changes;
    // Several positions under one key add up, so a row gets their joint change.
    for (const auto& e : positions)
        changes[positionKey(e.market, e.symbol)] += positionChange(e, live);
    QList<AssetAllocationRow> out = rows;
    bool moved = false;
    for (AssetAllocationRow& r : out) {
        // A row without a position reads 0 from the hash and is skipped.
        const double change = changes.value(positionKey(r.market, r.symbol));
        if (change == 0 || !std::isfinite(change))
            continue;
        moved = true;
        moveBy(r.marketValue, change);
        moveBy(r.gainLoss, change);
    }
    // With nothing moved the reply's own percentages stay, rather than being rounded anew.
    if (!moved)
        return out;
    // Each row's share of the market value of them all.
    double total = 0;
    // Absolute values keep short rows from shrinking the total: 300 and -100 give 75.00 and 25.00.
    for (const AssetAllocationRow& r : out)
        total += std::abs(core::parseDecimalLenient(r.marketValue).value_or(0.0));
    for (AssetAllocationRow& r : out) {
        const double value = std::abs(core::parseDecimalLenient(r.marketValue).value_or(0.0));
        r.percentage = QString::number(total == 0 ? 0.0 : value / total * 100.0, 'f', 2);
    }
    return out;
}

} // namespace app::portfolio
