/*
 * Folds the connectivity service's two signals into one offline flag, which the socket manager
 * reads through a callback and whose clearing restarts the held retries.
 */
#include "app/connections/connectivity_retry_gate.h"

#include "app/connections/socket_connection_manager.h"
#include "app/core/connectivity/connectivity_service.h"

namespace app::connections {

ConnectivityRetryGate::ConnectivityRetryGate(SocketManagerBase& manager,
                                             core::ConnectivityService& connectivity)
    : QObject(&manager)
    , m_manager(manager)
    , m_connectivity(&connectivity) {
    manager.setRetryGate([this] { return !m_offline; });
    connect(&connectivity, &core::ConnectivityService::isOnlineChanged, this,
            &ConnectivityRetryGate::follow);
    connect(&connectivity, &core::ConnectivityService::internetStatusChanged, this,
            &ConnectivityRetryGate::follow);
}

void ConnectivityRetryGate::follow() {
    if (!m_connectivity)
        return;
    // Both readings must agree: a lost online flag alone leaves the retries running.
    const bool offline = !m_connectivity->isOnline() &&
                         m_connectivity->internetStatus() == core::InternetStatus::disconnected;
    if (offline == m_offline)
        return;
    // Stored before the manager is called, so a gate check made while it resumes already gets
    // true.
    m_offline = offline;
    if (!offline)
        m_manager.resumeHeldRetries();
}

} // namespace app::connections
