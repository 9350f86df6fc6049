#pragma once

#include "app/ui_kit/links/web_origin_policy.h"

#include <QColor>
#include <QNetworkCookie>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

class QObject;
class QWidget;

namespace app::ui_kit::ui {

// What the application holds of one embedded web view. The browser engine lives in a module of
// its own (data/web.so), loaded when the first web page opens, so that a terminal that never
// opens one never maps the engine's libraries. This header is all the application sees of it: no
// type of the engine crosses, only Qt's core, network and widget types. The classes here have no
// meta-object of their own, so each side needs only the header, not the other side's symbols.
class WebViewPort {
public:
    using DownloadHandler = std::function<void(const QUrl& url, const QString& suggestedName)>;

    virtual ~WebViewPort() = default;
    // The view itself, to place in a layout; it owns this port and goes with its parent.
    virtual QWidget* widget() = 0;
    virtual void load(const QUrl& url) = 0;
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;
    virtual void reload() = 0;
    // Runs `script` in the page; `done` gets its result (never called once the view is gone).
    virtual void runJavaScript(const QString& script,
                               std::function<void(const QVariant&)> done) = 0;
    // What the view fills with until the page paints.
    virtual void setBackgroundColor(const QColor& colour) = 0;
    // Called at the end of every load; `ok` false for a refused or failed one.
    virtual void setLoadFinished(std::function<void(bool ok)> finished) = 0;

    // Whether the last finished load of `url` may receive the remembered password: https, a
    // configured host, and no certificate error seen for that host.
    virtual bool mayFillPassword(const QUrl& url) const = 0;
    // Hosts whose certificate was refused while this view lived.
    virtual QSet<QString> refusedCertificateHosts() const = 0;
    // The page's cookies that go with a request to `url`, as "name=value" joined by "; ".
    virtual QString cookieTextFor(const QUrl& url) const = 0;
    // A page that handles its downloads itself: the browser's own download of a configured
    // host's file is cancelled and the handler gets its address and suggested name.
    virtual void setDownloadHandler(DownloadHandler handler) = 0;
    // Sets `cookie` for `origin` in the cookie store of the view's profile.
    virtual void setCookie(const QNetworkCookie& cookie, const QUrl& origin) = 0;
    // The view's browser profile, as the module made it.
    virtual QObject* profile() const = 0;

protected:
    WebViewPort() = default;
    WebViewPort(const WebViewPort&) = default;
    WebViewPort& operator=(const WebViewPort&) = default;
};

// How a view is made.
struct WebViewSpec {
    // The profile to open the page in (one the module made); null: the engine's default one.
    QObject* profile = nullptr;
    // A fresh in-memory profile that goes with the view, instead of `profile`.
    bool ownProfile = false;
    WebOriginPolicy policy;
};

// The module's one entry: it makes views and profiles.
class WebEngineModule {
public:
    virtual ~WebEngineModule() = default;
    // A profile over the given folders; an empty `name` makes an in-memory one. `parent` owns it.
    virtual QObject* makeProfile(const QString& name, const QString& storageFolder,
                                 const QString& cacheFolder, QObject* parent) = 0;
    // A view under `parent`, with the program's page (certificates, hosts and permissions as
    // that page decides).
    virtual WebViewPort* makeView(const WebViewSpec& spec, QWidget* parent) = 0;

protected:
    WebEngineModule() = default;
    WebEngineModule(const WebEngineModule&) = default;
    WebEngineModule& operator=(const WebEngineModule&) = default;
};

// The name the module exports its entry under: `WebEngineModule* velmoraWebEngine()`.
inline constexpr char kWebEngineEntry[] = "velmoraWebEngine";
using WebEngineEntry = WebEngineModule* (*)();

} // namespace app::ui_kit::ui
