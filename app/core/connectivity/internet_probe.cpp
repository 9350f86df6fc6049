#include "app/core/connectivity/internet_probe.h"

#include "engine/api/clock.h"

#include <QTcpSocket>
#include <memory>
#include <qcoro/qcorosignal.h>

namespace app::core {

InternetProbe::~InternetProbe() = default;

TcpInternetProbe::TcpInternetProbe(QString host, quint16 port, engine::Clock* clock, int timeoutMs)
    : m_host(std::move(host))
    , m_port(port)
    , m_clock(clock ? clock : &engine::SystemClock::instance())
    , m_timeoutMs(timeoutMs) {}

namespace {
struct LaterDeleter {
    void operator()(QObject* o) const { o->deleteLater(); }
};
} // namespace

QCoro::Task<ProbeResult> TcpInternetProbe::check() {
    std::unique_ptr<QTcpSocket, LaterDeleter> socket(new QTcpSocket);
    QTcpSocket* s = socket.get();
    auto timedOut = std::make_shared<bool>(false);
    engine::Clock* clock = m_clock;
    const engine::Clock::TimerId timer = clock->singleShot(m_timeoutMs, s, [s, timedOut] {
        *timedOut = true;
        s->abort();
    });
    s->connectToHost(m_host, m_port);
    while (s->state() != QAbstractSocket::ConnectedState &&
           s->state() != QAbstractSocket::UnconnectedState)
        co_await qCoro(s, &QAbstractSocket::stateChanged);
    clock->cancel(timer);
    ProbeResult r;
    r.reachable = s->state() == QAbstractSocket::ConnectedState;
    if (!r.reachable)
        r.error = *timedOut ? QStringLiteral("the connection timed out") : s->errorString();
    s->abort();
    co_return r;
}

} // namespace app::core
