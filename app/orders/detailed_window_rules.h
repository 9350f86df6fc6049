#pragma once

#include "app/orders/buying_power.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace app::orders {

struct OrderFormQuote;

// The company tabs a company-data level opens: "L3" all seven, "LP5" four, any other "Overview".
QStringList detailedCompanyTabNames(const QString& level);

// "12.50 × 1,000" when the volume (commas removed) is above 0, else "-".
QString priceTimesVolumeText(const QString& price, const QString& volume);

// The quick fill of the ticket's volume: on the buy and short sides that share of the plain
// amount (leveraged for "LBUY" and futures) over the price, on the sell sides of the quantity
// available; none when the result is not above 0. Charges are not deducted here: only the
// maximum quantity shown beside the ticket deducts them.
std::optional<qint64> fillVolumeByPercent(const QString& side, const BuyingPowerEntity& power,
                                          double price, bool futureSymbol, int percent);

// "BUYING POWER" on the buy sides, "SELLING POWER" on every other (a short sell included).
QString buyingPowerTitle(const QString& side);

// -1, 0 or 1 by the sign of a figure; 0 for one that cannot be read.
int figureTone(const QString& text);

// One labelled figure of the summary column; `tone` picks the colour (1 up, -1 down, 0 text).
struct SummaryFigure {
    QString label;
    QString value;
    int tone = 0;
};
// OPEN, HIGH, LOW and VOLUME of the header.
QList<SummaryFigure> detailedHeaderFigures(const OrderFormQuote& q);
// The eleven cells under the header.
QList<SummaryFigure> detailedSummaryCells(const OrderFormQuote& q);
// "1.25 (0.5%)": the change and the percentage as received.
QString detailedChangeText(const OrderFormQuote& q);

// The chart's line is in the up colour with three bars or fewer, or when the first bar's close
// is at most the last one's (a close that cannot be read counts as 0); else in the down colour.
bool detailedLineRises(const QStringList& closes);

// The chart's last-price marker: only for a last price above 0, in the up colour when the net
// change is 0 or more (or cannot be read), else in the down colour.
struct DetailedPriceMarker {
    double price = 0;
    bool rising = true;
};
std::optional<DetailedPriceMarker> detailedPriceMarker(const QString& lastPrice,
                                                       const QString& netChange);

} // namespace app::orders

namespace app::order_status {
struct ActivityOrderRow;
struct OutstandingOrderRow;
} // namespace app::order_status

namespace app::orders {

inline constexpr int kDetailedOrdersCap = 500;

// The cards of the ticket column's orders tab (0 Outstanding, 1 Trade Logs, 2 Activity Logs):
// the rows of the account typed in the ticket (any case; every account while it is empty), in
// the store's order, at most 500 of the logs; each card is its lines of text.
QList<QStringList> detailedOrderCards(int tab, const QString& account,
                                      const QList<order_status::OutstandingOrderRow>& outstanding,
                                      const QList<order_status::ActivityOrderRow>& activity);

} // namespace app::orders
