#pragma once

#include <QSslConfiguration>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

namespace app::session {

// Asks the app store's public lookup service ("/lookup?bundleId=" + the package name at `origin`,
// a setting) for the application's listing, with a client of its own rather than the API's.
// None when the origin is not https, the request fails or the store knows no such package.
QCoro::Task<std::optional<QString>> storeListingUrlLookup(QNetworkAccessManager& network,
                                                          QSslConfiguration ssl, QString origin,
                                                          QString packageName);

} // namespace app::session
