#include "app/core/net/app_cookie_store.h"

#include <QNetworkCookie>

namespace app::core {

namespace {
QUrl withPath(const QUrl& origin, const QString& path) {
    return QUrl(origin.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::StripTrailingSlash) +
                path);
}
} // namespace

void AppCookieStore::copyCookiesToPath(const QUrl& origin, const QString& sourcePath,
                                       const QString& targetPath) {
    QList<QNetworkCookie> cookies = cookiesForUrl(withPath(origin, sourcePath));
    if (cookies.isEmpty())
        return;
    for (QNetworkCookie& c : cookies)
        c.setPath(QString()); // takes the target's default path, as a reply from there would
    setCookiesFromUrl(cookies, withPath(origin, targetPath));
}

} // namespace app::core
