/*
 * Turns position records into the texts, filters and totals of the position grids. positionRowMaps
 * filters and sorts the records, prices them with livePositionPrice and builds a text map per
 * record, keyed like the grid's columns. The chip functions hold the filter state as plain values,
 * so nothing is shared between calls. accountPositionPlTotals works from the numbers in the
 * records and not from the formatted texts.
 */
#include "app/portfolio/position_rows.h"

#include "app/core/format/number_format.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace app::portfolio {

namespace {

// Empty text counts as no number, so the two formatters below hand it back empty instead of
// showing a zero.
std::optional<double> numberIgnoringCommas(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    return core::parseDecimalLenient(text);
}

// Text that cannot be read becomes 0, which livePositionPrice treats as a missing price.
double numberOrZero(const QString& text) {
    return core::parseDecimalStrict(text).value_or(0.0);
}

} // namespace

// The symbol is upper-cased to match the keys of the live prices. If the live price is 0 and the
// current price is empty, a last close of "12.5" gives 12.5. When none of the three is usable the
// result is 0, and the position is valued at that.
double livePositionPrice(const PortfolioOpenPositionEntity& e, const LivePrices& live) {
    const double l = live.value(e.symbol.toUpper(), 0.0);
    if (l != 0)
        return l;
    const double current = numberOrZero(e.currentPrice);
    if (current != 0)
        return current;
    return numberOrZero(e.lastDayClosePrice);
}

QString formatPositionQuantity(const QString& text) {
    const auto d = numberIgnoringCommas(text);
    return d ? core::formatQuantityValue(*d) : text;
}

QString formatPositionAmount(const QString& text) {
    const auto d = numberIgnoringCommas(text);
    return d ? core::formatAmountValue(*d) : text;
}

QString formatPositionAmountValue(double value) {
    // NaN and infinity would otherwise reach the number format; signOfCellText reads a lone "-" as
    // 0.
    if (!std::isfinite(value))
        return QStringLiteral("-");
    return core::formatAmountValue(value);
}

bool isZeroOrEmptyText(const QString& text) {
    if (text.isEmpty() || text == QLatin1String("null"))
        return true;
    // Text that is not a number counts as zero too, so quantityAtRateText shows "-" for such a
    // quantity.
    const auto d = core::parseDecimalLenient(text);
    return !d || *d == 0;
}

// "100" with "12.5" gives "100 @ 12.50", and with a rate of "0" or "" just "100". The rate is not
// looked at when the quantity is zero.
QString quantityAtRateText(const QString& qty, const QString& rate) {
    if (isZeroOrEmptyText(qty))
        return QStringLiteral("-");
    QString out = formatPositionQuantity(qty);
    if (!isZeroOrEmptyText(rate))
        out += QStringLiteral(" @ ") + formatPositionAmount(rate);
    return out;
}

QString amountWithPercentText(double amount, double percent) {
    QString out = formatPositionAmountValue(amount);
    // NaN differs from 0, so the finite check is needed as well. A tiny percentage such as 0.001
    // passes and prints as "(0.00%)".
    if (percent != 0 && std::isfinite(percent))
        out += QStringLiteral(" (") + QString::number(percent, 'f', 2) + QStringLiteral("%)");
    return out;
}

// Removes every minus sign in the text, not just a leading one.
QString stripMinusSign(const QString& text) {
    QString t = text;
    return t.remove(QLatin1Char('-'));
}

QString plainQuantityText(double value) {
    return core::shortestDoubleText(value);
}

int signOfCellText(const QString& text) {
    static const QRegularExpression number(QStringLiteral("-?[\\d,]+(\\.\\d+)?"));
    QString t = text;
    t.remove(QLatin1Char(','));
    const auto m = number.match(t);
    if (!m.hasMatch())
        return 0;
    const double d = m.captured(0).toDouble();
    return d > 0 ? 1 : (d < 0 ? -1 : 0);
}

int signOfSignedText(const QString& text) {
    const double d = core::parseDecimalLenient(text).value_or(0.0);
    return d > 0 ? 1 : (d < 0 ? -1 : 0);
}

// The keys must match those in accountPositionColumns; "_qty" has no column there and carries the
// unformatted quantity. At a price of 12.5, a quantity of 100 gives a market value of "1,250.00".
// Today's, total and unrealised gains depend on that price, while the realised one is taken from
// the record as it stands.
PositionRow accountPositionHoldingsRow(const PortfolioOpenPositionEntity& e, double p) {
    const PricedPosition pp{p, e};
    PositionRow r;
    r.insert(QStringLiteral("symbol"), e.symbol);
    r.insert(QStringLiteral("market"), e.market);
    r.insert(QStringLiteral("_qty"), plainQuantityText(e.currentQty));
    r.insert(QStringLiteral("ltp"), formatPositionAmountValue(p));
    r.insert(QStringLiteral("vol"), core::formatQuantityValue(e.currentQty));
    r.insert(QStringLiteral("cost"), formatPositionAmountValue(e.avgCostEnd));
    r.insert(QStringLiteral("invVal"), formatPositionAmountValue(heldInvestment(e)));
    r.insert(QStringLiteral("mktValue"), formatPositionAmountValue(p * e.currentQty));
    r.insert(QStringLiteral("pendBuy"), quantityAtRateText(e.pendingBuyQty, e.pendingBuyRate));
    r.insert(QStringLiteral("buy"),
             quantityAtRateText(e.netBuyQty, core::shortestDoubleText(e.todayNetBuyPrice)));
    r.insert(QStringLiteral("pendSell"), quantityAtRateText(e.pendingSellQty, e.pendingSellRate));
    r.insert(QStringLiteral("sell"),
             quantityAtRateText(e.netSellQty, core::shortestDoubleText(e.todayNetSellPrice)));
    r.insert(QStringLiteral("todayPL"),
             amountWithPercentText(pp.todayGain(), pp.todayGainPercent()));
    r.insert(QStringLiteral("totalPL"),
             amountWithPercentText(pp.totalGain(), pp.totalGainPercent()));
    r.insert(QStringLiteral("unrealPL"),
             amountWithPercentText(pp.unrealisedGain(), pp.unrealisedGainPercent()));
    r.insert(QStringLiteral("realPL"), amountWithPercentText(e.totalRealizedPL, e.realizedPLPerc));
    return r;
}

