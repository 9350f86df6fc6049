/*
 * Turns quote, buying-power and order-row values into the texts, tones and numbers of the detailed
 * window. The functions keep no state, so they can be called in any order and depend on their
 * arguments alone. Figures that are compared, computed with or reformatted pass through numberOr0
 * first, so an unreadable one counts as 0, while a dash mostly stands for blank text. The order
 * cards at the end join the rows' texts without parsing them.
 */
#include "app/orders/detailed_window_rules.h"

#include "app/orders/d_order_controller.h"
#include "app/orders/number_text.h"

#include <cmath>

namespace app::orders {

namespace {

// The match is exact and in upper case. "SSELL" is not a buy side here, so a caller that wants a
// short sell treated like a buy has to test for it as well, as fillVolumeByPercent does.
bool isBuySide(const QString& side) {
    return side == u"BUY" || side == u"LBUY";
}

// Blank and zero are kept apart: an empty text gives the dash, while "0" is formatted as an
// amount.
QString amountOrDash(const QString& text) {
    return text.trimmed().isEmpty() ? QStringLiteral("-") : formatAmount(numberOr0(text));
}

QString quantityOrDash(const QString& text) {
    return text.trimmed().isEmpty() ? QStringLiteral("-") : formatQuantity(numberOr0(text));
}

QString orDash(const QString& text) {
    return text.trimmed().isEmpty() ? QStringLiteral("-") : text;
}

} // namespace

QStringList detailedCompanyTabNames(const QString& level) {
    if (level == u"L3")
        return {QStringLiteral("Overview"),
                QStringLiteral("Profile"),
                QStringLiteral("Fundamental"),
                QStringLiteral("Technical"),
                QStringLiteral("Income Statement"),
                QStringLiteral("Balance Sheet"),
                QStringLiteral("News")};
    if (level == u"LP5")
        return {QStringLiteral("Overview"), QStringLiteral("Profile"),
                QStringLiteral("Fundamental"), QStringLiteral("Technical")};
    return {QStringLiteral("Overview")};
}

QString priceTimesVolumeText(const QString& price, const QString& volume) {
    // The volume alone decides. A price with volume "0" gives the dash, but a blank price with
    // volume "1,000" is still shown, with the price counted as 0.
    if (numberOr0(volume) <= 0)
        return QStringLiteral("-");
    return formatAmount(numberOr0(price)) + QStringLiteral(" \u00d7 ") +
           formatQuantity(numberOr0(volume));
}

// The result is rounded down once, after the percentage. An amount of 110 at price 30 and 90
// percent is 3.67 × 0.9 = 3.3, so 3; rounding the division first would give 3 × 0.9 = 2.7, so 2.
std::optional<qint64> fillVolumeByPercent(const QString& side, const BuyingPowerEntity& power,
                                          double price, bool futureSymbol, int percent) {
    double quantity = 0;
    // A short sell is sized from the buying amount, not from a held quantity, so it shares the
    // branch of the buy sides.
    if (isBuySide(side) || side == u"SSELL") {
        const double amount =
            numberOr0(side == u"LBUY" || futureSymbol ? power.lBuyAmt : power.buyAmt);
        // A price that is 0, negative or not a number skips the division; the quantity stays 0 and
        // the function returns none.
        if (price > 0)
            quantity = std::floor(amount / price * percent / 100.0);
    } else {
        // Every side not named above lands here, an unknown text included. The price plays no
        // part: 250 held at 25 percent is 62.5, so 62.
        const double held =
            numberOr0(side == u"LSELL" || futureSymbol ? power.lSellQty : power.sellQty);
        quantity = std::floor(held * percent / 100.0);
    }
    // The finite test has to come before the cast, because converting an infinite or NaN double to
    // an integer is undefined.
    if (!std::isfinite(quantity) || quantity <= 0)
        return std::nullopt;
    return qint64(quantity);
}

QString buyingPowerTitle(const QString& side) {
    return (isBuySide(side) ? QStringLiteral("BUYING") : QStringLiteral("SELLING")) +
           QStringLiteral(" POWER");
}

int figureTone(const QString& text) {
    const double v = numberOr0(text);
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

QList<SummaryFigure> detailedHeaderFigures(const OrderFormQuote& q) {
    // The tones go with the label, not with the value: HIGH has the up colour and LOW the down
    // colour whatever the figures are.
    return {{QStringLiteral("OPEN"), amountOrDash(q.openPrice), 0},
            {QStringLiteral("HIGH"), amountOrDash(q.highPrice), 1},
            {QStringLiteral("LOW"), amountOrDash(q.lowPrice), -1},
            {QStringLiteral("VOLUME"), quantityOrDash(q.volume), 0}};
}

QList<SummaryFigure> detailedSummaryCells(const OrderFormQuote& q) {
    // Looser than priceTimesVolumeText: the dash needs both texts blank. A bid of 12.50 with
    // volume "0" is still shown here, while the aggregate cells turn the same pair into a dash.
    const auto pair = [](const QString& price, const QString& volume) -> QString {
        if (price.trimmed().isEmpty() && volume.trimmed().isEmpty())
            return QStringLiteral("-");
        return formatAmount(numberOr0(price)) + QStringLiteral(" \u00d7 ") +
               formatQuantity(numberOr0(volume));
    };
    return {
        {QStringLiteral("Avg"), amountOrDash(q.avgPrice), 0},
        {QStringLiteral("Trades"), quantityOrDash(q.totalTrades), 0},
        {QStringLiteral("Bid"), pair(q.bidPrice, q.bidVolume), 1},
        {QStringLiteral("Ask"), pair(q.askPrice, q.askVolume), -1},
        {QStringLiteral("Agg Buy"), priceTimesVolumeText(q.aggregateBuyPrice, q.aggregateBuyVol),
         1},
        {QStringLiteral("Agg Sell"), priceTimesVolumeText(q.aggregateSellPrice, q.aggregateSellVol),
         -1},
        {QStringLiteral("Upper Cap"), amountOrDash(q.upperPrice), 0},
        {QStringLiteral("Lower Lock"), amountOrDash(q.lowerPrice), 0},
        {QStringLiteral("Prev Close"), amountOrDash(q.lastDayClosingPrice), 0},
        {QStringLiteral("Last Vol"), quantityOrDash(q.lastTradeVolume), 0},
        {QStringLiteral("Last Time"), orDash(q.lastTradeTime), 0},
    };
}

QString detailedChangeText(const OrderFormQuote& q) {
    return formatAmount(numberOr0(q.netChange)) + QStringLiteral(" (") + q.netChangePercentage +
           QStringLiteral("%)");
}

bool detailedLineRises(const QStringList& closes) {
    // The size test also protects first() and last(), which must not be called on an empty list.
    if (closes.size() <= 3)
        return true;
    return numberOr0(closes.first()) <= numberOr0(closes.last());
}

std::optional<DetailedPriceMarker> detailedPriceMarker(const QString& lastPrice,
                                                       const QString& netChange) {
    const double price = numberOr0(lastPrice);
    // Written as a negation so that NaN is refused too; a test for price <= 0 would let it
    // through.
    if (!(price > 0))
        return std::nullopt;
    return DetailedPriceMarker{price, figureTone(netChange) >= 0};
}

} // namespace app::orders

#include "app/order_status/activity_store.h"
#include "app/order_status/outstanding_store.h"

namespace app::orders {

// Each card has three lines: side, symbol and market; quantity and price; then account, order id
// and time.
QList<QStringList> detailedOrderCards(int tab, const QString& account,
                                      const QList<order_status::OutstandingOrderRow>& outstanding,
                                      const QList<order_status::ActivityOrderRow>& activity) {
    // An account of blanks becomes an empty filter and lets each row pass. The rows' own codes are
    // upper-cased for the comparison but not trimmed.
    const QString filter = account.trimmed().toUpper();
    const auto passes = [&filter](const QString& client) {
        return filter.isEmpty() || client.toUpper() == filter;
    };
    QList<QStringList> cards;
    // The outstanding orders return from here, before the loop that applies the cap.
    if (tab == 0) {
        for (const order_status::OutstandingOrderRow& r : outstanding)
            if (passes(r.clientCode))
                cards.append({r.sideText + u' ' + r.symbol + QStringLiteral(" \u00b7 ") + r.market,
                              r.remainingQty + QStringLiteral(" of ") + r.orderedQty +
                                  QStringLiteral(" @ ") + r.price,
                              r.clientCode + QStringLiteral(" \u00b7 #") + r.exchangeOrderId +
                                  QStringLiteral(" \u00b7 ") + r.timeText});
        return cards;
    }
    for (const order_status::ActivityOrderRow& r : activity) {
        // The cap counts cards made, not rows read, so rows of other accounts or without a trade
        // do not use it up.
        if (cards.size() == kDetailedOrdersCap)
            break;
        if (!passes(r.clientCode))
            continue;
        // These three status codes count as a trade. Rows with another status are left out of tab
        // 1 but appear under Activity Logs.
        const bool trade = r.status == u"1" || r.status == u"2" || r.status == u"F";
        if (tab == 1 && !trade)
            continue;
        // Trade Logs show the cumulative quantity instead of the ordered one, and add the ticket
        // number when there is one: ticket 77 reads "T77".
        cards.append(
            {r.sideText + u' ' + r.symbol + QStringLiteral(" \u00b7 ") + r.market,
             (tab == 1 ? r.cumQty : r.orderedQty) + QStringLiteral(" @ ") + r.price +
                 QStringLiteral(" \u00b7 ") + r.status,
             r.clientCode + QStringLiteral(" \u00b7 #") + r.houseOrderId +
                 (tab == 1 && !r.ticketNo.isEmpty() ? QStringLiteral(" \u00b7 T") + r.ticketNo
                                                    : QString()) +
                 QStringLiteral(" \u00b7 ") + r.timeText});
    }
    return cards;
}

} // namespace app::orders
