#include "app/page_set/page_set_probe.h"

#include <QPointer>
#include <QTcpSocket>
#include <memory>
#include <utility>

namespace app::page_set {

bool isPageSetSignInRoute(const QString& route) {
    static const QStringList routes{
        QStringLiteral("/Login"),         QStringLiteral("/ForgetPassword"),
        QStringLiteral("/DeviceBinding"), QStringLiteral("/DeviceConcurrent"),
        QStringLiteral("/VerifyEmail"),   QStringLiteral("/VerifiedEmail")};
    return routes.contains(route);
}

PageSetProbe::PageSetProbe(engine::Clock& clock, Ports ports, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_ports(std::move(ports)) {}

PageSetProbe::~PageSetProbe() {
    stop();
}

void PageSetProbe::start() {
    if (isRunning() || m_ports.host.isEmpty() || m_ports.port == 0)
        return;
    arm();
}

void PageSetProbe::stop() {
    m_clock.cancel(m_timer);
    m_timer = 0;
    ++m_run;
}

void PageSetProbe::arm() {
    m_timer = m_clock.singleShot(kIntervalMs, this, [this] {
        m_timer = 0;
        arm();
        probeOnce(m_run);
    });
}

void PageSetProbe::probeOnce(quint64 run) {
    ++m_started;
    auto* socket = new QTcpSocket(this);
    auto done = std::make_shared<bool>(false);
    auto timer = std::make_shared<engine::Clock::TimerId>(0);
    // The first of connected, failed and timed out answers; the socket goes on the next turn.
    auto finish = [this, socket, done, timer, run](bool online) {
        if (std::exchange(*done, true))
            return;
        m_clock.cancel(*timer);
        socket->abort();
        socket->deleteLater();
        react(run, online);
    };
    connect(socket, &QTcpSocket::connected, this, [finish] { finish(true); });
    connect(socket, &QTcpSocket::errorOccurred, this, [finish] { finish(false); });
    *timer = m_clock.singleShot(kTimeoutMs, socket, [finish] { finish(false); });
    socket->connectToHost(m_ports.host, m_ports.port);
}

QCoro::Task<> PageSetProbe::react(quint64 run, bool online) {
    // Stopped meanwhile (a pause, the route's end), or a reaction still connecting: this answer
    // says nothing the next one will not.
    if (run != m_run || m_reacting)
        co_return;
    QPointer<PageSetProbe> self(this);
    m_reacting = true;
    const bool signIn = m_ports.onSignInRoute && m_ports.onSignInRoute();
    co_await core::reactToInternetProbe(online, true, true, signIn, m_ports.react);
    if (self)
        m_reacting = false;
}

PageSetConnectivity::PageSetConnectivity(Ports ports)
    : m_ports(std::move(ports)) {}

QString PageSetConnectivity::currentRoute() const {
    return m_ports.currentRoute ? m_ports.currentRoute() : QString();
}

bool PageSetConnectivity::isOnAuthRoute() const {
    return isPageSetSignInRoute(currentRoute());
}

void PageSetConnectivity::showToast(const QString& text) {
    if (m_ports.toast)
        m_ports.toast(text);
}

QCoro::Task<> PageSetConnectivity::connectPageSetSockets() {
    if (!m_ports.connect)
        co_return;
    // Copied: the home (and this object) may end while a connection is awaited.
    const auto connect = m_ports.connect;
    for (const core::SocketServer server :
         {core::SocketServer::Feed, core::SocketServer::Message, core::SocketServer::Chart})
        co_await connect(server);
}

void PageSetConnectivity::closeAllPageSetSockets() {
    if (m_ports.closeAllSockets)
        m_ports.closeAllSockets();
}

} // namespace app::page_set
