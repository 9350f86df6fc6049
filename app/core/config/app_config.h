#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace app::core {

// The deployment settings of the program: where the back office is, the two endpoint prefixes,
// the fixed request header, the device-identity key, the address of the internet probe and an
// optional extra trusted CA certificate.
struct AppConfigLoad;

struct AppConfig {
    QString apiOrigin;        // "https://host[:port]", no path
    QString apiPublicPrefix;  // "/..."
    QString apiPrivatePrefix; // "/..."
    QString fixedHeaderName;
    QString deviceIdentityKey;
    QString internetProbeHost;
    quint16 internetProbePort = 0;
    QString trustedCaFile; // absolute path, empty when none
    bool developerTools = false;
    // The key of the page set's socket-log access code (see socketLogAccessCode); empty: the
    // hidden entry of the Settings page accepts no code.
    QString socketLogAccessKey;
    // Account opening: the firm's web origin, the depository gateway's origin and the firm's
    // intermediary code there (all optional).
    QString firmWebOrigin;
    QString depositoryGatewayOrigin;
    QString intermediaryCode;
    // The hosts whose https pages the embedded browser may show (the charting and analytics
    // sites, the KYC site), the firm's KYC update page and the app store's lookup origin; all
    // optional.
    QStringList webPageOrigins;
    QString kycUpdateUrl;
    QString storeLookupOrigin;
    // The publisher whose code signature a downloaded installer must carry before the desktop
    // self-update starts it (the signing certificate's subject name); empty: none is started.
    QString updatePublisher;

    QString publicPath(const QString& ownPath) const { return apiPublicPrefix + ownPath; }
    QString privatePath(const QString& ownPath) const { return apiPrivatePrefix + ownPath; }
    // The origin followed by the full path (prefix included).
    QUrl urlFor(const QString& fullPath) const;
    QString webSocketOrigin() const;

    // See loadAppConfig.
    static AppConfigLoad load(const QString& defaultFile);
    static AppConfigLoad load(const QString& defaultFile, const QString& overrideFile);
};

struct AppConfigLoad {
    std::optional<AppConfig> config;
    QString error; // empty when config is set

    bool ok() const { return config.has_value(); }
};

// Reads `defaultFile` (data/velmora.json beside the program), overridden key by key by the file
// named in the environment variable VELMORA_CONFIG when that is set, else by the user's own
// settings file (userConfigFile) when it exists. Never throws: a missing or invalid file gives an
// error text naming the file and the problem.
AppConfigLoad loadAppConfig(const QString& defaultFile);
// The user's own settings file: velmora/velmora.json in the XDG config folder
// (~/.config/velmora/velmora.json unless XDG_CONFIG_HOME says otherwise).
QString userConfigFile();
// The same with the override file given explicitly (empty: none).
AppConfigLoad loadAppConfig(const QString& defaultFile, const QString& overrideFile);

// The WebSocket origin of an API origin: "wss" for https ("ws" otherwise) and the host, with
// port, path and trailing slashes dropped.
QString webSocketOriginFor(const QString& apiOrigin);

} // namespace app::core
