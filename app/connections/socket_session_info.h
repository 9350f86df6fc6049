#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace app::connections {

// One server port of the sign-in reply's "listenerPorts" list.
struct ListenerPort {
    int port = 0;
    QString serverCode; // "pm" message, "br" feed, "ch" chart
};

// The three server ports; 0 while unset.
struct ServerPorts {
    int feed = 0;
    int message = 0;
    int chart = 0;
};

// What the socket managers need of the session record. The session subsystem owns the record;
// this is the small part of it that the connections read, parsed from the same JSON object.
struct SocketSessionInfo {
    QList<ListenerPort> listenerPorts;
    QString chartsSocketServerAddr;

    // Reads "listenerPorts" ({"listenerPortsKey": integer, "listenerPortsValue": text} items) and
    // "chartsSocketServerAddr". A wrong type in a port entry fails the whole read.
    static std::optional<SocketSessionInfo> fromSessionRecord(const QJsonObject& record);

    // "pm" sets the message port, "br" the feed port, "ch" the chart port, and any other code the
    // feed port as well; a later entry overwrites an earlier one.
    ServerPorts ports() const;
};

} // namespace app::connections
