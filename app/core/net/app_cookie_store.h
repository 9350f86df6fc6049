#pragma once

#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QUrl>

namespace app::core {

// The cookie store of one application instance: in memory only, so the session ends with the
// process. Matching by domain, host and path and expiry are the jar's own rules.
class AppCookieStore : public QNetworkCookieJar {
    Q_OBJECT
public:
    using QNetworkCookieJar::QNetworkCookieJar;

    // Saves the cookies that would be sent to `origin + sourcePath` as if they had arrived with
    // a reply from `origin + targetPath`. Nothing stored for the source path: nothing is saved.
    void copyCookiesToPath(const QUrl& origin, const QString& sourcePath,
                           const QString& targetPath);

    QList<QNetworkCookie> storedCookies() const { return allCookies(); }
};

} // namespace app::core
