#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace engine {

// Opens links in the desktop's browser. Only https links are opened.
class UrlLauncherPlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~UrlLauncherPlugin() override;
    virtual bool canLaunch(const QUrl& url) const = 0;
    // False when the link was refused or the desktop could not open it.
    virtual bool launch(const QUrl& url) = 0;
};

// The embedded browser's environment (its data folder). Web views are widgets and are created by
// the application's UI layer with the profile this plugin prepared.
class WebViewPlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~WebViewPlugin() override;
    // Makes the browser profile over its storage and cache folders. The application gives it,
    // through its web module (data/web.so), which alone links the web engine: the program, its
    // plugins and the application module load none of the engine until a web page opens.
    using ProfileMaker =
        std::function<QObject*(const QString& storageFolder, const QString& cacheFolder)>;
    void setProfileMaker(ProfileMaker maker) { m_profileMaker = std::move(maker); }
    // Prepares the environment with its user-data folder; false when it cannot be made.
    virtual bool createEnvironment(const QString& userDataFolder) = 0;
    virtual bool hasEnvironment() const = 0;
    virtual QString userDataFolder() const = 0;
    // The browser profile (a QWebEngineProfile) of the environment, or nullptr for the default.
    virtual QObject* profile() const = 0;

protected:
    const ProfileMaker& profileMaker() const { return m_profileMaker; }

private:
    ProfileMaker m_profileMaker;
};

// Biometric sign-in. Not available on this platform: isAvailable() is false.
class LocalAuthPlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~LocalAuthPlugin() override;
    virtual bool isAvailable() const = 0;
    virtual bool authenticate(const QString& reason) = 0;
};

enum class PermissionStatus { granted, denied, restricted, permanentlyDenied };

class PermissionsPlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~PermissionsPlugin() override;
    virtual PermissionStatus status(const QString& permission) const = 0;
    virtual PermissionStatus request(const QString& permission) = 0;
};

class SharePlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~SharePlugin() override;
    // Hands files to the desktop (opens their folder); false when nothing could be shown.
    virtual bool shareFiles(const QStringList& paths, const QString& text) = 0;
};

// Previews in-memory PDF documents.
class PdfViewerPlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~PdfViewerPlugin() override;
    // Number of pages of the document, or -1 when it cannot be read.
    virtual int pageCount(const QByteArray& document) const = 0;
};

class WindowTranslucencyPlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~WindowTranslucencyPlugin() override;
    // Effects: "disabled", "solid", "transparent"; false when the window cannot show the effect.
    virtual bool setEffect(const QString& effect, quint32 argb) = 0;
    virtual QString effect() const = 0;
};

// The vendor SDK's core and authentication plugins. The application never initialises them; they
// are registered so that every engine has the same plugin set.
class VendorSdkPlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~VendorSdkPlugin() override;
    virtual QString component() const = 0;
    virtual bool isInitialized() const = 0;
};

} // namespace engine
