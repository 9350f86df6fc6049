#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

namespace app::order_status {

// The message of the page set's order result dialog for a message-server reply of kind "mr",
// "or" or "br"; nothing for a tag=value report (that one is an order-status notice) or an
// unknown kind.
std::optional<QString> pageSetOrderReplyMessage(const QString& kind, const QJsonValue& payload);

} // namespace app::order_status
