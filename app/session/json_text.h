#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <utility>

namespace app::session {

// A small writer for JSON texts whose key order is fixed: QJsonObject sorts its keys. Values are
// escaped by Qt's own JSON writer.
QByteArray jsonValueText(const QJsonValue& value);
QByteArray jsonObjectText(const QList<std::pair<QString, QByteArray>>& members);
QByteArray jsonArrayText(const QList<QByteArray>& items);

} // namespace app::session
