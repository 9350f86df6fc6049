/*
 * Renders a fill summary as one text by passing its members, already texts, unchanged to the
 * shared debug text helper.
 */
#include "app/order_status/order_fill_summary.h"

#include "app/core/format/debug_text.h"

namespace app::order_status {

QString orderFillSummaryText(const OrderFillSummary& s) {
    // The pairs are handed over in this order, which the label list is meant to show; an empty
    // member is still passed along with its label.
    return core::debugTextLabelList({{QStringLiteral("Account"), s.account},
                                     {QStringLiteral("OrderType"), s.orderType},
                                     {QStringLiteral("Market"), s.market},
                                     {QStringLiteral("Symbol"), s.symbol},
                                     {QStringLiteral("Filled"), s.filled},
                                     {QStringLiteral("Rate"), s.rate},
                                     {QStringLiteral("Remaining"), s.remaining},
                                     {QStringLiteral("Total"), s.total},
                                     {QStringLiteral("OrderNo"), s.orderNo},
                                     {QStringLiteral("FilledTime"), s.filledTime}});
}

} // namespace app::order_status
