#pragma once

#include <QString>

namespace sandbox {

// The deployment settings the terminal reads; the sandbox serves under the same prefixes and
// checks the same fixed header and device-identity key.
struct DeploymentConfig {
    QString apiPublicPrefix = QStringLiteral("/api/v1/public");
    QString apiPrivatePrefix = QStringLiteral("/api/v1/private");
    QString fixedHeaderName = QStringLiteral("x-client-channel");
    QString fixedHeaderValue = QStringLiteral("2");
    QString deviceIdentityKey = QStringLiteral("velmora-sandbox-device-key");
};

// Reads a file in the format of assets/config/velmora.json; missing keys keep their defaults.
// Returns false with a message when the file cannot be read or is not a JSON object.
bool loadDeploymentConfig(const QString& path, DeploymentConfig& config, QString& error);

// "_" + URL-safe Base64 (with padding) of HMAC-SHA256(userId, key): 45 characters.
QString deviceUniqueIdFor(const QString& userId, const QString& key);

} // namespace sandbox
