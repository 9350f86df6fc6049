#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace app::connections {

// The socket origin of an API origin: "wss://host" for https, "ws://host" otherwise (port, path
// and query dropped); a text that does not parse as a URL with a host is rewritten as text.
QString httpToSocketUrl(const QString& apiOrigin);

// The chart server's host part from the session record's address: a full URL is turned into a
// socket origin; a bare host takes the scheme of `socketOrigin`.
QString chartHostPart(const QString& chartsSocketServerAddr, const QString& socketOrigin);

// host part + ":" + port.
QUrl serverUrl(const QString& hostPart, int port);

// True when the URL's host is the API origin's host or one of the firm's configured hosts; the
// session cookies go only to such hosts.
bool isTrustedCookieHost(const QUrl& url, const QString& apiOrigin, const QStringList& firmHosts);

} // namespace app::connections
