#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace app::core {

// Query parameters that go out in the order given. Some endpoints list their parameters in a
// fixed order, which a QJsonObject query map (sorted keys) cannot keep.
using OrderedQuery = QList<QPair<QString, QString>>;

// `path` followed by "?" and "key=value" pairs joined by "&", in order, every key and value
// percent-encoded ("+" too, which servers read as a blank). No query: the path as it is.
QString pathWithQuery(const QString& path, const OrderedQuery& query);

} // namespace app::core
