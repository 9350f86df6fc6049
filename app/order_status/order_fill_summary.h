#pragma once

#include <QString>

namespace app::order_status {

// What one fill of an order amounts to, as the fill notice states it.
struct OrderFillSummary {
    QString account;
    QString orderType;
    QString market;
    QString symbol;
    QString filled;
    QString rate;
    QString remaining;
    QString total;
    QString orderNo;
    QString filledTime;
};

// The developer-log text form, a label list: "Account: A, OrderType: T, ..., FilledTime: F".
QString orderFillSummaryText(const OrderFillSummary& s);

} // namespace app::order_status
