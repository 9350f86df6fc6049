/*
 * Overlays the settings of a JSON file on the defaults already in a DeploymentConfig, and derives
 * a device id from a user id with a keyed hash. Loading fails before a field is touched, so after
 * a false return the config still holds what the caller passed in.
 */
#include "sandbox/deployment_config.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>

namespace sandbox {

bool loadDeploymentConfig(const QString& path, DeploymentConfig& config, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read config file ") + path;
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!doc.isObject()) {
        error = QStringLiteral("config file is not a JSON object: ") + parseError.errorString();
        return false;
    }
    const QJsonObject o = doc.object();
    auto take = [&o](const char* key, QString& target) {
        const QJsonValue v = o.value(QLatin1String(key));
        // An empty string or a value of another type counts as missing, so a blank prefix leaves
        // the target as it was.
        if (v.isString() && !v.toString().isEmpty())
            target = v.toString();
    };
    take("apiPublicPrefix", config.apiPublicPrefix);
    take("apiPrivatePrefix", config.apiPrivatePrefix);
    take("fixedHeaderName", config.fixedHeaderName);
    take("deviceIdentityKey", config.deviceIdentityKey);
    return true;
}

QString deviceUniqueIdFor(const QString& userId, const QString& key) {
    const QByteArray mac =
        QMessageAuthenticationCode::hash(userId.toUtf8(), key.toUtf8(), QCryptographicHash::Sha256);
    return QLatin1Char('_') + QString::fromLatin1(mac.toBase64(QByteArray::Base64UrlEncoding));
}

} // namespace sandbox
