#pragma once

#include "app/core/connectivity/internet_probe.h"
#include "engine/api/clock.h"

#include <QObject>
#include <QString>
#include <functional>

namespace app::connections {

// Answers whether the internet is reachable. `done` runs once, on the caller's thread.
class InternetProbe {
public:
    virtual ~InternetProbe() = default;
    virtual void probe(std::function<void(bool reachable)> done) = 0;
};

// The socket side's view of the core's TCP probe: the configured probe address ("internetProbe",
// host:port), given up after 3 seconds so that a silent network cannot leave a probe pending for
// ever. There is no built-in address: an empty or unreadable one answers "not reachable".
class TcpInternetProbe : public QObject, public InternetProbe {
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = core::TcpInternetProbe::kTimeoutMs;

    TcpInternetProbe(const QString& address, engine::Clock& clock, QObject* parent = nullptr);
    void probe(std::function<void(bool)> done) override;

    QString host() const { return m_host; }
    quint16 port() const { return m_port; }

private:
    QString m_host;
    quint16 m_port = 0;
    engine::Clock& m_clock;
    core::TcpInternetProbe m_tcp;
};

} // namespace app::connections
