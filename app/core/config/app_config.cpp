/*
 * Turns one or two JSON settings files into a checked AppConfig, and builds the HTTP and WebSocket
 * addresses derived from it. Loading first settles which override file applies, then lays its keys
 * over the default ones, and finally validates the merged object key by key into a local
 * AppConfig. The first problem found ends the load with an error text, so a caller gets either a
 * complete configuration or a reason, never a half-filled one.
 */
#include "app/core/config/app_config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>

namespace app::core {

namespace {

// An empty error means success; dir is filled only then.
struct FileRead {
    QJsonObject object;
    QString error;
    QString dir;
};

// An array or a bare value at the top level parses without error but still fails here, and the
// message then carries no parser reason.
FileRead readObject(const QString& path) {
    FileRead r;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.error = QStringLiteral("cannot read the settings file %1: %2").arg(path, f.errorString());
        return r;
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
        r.error = QStringLiteral("the settings file %1 is not a JSON object%2")
                      .arg(path, pe.error != QJsonParseError::NoError
                                     ? QStringLiteral(": ") + pe.errorString()
                                     : QString());
        return r;
    }
    r.object = doc.object();
    // The folder is kept because file names inside the settings are resolved against it later.
    r.dir = QFileInfo(path).absolutePath();
    return r;
}

// One or more of the characters HTTP allows in a header name. An empty text, a space or a colon
// fails.
bool isHttpToken(const QString& s) {
    static const QRegularExpression token(QStringLiteral("^[!#$%&'*+.^_`|~0-9A-Za-z-]+$"));
    return token.match(s).hasMatch();
}

} // namespace

// The two texts are simply joined, so fullPath has to bring its own leading slash: load has
// stripped any from the end of apiOrigin.
QUrl AppConfig::urlFor(const QString& fullPath) const {
    return QUrl(apiOrigin + fullPath, QUrl::TolerantMode);
}

QString AppConfig::webSocketOrigin() const {
    return webSocketOriginFor(apiOrigin);
}

QString webSocketOriginFor(const QString& apiOrigin) {
    const QUrl url(apiOrigin, QUrl::StrictMode);
    if (url.isValid() && !url.isRelative() && !url.host().isEmpty()) {
        const QString scheme = url.scheme().toLower() == QLatin1String("https")
                                   ? QStringLiteral("wss")
                                   : QStringLiteral("ws");
        return scheme + QStringLiteral("://") + url.host();
    }
    // Reached when the text is no absolute URL with a host, so it is edited as plain text.
    // "host:8080/" parses with "host" as its scheme and no host, lands here and comes out as
    // "host".
    QString s = apiOrigin;
    if (s.startsWith(QLatin1String("https")))
        s.replace(0, 5, QStringLiteral("wss"));
    else if (const qsizetype i = s.indexOf(QLatin1String("http")); i >= 0)
        s.replace(i, 4, QStringLiteral("ws"));
    static const QRegularExpression port(QStringLiteral(":\\d+/*$"));
    s.remove(port);
    while (s.endsWith(QLatin1Char('/')))
        s.chop(1);
    return s;
}

AppConfigLoad AppConfig::load(const QString& defaultFile) {
    return loadAppConfig(defaultFile);
}

AppConfigLoad AppConfig::load(const QString& defaultFile, const QString& overrideFile) {
    return loadAppConfig(defaultFile, overrideFile);
}

QString userConfigFile() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("velmora/velmora.json"));
}

AppConfigLoad loadAppConfig(const QString& defaultFile) {
    // A variable that is unset and one that is set but empty look the same here, and both fall
    // through to the user's file. A file named by the variable must be readable or the load fails,
    // while the user's file is simply passed over when it does not exist.
    QString overrideFile = qEnvironmentVariable("VELMORA_CONFIG");
    // An installed program reads the shipped settings; a user points it elsewhere with a file of
    // their own, which the environment's file still outranks.
    if (overrideFile.isEmpty() && QFileInfo::exists(userConfigFile()))
        overrideFile = userConfigFile();
    return loadAppConfig(defaultFile, overrideFile);
}

