/*
 * Builds the dialog text of an order reply according to its kind, passing reject codes through
 * exchangeRejectReasonText.
 */
#include "app/order_status/page_set_order_replies.h"

#include "app/order_status/exchange_codes.h"

#include <QJsonObject>

namespace app::order_status {

namespace {
// Numbers need their own branch because toString() gives an empty string for them; 12.0 becomes
// "12".
QString plainText(const QJsonValue& v) {
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 17);
    return v.toString();
}
} // namespace

std::optional<QString> pageSetOrderReplyMessage(const QString& kind, const QJsonValue& payload) {
    if (isTagValueOrderMessage(payload))
        return std::nullopt;
    const QString msg = plainText(payload.toObject().value(QLatin1String("msg")));
    // Here the payload itself is the code, a bare string or number, so msg is not used.
    if (kind == u"mr")
        return QStringLiteral("Rejected Order  ") + exchangeRejectReasonText(plainText(payload));
    if (kind == u"or")
        return msg;
    if (kind == u"br") {
        const QJsonValue code = payload.toObject().value(QLatin1String("code"));
        return msg + QStringLiteral(" ( ") + exchangeRejectReasonText(plainText(code)) +
               QStringLiteral(" )");
    }
    return std::nullopt;
}

} // namespace app::order_status
