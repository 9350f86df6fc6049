#pragma once

#include <QHash>
#include <QString>

namespace app::order_status {

// One parsed order event: field name to text, holding only the fields whose tags were present.
using OrderStatusFields = QHash<QString, QString>;

namespace fields {
inline const QString kHouseOrderId = QStringLiteral("HOUSE_ORDER_ID");
inline const QString kCumQty = QStringLiteral("ORDER_CUM_QTY");
inline const QString kTicketNo = QStringLiteral("ticketNo");
inline const QString kLastPrice = QStringLiteral("ORDER_LAST_PRICE");
inline const QString kFilledQty = QStringLiteral("FILLED_QTY");
inline const QString kExchOrderId = QStringLiteral("EXCH_ORDER_ID");
inline const QString kOrderedQty = QStringLiteral("ORDERED_QTY");
inline const QString kOrderStatus = QStringLiteral("orderStatus");
inline const QString kOrderType = QStringLiteral("ORDER_TYPE");
inline const QString kOrigHouseOrderId = QStringLiteral("origHOrderId");
inline const QString kPrice = QStringLiteral("ORDER_PRICE");
inline const QString kSide = QStringLiteral("ORDER_SIDE");
inline const QString kSymbol = QStringLiteral("SECURITY_SYMBOL");
inline const QString kMsg = QStringLiteral("msg");
inline const QString kTime = QStringLiteral("ORDER_TIME");
inline const QString kStopPrice = QStringLiteral("ORDER_STOP_PRICE");
inline const QString kErrorCode = QStringLiteral("ERROR_CODE");
inline const QString kExecType = QStringLiteral("EXEC_TYPE");
inline const QString kRemainingQty = QStringLiteral("REMAINING_QTY");
inline const QString kDisclosedVolume = QStringLiteral("DISCLOSED_VOLUME");
inline const QString kMarketType = QStringLiteral("MARKET_TYPE");
inline const QString kTerminalNo = QStringLiteral("HOUSE_TERMINAL_NO");
inline const QString kClientCode = QStringLiteral("CLIENT_CODE");

inline const QString kCancelRefused = QStringLiteral("CANORDREJ");
inline const QString kChangeRefused = QStringLiteral("CHGORDREJ");
} // namespace fields

} // namespace app::order_status
