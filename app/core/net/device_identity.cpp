#include "app/core/net/device_identity.h"

#include <QMessageAuthenticationCode>

namespace app::core {

QString hmacSha256Encoded(const QString& message, const QString& key) {
    const QByteArray digest = QMessageAuthenticationCode::hash(message.toUtf8(), key.toUtf8(),
                                                               QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toBase64(QByteArray::Base64UrlEncoding));
}

QString deviceUniqueIdFor(const QString& userId, const QString& key) {
    return QLatin1Char('_') + hmacSha256Encoded(userId, key);
}

} // namespace app::core
