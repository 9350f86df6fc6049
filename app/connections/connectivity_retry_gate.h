#pragma once

#include <QObject>
#include <QPointer>

namespace app::core {
class ConnectivityService;
}

namespace app::connections {

class SocketManagerBase;

// Keeps a socket manager's retries to the times the computer is online. While the connectivity
// service says offline (internet status disconnected and no online flag) no retry is armed, so
// a dead network is not dialled every minute; when the service reports the connection back, the
// servers lost meanwhile are retried at once. Until the service has said anything the retries
// run as usual: no news is not taken for offline.
class ConnectivityRetryGate : public QObject {
    Q_OBJECT
public:
    ConnectivityRetryGate(SocketManagerBase& manager, core::ConnectivityService& connectivity);

    bool isOffline() const { return m_offline; }

private:
    void follow();

    SocketManagerBase& m_manager;
    QPointer<core::ConnectivityService> m_connectivity;
    bool m_offline = false;
};

} // namespace app::connections
