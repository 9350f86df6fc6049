#pragma once

#include "app/orders/order_entities.h"

#include <QString>
#include <QStringList>

namespace app::orders {

// The outcome of building one message: the exact wire text, or a refusal with a clear reason.
// A refusal never quotes the values (one of them may be the PIN).
struct BuiltMessage {
    QString text;
    QString error;
    bool ok() const { return error.isEmpty() && !text.isEmpty(); }
};

enum class BulkCancelKind { Regular, StopLimit };

// The one builder of every order, stop-limit, cancel and bulk-cancel text of the message socket.
// The servers compare these texts byte for byte, so the framing (member order, the blanks, the
// missing blank before "utc" of a cancel) is fixed here and every value is written escaped by the
// ordered JSON writer, so no value can add or change a member. Orders and cancels carry their
// fields as given: the exchange judges them and answers. A bulk cancel joins its ids with ","
// and so takes only plain ids (and a 4-digit PIN).
class OrderMessageBuilder {
public:
    static BuiltMessage newOrder(const SendOrderEntity& order);
    static BuiltMessage stopLimitOrder(const SendOrderEntity& order);
    static BuiltMessage cancelOrder(const CancelOrderEntity& cancel);
    static BuiltMessage bulkCancel(BulkCancelKind kind, const QStringList& exchangeOrderIds,
                                   const QString& pin, const QString& utc, const QString& hash);

    // Field rules shared with the forms.
    static bool isValidPin(const QString& pin);
    static bool isValidAccountCode(const QString& code);
    static bool isValidSymbolCode(const QString& code);
    static bool isValidMarketCode(const QString& code);
    static bool isValidPrice(const QString& text);
    static bool isValidQuantity(const QString& text);
    static bool isValidServerId(const QString& id);
};

} // namespace app::orders
