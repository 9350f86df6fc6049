#include "app/session/tabular_rows.h"

#include "app/session/session_error.h"

namespace app::session {

QJsonObject rowsToNewData(const QJsonArray& data, const QJsonArray& header) {
    QStringList names;
    names.reserve(header.size());
    for (const auto& h : header) {
        if (!h.isString())
            throw SessionError(QStringLiteral("table header entry is not a text"));
        names.append(h.toString());
    }
    QJsonArray rows;
    for (const auto& rowValue : data) {
        if (!rowValue.isArray())
            throw SessionError(QStringLiteral("table row is not a list"));
        const QJsonArray row = rowValue.toArray();
        if (row.size() < names.size())
            throw SessionError(QStringLiteral("table row is shorter than its header"));
        QJsonObject map;
        for (int j = 0; j < names.size(); ++j)
            map.insert(names[j], row[j]);
        rows.append(map);
    }
    return QJsonObject{{QStringLiteral("newData"), rows}};
}

} // namespace app::session
