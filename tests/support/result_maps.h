#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

// Replies as the back office's wrappers send them.
namespace result_maps {

// `o` with the status fields of a success.
inline QJsonObject ok(QJsonObject o) {
    o.insert("success", true);
    o.insert("execTime", 0.1);
    o.insert("msg", "ok");
    o.insert("errCode", 0);
    return o;
}

// A tabular reply's column names and its one row.
inline QJsonObject table(const QStringList& header, const QJsonArray& row) {
    return {{"header", QJsonArray::fromStringList(header)}, {"data", QJsonArray{row}}};
}

} // namespace result_maps