AppConfigLoad loadAppConfig(const QString& defaultFile, const QString& overrideFile) {
    AppConfigLoad out;
    QJsonObject merged;
    QHash<QString, QString> dirOfKey; // relative file names resolve against their own file
    bool any = false;
    QString defaultError;
    // A missing default file is tolerated when an override is given. Without an override it is
    // read anyway, so that the failure produces its error text.
    if (QFileInfo::exists(defaultFile) || overrideFile.isEmpty()) {
        FileRead d = readObject(defaultFile);
        if (!d.error.isEmpty()) {
            if (overrideFile.isEmpty()) {
                out.error = d.error;
                return out;
            }
            // With an override present an unreadable default does not end the load; the override
            // then has to supply all the required settings itself.
            defaultError = d.error;
        } else {
            any = true;
            merged = d.object;
            for (auto it = merged.begin(); it != merged.end(); ++it)
                dirOfKey.insert(it.key(), d.dir);
        }
    }
    if (!overrideFile.isEmpty()) {
        FileRead o = readObject(overrideFile);
        if (!o.error.isEmpty()) {
            out.error = o.error;
            return out;
        }
        any = true;
        // Whole values are replaced, not combined: a webPageOrigins list in the override drops the
        // default list, and a null trustedCaFile switches off the default one.
        for (auto it = o.object.begin(); it != o.object.end(); ++it) {
            merged.insert(it.key(), it.value());
            dirOfKey.insert(it.key(), o.dir);
        }
    }
    if (!any) {
        out.error = defaultError;
        return out;
    }

    AppConfig c;
    // Reads a required setting. A missing key, another JSON type and a blank text all fail alike,
    // with the error left in out, so the caller only has to return it.
    auto text = [&](const char* key, QString* target) -> bool {
        const QJsonValue v = merged.value(QLatin1String(key));
        if (!v.isString() || v.toString().trimmed().isEmpty()) {
            out.error = QStringLiteral("setting \"%1\" is missing or not a text").arg(key);
            return false;
        }
        *target = v.toString().trimmed();
        return true;
    };
    if (!text("apiOrigin", &c.apiOrigin) || !text("apiPublicPrefix", &c.apiPublicPrefix) ||
        !text("apiPrivatePrefix", &c.apiPrivatePrefix) ||
        !text("fixedHeaderName", &c.fixedHeaderName) ||
        !text("deviceIdentityKey", &c.deviceIdentityKey))
        return out;

    while (c.apiOrigin.endsWith(QLatin1Char('/')))
        c.apiOrigin.chop(1);
    const QUrl origin(c.apiOrigin, QUrl::StrictMode);
    const QString scheme = origin.scheme().toLower();
    if (!origin.isValid() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")) ||
        origin.host().isEmpty() || !origin.path().isEmpty() || origin.hasQuery() ||
        origin.hasFragment()) {
        out.error = QStringLiteral("setting \"apiOrigin\" must be an http(s) origin without path");
        return out;
    }
    for (const auto& [key, value] : {std::pair{"apiPublicPrefix", &c.apiPublicPrefix},
                                     std::pair{"apiPrivatePrefix", &c.apiPrivatePrefix}}) {
        // "/api/" becomes "/api", ready for an own path that starts with a slash. A lone "/" is
        // kept, because an emptied prefix would fail the next check.
        while (value->size() > 1 && value->endsWith(QLatin1Char('/')))
            value->chop(1);
        if (!value->startsWith(QLatin1Char('/')) || value->contains(QLatin1Char('?'))) {
            out.error = QStringLiteral("setting \"%1\" must be a path starting with /").arg(key);
            return out;
        }
    }
    if (!isHttpToken(c.fixedHeaderName)) {
        out.error = QStringLiteral("setting \"fixedHeaderName\" is not a valid header name");
        return out;
    }

    QString probe;
    if (!text("internetProbe", &probe))
        return out;
    // The last colon separates the port, since an IPv6 host contains colons itself: "[::1]:53"
    // splits into "[::1]" and "53". A colon at position 0 means there is no host and is refused.
    const qsizetype colon = probe.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const uint port = colon > 0 ? probe.mid(colon + 1).toUInt(&portOk) : 0;
    if (colon <= 0 || !portOk || port == 0 || port > 65535) {
        out.error = QStringLiteral("setting \"internetProbe\" must be \"host:port\"");
        return out;
    }
    c.internetProbeHost = probe.left(colon);
    // The brackets only serve to separate the host from the port in the setting; the host is
    // stored bare, as "::1".
    if (c.internetProbeHost.startsWith(QLatin1Char('[')) &&
        c.internetProbeHost.endsWith(QLatin1Char(']')))
        c.internetProbeHost = c.internetProbeHost.mid(1, c.internetProbeHost.size() - 2);
    // The range check above guarantees that this narrowing loses nothing.
    c.internetProbePort = quint16(port);

    const QJsonValue ca = merged.value(QLatin1String("trustedCaFile"));
    if (!ca.isUndefined() && !ca.isNull()) {
        if (!ca.isString()) {
            out.error = QStringLiteral("setting \"trustedCaFile\" must be a text");
            return out;
        }
        const QString file = ca.toString().trimmed();
        // A relative name is taken from the folder of the file that supplied this key, not from
        // the working directory, so default and override can each sit beside their own
        // certificate. An absolute name stays as it is.
        if (!file.isEmpty())
            c.trustedCaFile = QDir::cleanPath(
                QDir(dirOfKey.value(QStringLiteral("trustedCaFile"))).absoluteFilePath(file));
    }
    // Optional texts: the web addresses of the account-opening pages and the other pages, and the
    // socket-log access key; empty when the deployment has none.
    for (const auto& [key, value] :
         {std::pair{"firmWebOrigin", &c.firmWebOrigin},
          std::pair{"depositoryGatewayOrigin", &c.depositoryGatewayOrigin},
          std::pair{"intermediaryCode", &c.intermediaryCode},
          std::pair{"kycUpdateUrl", &c.kycUpdateUrl},
          std::pair{"storeLookupOrigin", &c.storeLookupOrigin},
          std::pair{"updatePublisher", &c.updatePublisher},
          std::pair{"socketLogAccessKey", &c.socketLogAccessKey}}) {
        // Unlike the required settings, a value of the wrong type is no error here: the field just
        // stays empty.
        const QJsonValue v = merged.value(QLatin1String(key));
        if (v.isString())
            *value = v.toString().trimmed();
    }
    const QJsonValue pages = merged.value(QLatin1String("webPageOrigins"));
    if (!pages.isUndefined() && !pages.isNull()) {
        if (!pages.isArray()) {
            out.error = QStringLiteral("setting \"webPageOrigins\" must be a list of texts");
            return out;
        }
        for (const QJsonValue& v : pages.toArray()) {
            if (!v.isString()) {
                out.error = QStringLiteral("setting \"webPageOrigins\" must be a list of texts");
                return out;
            }
            // Blank entries are skipped, but a single entry that is not a text fails the whole
            // load.
            if (!v.toString().trimmed().isEmpty())
                c.webPageOrigins << v.toString().trimmed();
        }
    }
    const QJsonValue dev = merged.value(QLatin1String("developerTools"));
    if (!dev.isUndefined() && !dev.isNull()) {
        if (!dev.isBool()) {
            out.error = QStringLiteral("setting \"developerTools\" must be true or false");
            return out;
        }
        c.developerTools = dev.toBool();
    }
    // The only place where config is set, so ok() implies that every check above has passed.
    out.config = c;
    return out;
}

} // namespace app::core
