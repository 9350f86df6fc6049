#include "app/session/json_text.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace app::session {

QByteArray jsonValueText(const QJsonValue& value) {
    // Qt writes only documents; wrap the value in a one-item list and cut the brackets off.
    const QByteArray list = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return list.mid(1, list.size() - 2);
}

QByteArray jsonObjectText(const QList<std::pair<QString, QByteArray>>& members) {
    QByteArray out = "{";
    bool first = true;
    for (const auto& [key, value] : members) {
        if (!first)
            out += ',';
        first = false;
        out += jsonValueText(key);
        out += ':';
        out += value;
    }
    out += '}';
    return out;
}

QByteArray jsonArrayText(const QList<QByteArray>& items) {
    QByteArray out = "[";
    for (int i = 0; i < items.size(); ++i) {
        if (i)
            out += ',';
        out += items[i];
    }
    out += ']';
    return out;
}

} // namespace app::session
