/*
 * Holds the rules of the order form as functions of text: what a side allows, whether the market
 * takes orders, and what a field keeps of an edit. Nothing is stored between calls. Sides are
 * compared as exact upper-case codes. A price being typed goes through priceFieldEdit, which
 * builds on priceInputFilter; finishedPriceText is for the moment the field is left.
 */
#include "app/orders/order_form_rules.h"

#include <cmath>

namespace app::orders {

QStringList allowedOrderTypesForSide(const QString& side) {
    if (side == u"LBUY" || side == u"SSELL")
        return {QStringLiteral("Limit")};
    if (side == u"LSELL")
        return {QStringLiteral("Limit"), QStringLiteral("SLO")};
    return {QStringLiteral("Limit"), QStringLiteral("SLO"), QStringLiteral("MKT"),
            QStringLiteral("FOK"), QStringLiteral("IOC")};
}

bool isLeverageSide(const QString& side) {
    return side == u"LBUY" || side == u"LSELL";
}

bool isLeverageOrShortSide(const QString& side) {
    return isLeverageSide(side) || side == u"SSELL";
}

// Plain "BUY" and "SELL" get "REG" as well, so the result does not tell whether a side is
// leveraged.
QString leverageMarketForSide(const QString& side) {
    return side == u"SSELL" ? QStringLiteral("FUT") : QStringLiteral("REG");
}

bool isBuySide(const QString& side) {
    return side == u"BUY" || side == u"LBUY";
}

QString sideLabel(const QString& side) {
    if (side == u"LBUY")
        return QStringLiteral("Leverage Buy");
    if (side == u"SELL")
        return QStringLiteral("Sell");
    if (side == u"LSELL")
        return QStringLiteral("Leverage Sell");
    if (side == u"SSELL")
        return QStringLiteral("Short Sell");
    return QStringLiteral("Buy");
}

bool isMarketOpenForDesktopOrders(const QString& marketState) {
    if (marketState.isEmpty())
        return true;
    const QString s = marketState.toLower();
    return s.contains(u"open") || s.contains(u"post") || s.contains(u"oho");
}

QString priceInputFilter(const QString& text) {
    QString out;
    bool dot = false;
    int decimals = 0;
    // Stops at the first misfit instead of skipping it: "1,250" keeps "1", and "12.345" keeps
    // "12.34".
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            if (dot && decimals == 2)
                break;
            if (dot)
                ++decimals;
            out += c;
        } else if (c == u'.' && !dot) {
            dot = true;
            out += c;
        } else {
            break;
        }
    }
    return out;
}

QString priceFieldEdit(const QString& before, const QString& edited) {
    const QString kept = priceInputFilter(edited);
    // Only a leading point brings `before` back; an edit that empties the field is kept as empty.
    return kept.startsWith(u'.') ? before : kept;
}

QString finishedPriceText(const QString& text) {
    return text.endsWith(u'.') ? text.chopped(1) : text;
}

QString pinInputFilter(const QString& text) {
    QString out;
    for (QChar c : text) {
        // Misfits are skipped here, unlike in the price filter: "12a345" gives "1234".
        if (c >= u'0' && c <= u'9' && out.size() < 4)
            out += c;
    }
    return out;
}

QString volumeInputFilter(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            out += c;
    }
    return out;
}

QString stepPriceText(const QString& text, int direction) {
    bool ok = false;
    double v = text.toDouble(&ok);
    // An empty price counts as 0, so a step up gives "0.01" and a step down stays at "0.00".
    if (!ok)
        v = 0;
    // Whole cents, so that repeated steps do not drift.
    const qint64 cents = std::max<qint64>(0, std::llround(v * 100) + direction);
    // "12.34" with direction 1 is 1234 + 1 = 1235 cents, shown as "12.35".
    return QString::number(double(cents) / 100.0, 'f', 2);
}

QString stepVolumeText(const QString& text, int direction) {
    // Text that is no whole number reads as 0, so an empty field steps up to "1".
    const qint64 v = text.toLongLong();
    return QString::number(std::max<qint64>(0, v + direction));
}

} // namespace app::orders
