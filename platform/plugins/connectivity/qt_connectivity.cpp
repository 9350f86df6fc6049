/*
 * Reports which kinds of network connection are up and signals changes. The constructor picks one
 * of two sources for the life of the object: QNetworkInformation when a backend that supports
 * reachability loads, or a timer that rescans the network interfaces. checkConnectivity follows
 * that choice, and the timer path compares each scan with the last one.
 */
#include "platform/plugins/connectivity/qt_connectivity.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace platform {

using engine::ConnectivityKind;

QtConnectivity::QtConnectivity(QObject* parent) : engine::ConnectivityPlugin(parent) {
    m_useInfo = QNetworkInformation::loadDefaultBackend() && QNetworkInformation::instance() &&
                QNetworkInformation::instance()->supports(QNetworkInformation::Feature::Reachability);
    if (m_useInfo) {
        connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
                [this] { Q_EMIT connectivityChanged(checkConnectivity()); });
    } else {
        // Taken before the timer starts, so the first tick reports a change since construction and
        // not the starting state.
        m_last = kindsFromInterfaces();
        m_poll.setInterval(3000);
        connect(&m_poll, &QTimer::timeout, this, &QtConnectivity::poll);
        m_poll.start();
    }
}

// Each kind appears once, in the order the interfaces are listed: a loopback, two wired adapters
// and then a Wi-Fi adapter, all up and running, give ethernet, wifi.
QList<ConnectivityKind> QtConnectivity::kindsFromInterfaces() {
    QList<ConnectivityKind> kinds;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto f = i.flags();
        if (!(f & QNetworkInterface::IsUp) || !(f & QNetworkInterface::IsRunning) ||
            (f & QNetworkInterface::IsLoopBack))
            continue;
        ConnectivityKind k = ConnectivityKind::other;
        switch (i.type()) {
        case QNetworkInterface::Ethernet: k = ConnectivityKind::ethernet; break;
        case QNetworkInterface::Wifi: k = ConnectivityKind::wifi; break;
        case QNetworkInterface::Virtual: k = ConnectivityKind::vpn; break;
        case QNetworkInterface::Phonet:
        case QNetworkInterface::Ppp: k = ConnectivityKind::mobile; break;
        default: break;
        }
        if (!kinds.contains(k))
            kinds.append(k);
    }
    // The result is never empty; none stands alone when no interface passes the filter.
    if (kinds.isEmpty())
        kinds.append(ConnectivityKind::none);
    return kinds;
}

QList<ConnectivityKind> QtConnectivity::checkConnectivity() {
    if (!m_useInfo)
        return kindsFromInterfaces();
    auto* info = QNetworkInformation::instance();
    // Only Disconnected counts as no connection. Unknown, Local and Site reachability go on to the
    // medium.
    if (info->reachability() == QNetworkInformation::Reachability::Disconnected)
        return {ConnectivityKind::none};
    const auto medium = info->transportMedium();
    switch (medium) {
    case QNetworkInformation::TransportMedium::Ethernet: return {ConnectivityKind::ethernet};
    case QNetworkInformation::TransportMedium::WiFi: return {ConnectivityKind::wifi};
    case QNetworkInformation::TransportMedium::Cellular: return {ConnectivityKind::mobile};
    case QNetworkInformation::TransportMedium::Bluetooth: return {ConnectivityKind::bluetooth};
    // Also covers an Unknown medium, which Qt reports when the backend can't tell.
    default: return {ConnectivityKind::other};
    }
}

void QtConnectivity::poll() {
    const auto now = kindsFromInterfaces();
    // Lists compare in order, so the same kinds in a new order also count as a change.
    if (now != m_last) {
        m_last = now;
        Q_EMIT connectivityChanged(now);
    }
}

} // namespace platform
