#pragma once

#include "app/connections/market_phase.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>

namespace app::order_status {

// The feed routers name the phase of a market line too, so the table lives with the sockets.
using connections::liveMarketStatusParts;
using connections::marketPhaseName;

// Texts of the exchange's and the order server's codes. Codes are compared as exact,
// case-sensitive texts: " 1" or 1.0 match nothing.
QString exchangeRejectReasonText(const QString& code); // unknown: the code itself
QString marketTypeName(const QString& code);           // unknown: "Invalid Market State"
QString orderSideOrderText(const QString& side);       // "Buy Order " ... "Invalid Order Side "
QString orderNatureText(const QString& side);          // " Bought Order " / " Sold Order " ...
// Grid short names: unknown codes come back unchanged.
QString orderSideName(const QString& code);       // "1" -> "BUY", "G" -> "LBUY", ...
QString marketTypeShortName(const QString& code); // "01" -> "REG", "03" -> "FUT", ...
// The order type (tag 40) by the ticket's names: "2" -> "Limit", "1" -> "MKT".
QString orderTypeName(const QString& code);

// True for a text holding at least one "|" and one "=": an order-status text rather than a
// decoded object or a reject code.
bool isTagValueOrderMessage(const QJsonValue& payload);
bool isTagValueOrderMessage(QStringView payload);

// "JAN" = 1 ... "DEC" = 12 in any letter case; 0 for anything else.
int monthNumberFromName(const QString& name);

// Whether a short date ("05-JAN-24" or "05-JAN-2024") has passed: its local midnight lies
// strictly before `now`, so today already counts as passed. A two-digit year is read in the
// 2000s, a four-digit year as written. A day past the month's end carries into the next month.
// A text that is not such a date is not valid and tells why; an unknown month is such an error.
struct ShortDateCheck {
    bool valid = false;
    bool passed = false;
    QString error;
};
ShortDateCheck checkShortDateAgainstNow(const QString& dateText, const QDateTime& now);

} // namespace app::order_status
