#include "app/core/connectivity/internet_probe.h"

#include "engine/api/clock.h"

#include <QTcpSocket>
#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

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

// The one outcome of an attempt. The socket's state changes and the time-out can each report it,
// in either order and more than once (an abort by the time-out right after the connection was
// made, say): only the first report counts, and the waiting check is resumed once, on a later
// turn of the event loop, never from inside the socket's signal or the clock's callback.
struct Attempt {
    std::optional<bool> reachable;
    bool timedOut = false;
    std::coroutine_handle<> waiter;
};

void settle(const std::shared_ptr<Attempt>& attempt, QObject* context, bool reachable,
            bool timedOut) {
    if (attempt->reachable)
        return;
    attempt->reachable = reachable;
    attempt->timedOut = timedOut;
    QMetaObject::invokeMethod(
        context,
        [attempt] {
            if (std::coroutine_handle<> h = std::exchange(attempt->waiter, {}))
                h.resume();
        },
        Qt::QueuedConnection);
}

// Owns nothing (the check's frame keeps the attempt) and is awaited by name: GCC 12 destroys a
// braced temporary awaited in a co_await twice, which would release an owner twice.
struct Settled {
    Attempt* attempt;
    bool await_ready() const noexcept { return attempt->reachable.has_value(); }
    void await_suspend(std::coroutine_handle<> h) noexcept { attempt->waiter = h; }
    bool await_resume() const { return *attempt->reachable; }
};
} // namespace

// Only locals are used once the check has started: a probe destroyed meanwhile is not touched.
QCoro::Task<ProbeResult> TcpInternetProbe::check() {
    std::unique_ptr<QTcpSocket, LaterDeleter> socket(new QTcpSocket);
    QTcpSocket* s = socket.get();
    auto attempt = std::make_shared<Attempt>();
    engine::Clock* clock = m_clock;
    const engine::Clock::TimerId timer = clock->singleShot(m_timeoutMs, s, [s, attempt] {
        settle(attempt, s, false, true);
        s->abort();
    });
    QObject::connect(s, &QAbstractSocket::stateChanged, s,
                     [s, attempt](QAbstractSocket::SocketState state) {
                         if (state == QAbstractSocket::ConnectedState ||
                             state == QAbstractSocket::UnconnectedState)
                             settle(attempt, s, state == QAbstractSocket::ConnectedState, false);
                     });
    s->connectToHost(m_host, m_port);
    ProbeResult r;
    Settled settled{attempt.get()};
    r.reachable = co_await settled;
    clock->cancel(timer);
    if (!r.reachable)
        r.error = attempt->timedOut ? QStringLiteral("the connection timed out") : s->errorString();
    s->abort();
    co_return r;
}

} // namespace app::core
