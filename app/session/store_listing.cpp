#include "app/session/store_listing.h"

#include "app/session/app_version.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>
#include <qcoro/qcoronetworkreply.h>

namespace app::session {

QCoro::Task<std::optional<QString>> storeListingUrlLookup(QNetworkAccessManager& network,
                                                          QSslConfiguration ssl, QString origin,
                                                          QString packageName) {
    QUrl url(origin);
    if (url.scheme() != QLatin1String("https") || url.host().isEmpty())
        co_return std::nullopt;
    url.setPath(QStringLiteral("/lookup"));
    // Percent-encoded by hand: QUrlQuery would leave a "+" that servers read as a blank.
    url.setQuery(QStringLiteral("bundleId=") +
                     QString::fromLatin1(QUrl::toPercentEncoding(packageName)),
                 QUrl::StrictMode);
    QNetworkRequest request(url);
    request.setSslConfiguration(ssl);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QPointer<QNetworkReply> reply = network.get(request);
    QNetworkReply* raw = reply.data();
    co_await raw;
    if (!reply)
        co_return std::nullopt;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    std::optional<QString> listing = storeListingFromLookup(status, reply->readAll());
    co_return listing;
}

} // namespace app::session
