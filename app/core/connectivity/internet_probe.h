#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

namespace engine {
class Clock;
}

namespace app::core {

struct ProbeResult {
    bool reachable = false;
    QString error; // why not, when not reachable
};

// The reachability check behind probeInternet.
class InternetProbe {
public:
    virtual ~InternetProbe();
    virtual QCoro::Task<ProbeResult> check() = 0;
};

// A TCP connection to the configured address ("internetProbe"); success means online. A
// connection that is neither made nor refused within the time-out counts as offline, so a
// silently dropped packet cannot hold the probe forever.
class TcpInternetProbe final : public InternetProbe {
public:
    static constexpr int kTimeoutMs = 3000;

    TcpInternetProbe(QString host, quint16 port, engine::Clock* clock = nullptr,
                     int timeoutMs = kTimeoutMs);
    QCoro::Task<ProbeResult> check() override;

private:
    QString m_host;
    quint16 m_port;
    engine::Clock* m_clock;
    int m_timeoutMs;
};

} // namespace app::core
