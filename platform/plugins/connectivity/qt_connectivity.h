#pragma once

#include "engine/api/plugins/connectivity.h"

#include <QTimer>

namespace platform {

// Connection kinds from QNetworkInformation when a backend loads; otherwise from polling the
// network interfaces every few seconds.
class QtConnectivity final : public engine::ConnectivityPlugin {
    Q_OBJECT
public:
    explicit QtConnectivity(QObject* parent = nullptr);
    QList<engine::ConnectivityKind> checkConnectivity() override;
    bool usesNetworkInformation() const { return m_useInfo; }

    // The kinds that a list of interface descriptions gives (up, running, not loopback).
    static QList<engine::ConnectivityKind> kindsFromInterfaces();

private:
    void poll();
    bool m_useInfo = false;
    QTimer m_poll;
    QList<engine::ConnectivityKind> m_last;
};

} // namespace platform
