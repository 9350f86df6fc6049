#pragma once

#include <QList>
#include <QObject>

namespace engine {

enum class ConnectivityKind { none, wifi, ethernet, mobile, vpn, bluetooth, other };

class ConnectivityPlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ConnectivityPlugin() override;
    // The kinds of connection that are up; [none] when nothing is. May throw on platform failure.
    virtual QList<ConnectivityKind> checkConnectivity() = 0;
Q_SIGNALS:
    void connectivityChanged(const QList<engine::ConnectivityKind>& kinds);
};

} // namespace engine
