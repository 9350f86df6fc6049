#pragma once

#include <QString>
#include <QStringList>

namespace app::orders {

// The side and type rules of the desktop order form.
inline const QStringList kOrderSides{"BUY", "SELL", "LBUY", "LSELL", "SSELL"};
inline const QStringList kOrderMarkets{"REG", "FUT", "ODL", "BNB", "SIF", "CSF", "SQR", "NDM"};

// What one order may carry: the exchange refuses a quantity above ten million and an order
// value above a thousand million, so no price above that can make an order.
inline constexpr qint64 kMaxOrderVolume = 10000000;
inline constexpr qint64 kMaxOrderPrice = 1000000000;

QStringList allowedOrderTypesForSide(const QString& side);
bool isLeverageSide(const QString& side);
bool isLeverageOrShortSide(const QString& side);
QString leverageMarketForSide(const QString& side);
bool isBuySide(const QString& side);
// "Buy", "Leverage Buy", "Sell", "Leverage Sell", "Short Sell".
QString sideLabel(const QString& side);

// True when no market state is known, or when the lower-cased state holds "open", "post" or "oho".
bool isMarketOpenForDesktopOrders(const QString& marketState);

// Input filters of the form's fields: what a field keeps of an edit.
QString priceInputFilter(const QString& text); // the prefix matching ^\d*\.?\d{0,2}
// What a price field keeps of an edit from `before`: priceInputFilter's prefix, except that a
// price may not begin with the point (".5"): such an edit is refused and `before` stays. A point
// not yet followed by decimals ("12.") stands only while typing: see finishedPriceText.
QString priceFieldEdit(const QString& before, const QString& edited);
// A price as its field is left: a point without decimals after it is dropped ("12." -> "12").
QString finishedPriceText(const QString& text);
QString pinInputFilter(const QString& text);    // digits only, at most 4
QString volumeInputFilter(const QString& text); // digits only
// The +/- buttons and arrow keys: steps of 0.01 (two decimals) and 1, never below 0.
QString stepPriceText(const QString& text, int direction);
QString stepVolumeText(const QString& text, int direction);

} // namespace app::orders
