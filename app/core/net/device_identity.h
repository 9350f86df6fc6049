#pragma once

#include <QString>

namespace app::core {

// HMAC-SHA256 of the message's UTF-8 bytes under the key's UTF-8 bytes, as URL-safe Base64
// with "=" padding (44 characters).
QString hmacSha256Encoded(const QString& message, const QString& key);

// The device's unique id for one user: "_" followed by hmacSha256Encoded(userId, key), 45
// characters. The key is the deployment's "deviceIdentityKey".
QString deviceUniqueIdFor(const QString& userId, const QString& key);

} // namespace app::core
