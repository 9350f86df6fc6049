#include "app/connections/internet_probe.h"

#include <QPointer>
#include <utility>

namespace app::connections {

namespace {
std::pair<QString, quint16> splitAddress(const QString& address) {
    const QString a = address.trimmed();
    const qsizetype colon = a.lastIndexOf(u':');
    bool ok = false;
    const uint port = colon > 0 ? a.mid(colon + 1).toUInt(&ok) : 0;
    if (!ok || port == 0 || port > 65535)
        return {QString(), 0};
    return {a.left(colon), quint16(port)};
}

// `answer` passes on only the first of the probe's result and the time-out.
QCoro::Task<> runProbe(core::TcpInternetProbe& tcp, QPointer<QObject> owner,
                       std::function<void(bool)> answer) {
    const core::ProbeResult result = co_await tcp.check();
    if (owner)
        answer(result.reachable);
}
} // namespace

TcpInternetProbe::TcpInternetProbe(const QString& address, engine::Clock& clock, QObject* parent)
    : QObject(parent)
    , m_host(splitAddress(address).first)
    , m_port(splitAddress(address).second)
    , m_clock(clock)
    , m_tcp(m_host, m_port, &clock) {}

void TcpInternetProbe::probe(std::function<void(bool)> done) {
    if (m_host.isEmpty()) {
        done(false);
        return;
    }
    // The time-out answers on the clock's own turn, before the socket has been torn down; the
    // socket's late answer is then dropped.
    auto answered = std::make_shared<bool>(false);
    auto timer = std::make_shared<engine::Clock::TimerId>(0);
    auto answer = [this, answered, timer, done = std::move(done)](bool reachable) {
        if (std::exchange(*answered, true))
            return;
        m_clock.cancel(*timer);
        done(reachable);
    };
    *timer = m_clock.singleShot(kTimeoutMs, this, [answer] { answer(false); });
    runProbe(m_tcp, this, answer);
}

} // namespace app::connections
