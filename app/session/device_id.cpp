#include "app/session/device_id.h"

#include <QMessageAuthenticationCode>

namespace app::session {

QString hmacSha256Encoded(const QString& message, const QString& key) {
    const QByteArray mac = QMessageAuthenticationCode::hash(message.toUtf8(), key.toUtf8(),
                                                            QCryptographicHash::Sha256);
    return QString::fromLatin1(mac.toBase64(QByteArray::Base64UrlEncoding));
}

DeviceIdSource::~DeviceIdSource() = default;

QString HmacDeviceIdSource::deviceUniqueIdFor(const QString& userId) const {
    return QLatin1Char('_') + hmacSha256Encoded(userId, m_key);
}

} // namespace app::session
