#pragma once

#include <QJsonArray>
#include <QJsonObject>

namespace app::session {

// Zips a tabular reply (column names in `header`, rows of values in `data`) into
// {"newData": [ {column: value, ...}, ... ]}. Throws SessionError when a header entry is not a text
// or a row is shorter than the header; cells beyond the header are ignored and a later column of
// the same name wins.
QJsonObject rowsToNewData(const QJsonArray& data, const QJsonArray& header);

} // namespace app::session
