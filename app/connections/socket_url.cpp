/*
 * Builds the socket addresses in two steps: an origin of scheme and host without a port, then the
 * port of one server added to it. It also decides by host name whether a URL may receive the
 * session cookies.
 */
#include "app/connections/socket_url.h"

#include <QRegularExpression>

namespace app::connections {

QString httpToSocketUrl(const QString& apiOrigin) {
    const QUrl url(apiOrigin, QUrl::StrictMode);
    if (url.isValid() && !url.isRelative() && !url.host().isEmpty()) {
        // An address that already names a socket scheme keeps it: "wss" must never become "ws".
        const QString given = url.scheme().toLower();
        const QString scheme =
            (given == u"https" || given == u"wss") ? QStringLiteral("wss") : QStringLiteral("ws");
        // The port is left out because serverUrl appends the server's own.
        return scheme + QStringLiteral("://") + url.host();
    }
    QString text = apiOrigin;
    if (text.startsWith(QStringLiteral("https")))
        text.replace(0, 5, QStringLiteral("wss"));
    else if (const qsizetype i = text.indexOf(QStringLiteral("http")); i >= 0)
        text.replace(i, 4, QStringLiteral("ws"));
    static const QRegularExpression portAtEnd(QStringLiteral(":\\d+/*$"));
    text.remove(portAtEnd);
    while (text.endsWith(u'/'))
        text.chop(1);
    return text;
}

QString chartHostPart(const QString& addr, const QString& socketOrigin) {
    QString a = addr.trimmed();
    if (a.contains(QStringLiteral("://")))
        return httpToSocketUrl(a);
    while (a.endsWith(u'/'))
        a.chop(1);
    const qsizetype sep = socketOrigin.indexOf(QStringLiteral("://"));
    const QString scheme = sep > 0 ? socketOrigin.left(sep) : QStringLiteral("wss");
    return scheme + QStringLiteral("://") + a;
}

QUrl serverUrl(const QString& hostPart, int port) {
    // Port 0 means unset, so the caller gets an empty QUrl.
    if (port <= 0 || port > 65535 || hostPart.isEmpty())
        return {};
    return QUrl(hostPart + u':' + QString::number(port), QUrl::StrictMode);
}

bool isTrustedCookieHost(const QUrl& url, const QString& apiOrigin, const QStringList& firmHosts) {
    const QString host = url.host().toLower();
    // An API origin that does not parse has an empty host as well, and would match an empty one
    // below.
    if (host.isEmpty())
        return false;
    if (host == QUrl(apiOrigin).host().toLower())
        return true;
    for (const QString& h : firmHosts) {
        if (host == h.trimmed().toLower())
            return true;
    }
    return false;
}

} // namespace app::connections
