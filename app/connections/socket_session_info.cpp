/*
 * Turns the session record's JSON into typed port and address values, refusing the record on a
 * wrong type, and then sorts the port entries into feed, message and chart by server code.
 */
#include "app/connections/socket_session_info.h"

#include <QJsonArray>
#include <cmath>

namespace app::connections {

std::optional<SocketSessionInfo> SocketSessionInfo::fromSessionRecord(const QJsonObject& record) {
    SocketSessionInfo info;
    // A missing or null list is accepted and leaves every port at 0.
    const QJsonValue list = record.value(QStringLiteral("listenerPorts"));
    if (!list.isUndefined() && !list.isNull()) {
        if (!list.isArray())
            return std::nullopt;
        for (const QJsonValue& v : list.toArray()) {
            if (!v.isObject())
                return std::nullopt;
            const QJsonObject o = v.toObject();
            const QJsonValue key = o.value(QStringLiteral("listenerPortsKey"));
            const QJsonValue code = o.value(QStringLiteral("listenerPortsValue"));
            // Qt's JSON cannot tell 12 from 12.0; a port must at least be integral and in range.
            if (!key.isDouble() || !code.isString())
                return std::nullopt;
            const double d = key.toDouble();
            // 8080.5 fails the floor test and 70000 the range test, so the cast to int below loses
            // nothing. 0 passes and looks the same as an unset port.
            if (d != std::floor(d) || d < 0 || d > 65535)
                return std::nullopt;
            info.listenerPorts.append(ListenerPort{int(d), code.toString()});
        }
    }
    const QJsonValue addr = record.value(QStringLiteral("chartsSocketServerAddr"));
    if (addr.isString())
        info.chartsSocketServerAddr = addr.toString();
    else if (!addr.isUndefined() && !addr.isNull())
        return std::nullopt;
    return info;
}

ServerPorts SocketSessionInfo::ports() const {
    ServerPorts p;
    for (const ListenerPort& l : listenerPorts) {
        // Codes match by exact case. Entries 9001 "br", 9002 "pm", 9003 "xx" give feed 9003,
        // message 9002, chart 0.
        if (l.serverCode == u"pm")
            p.message = l.port;
        else if (l.serverCode == u"ch")
            p.chart = l.port;
        else
            p.feed = l.port; // "br" and any unknown code
    }
    return p;
}

} // namespace app::connections
