#include "app/connections/internet_probe.h"

#include <QTcpSocket>
#include <memory>

namespace app::connections {

TcpInternetProbe::TcpInternetProbe(const QString& address, engine::Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock) {
    const QString a = address.trimmed().isEmpty() ? kDefaultAddress : address.trimmed();
    const qsizetype colon = a.lastIndexOf(u':');
    bool ok = false;
    const uint port = colon > 0 ? a.mid(colon + 1).toUInt(&ok) : 0;
    m_host = colon > 0 ? a.left(colon) : a;
    m_port = ok && port > 0 && port <= 65535 ? quint16(port) : 53;
}

void TcpInternetProbe::probe(std::function<void(bool)> done) {
    auto* socket = new QTcpSocket(this);
    auto finished = std::make_shared<bool>(false);
    auto finish = [socket, finished, done = std::move(done)](bool ok) mutable {
        if (*finished)
            return;
        *finished = true;
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
        done(ok);
    };
    auto shared = std::make_shared<decltype(finish)>(std::move(finish));
    const auto timer = m_clock.singleShot(kTimeoutMs, socket, [shared] { (*shared)(false); });
    connect(socket, &QTcpSocket::connected, socket, [this, shared, timer] {
        m_clock.cancel(timer);
        (*shared)(true);
    });
    connect(socket, &QTcpSocket::errorOccurred, socket, [this, shared, timer] {
        m_clock.cancel(timer);
        (*shared)(false);
    });
    socket->connectToHost(m_host, m_port);
}

} // namespace app::connections