const QStringList& positionChipLabels() {
    static const QStringList labels{
        QStringLiteral("All"),         QStringLiteral("Todays Activity"),
        QStringLiteral("Pending Buy"), QStringLiteral("Pending Sell"),
        QStringLiteral("Bought"),      QStringLiteral("Sold"),
    };
    return labels;
}

bool positionMatchesChip(const PortfolioOpenPositionEntity& e, int chip) {
    // Pending quantities are compared as text: exactly "0" or "0.00" means nothing is pending.
    const auto pending = [](const QString& q) {
        return q != QLatin1String("0") && q != QLatin1String("0.00");
    };
    const bool pendBuy = pending(e.pendingBuyQty);
    const bool pendSell = pending(e.pendingSellQty);
    const bool bought = e.todayNetBuyPrice != 0; // NaN counts as not zero
    const bool sold = e.todayNetSellPrice != 0;
    switch (chip) {
    case 0:
        return true;
    // Todays Activity is the union of the four chips after it.
    case 1:
        return pendBuy || pendSell || bought || sold;
    case 2:
        return pendBuy;
    case 3:
        return pendSell;
    case 4:
        return bought;
    case 5:
        return sold;
    default:
        return false;
    }
}

// Works on a copy and returns the new state. From the default, chip 2 switches on chips 1 and 2
// and clears All; pressing it again leaves nothing on, so All comes back. Chip 0 restores the
// default even if it is already on, and a number above 5 changes nothing.
PositionChips togglePositionChip(PositionChips c, int chip) {
    if (chip <= 0) {
        c = kDefaultChips;
        return c;
    }
    if (chip > 5)
        return c;
    c[chip] = !c[chip];
    c[0] = false;
    // Chip 1 sets or clears the four specific chips together. Pressing one of those instead
    // recomputes chip 1, so switching off chip 2 when all four were on leaves chip 1 on.
    if (chip == 1) {
        for (int i = 2; i <= 5; ++i)
            c[i] = c[1];
    } else {
        c[1] = c[2] || c[3] || c[4] || c[5];
    }
    // Keeps at least one chip on; with none, filterAndSortPositions would show no rows.
    if (std::none_of(c.begin(), c.end(), [](bool b) { return b; }))
        c[0] = true;
    return c;
}

QList<PortfolioOpenPositionEntity>
filterAndSortPositions(const QList<PortfolioOpenPositionEntity>& positions,
                       const PositionChips& chips) {
    QList<PortfolioOpenPositionEntity> shown;
    for (const auto& e : positions) {
        bool keep = chips[0];
        // Starts at 2 because togglePositionChip keeps chip 1 in step with chips 2 to 5. A state
        // with chip 1 alone would match nothing here. One matching chip is enough to keep a
        // position.
        for (int i = 2; !keep && i <= 5; ++i)
            keep = chips[i] && positionMatchesChip(e, i);
        if (keep)
            shown.append(e);
    }
    // Stable, so positions with the same symbol keep their incoming order.
    // PositionGridModel::setRows compares rows by number, and swapped rows would be reported as
    // changes.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const auto& a, const auto& b) { return a.symbol < b.symbol; });
    return shown;
}

QList<PositionRow> positionRowMaps(const QList<PortfolioOpenPositionEntity>& positions,
                                   const PositionChips& chips, const LivePrices& live) {
    QList<PositionRow> rows;
    for (const auto& e : filterAndSortPositions(positions, chips))
        rows.append(accountPositionHoldingsRow(e, livePositionPrice(e, live)));
    return rows;
}

// Adds up both lists; a position present in both counts twice.
PlTotals accountPositionPlTotals(const QList<PortfolioOpenPositionEntity>& openPositions,
                                 const QList<PortfolioOpenPositionEntity>& holdings,
                                 const LivePrices& live) {
    PlTotals t;
    double investment = 0;
    double todayInvestment = 0;
    for (const auto* list : {&openPositions, &holdings}) {
        for (const auto& e : *list) {
            // With price 12, cost 10 and quantity 100, u is 200. A realised 50 makes the total
            // 250, and an unrealised start of 150 makes today 200 - 150 + 50 = 100.
            const double u = (livePositionPrice(e, live) - e.avgCostEnd) * e.currentQty;
            investment += e.totalInvestment;
            todayInvestment += e.toDayTotalInvestment;
            t.totalAmount += e.totalRealizedPL + u;
            t.todayAmount += u - e.unrealizedPLStart + e.totalRealizedPL;
        }
    }
    // The ratio is taken from the sums, not averaged over positions: 100 on an investment of 2000
    // gives 0.05. No investment gives 0 instead of a division by zero. amountWithPercentText
    // prints its percentage unscaled, so it needs the ratio times 100.
    t.todayRatio = todayInvestment == 0 ? 0 : t.todayAmount / todayInvestment;
    t.totalRatio = investment == 0 ? 0 : t.totalAmount / investment;
    return t;
}

} // namespace app::portfolio
