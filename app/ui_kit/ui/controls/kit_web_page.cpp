/*
 * Runs embedded web pages under one origin policy, which is asked before a page navigates,
 * downloads or answers a script's yes-or-no question. The constructor connects the page to its own
 * signals and to those of its profile; these fill two stores, the hosts with a refused certificate
 * and the cookies reported so far, which the password and cookie queries read later. Apart from
 * the page, prepareWebViews sets up OpenGL context sharing once per process, and an event filter
 * gives a view's child widgets an accessible name.
 */
#include "app/ui_kit/ui/controls/kit_web_page.h"

#include <QChildEvent>
#include <QDebug>
#include <QGuiApplication>
#include <QNetworkCookie>
#include <QOpenGLContext>
#include <QWebEngineCertificateError>
#include <QWebEngineCookieStore>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWidget>
#include <QtGui/private/qopenglcontext_p.h>

namespace app::ui_kit::ui {

namespace {
bool g_webViewsPrepared = false;
}

void prepareWebViews() {
    if (g_webViewsPrepared)
        return;
    // Set before the work, so a context that could not be created is not tried again by a later
    // call.
    g_webViewsPrepared = true;
    // What Qt::AA_ShareOpenGLContexts makes when set before the application object: a global
    // context every later one shares with, made now instead. Without a GPU it stays unmade, and
    // the engine draws in software as it would have.
    if (!QOpenGLContext::globalShareContext()) {
        // The application object owns the context, so it must exist before this function runs.
        auto* shared = new QOpenGLContext(qApp);
        shared->setFormat(QSurfaceFormat::defaultFormat());
        if (shared->create())
            qt_gl_set_global_share_context(shared);
        else
            delete shared;
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

bool webViewsPrepared() {
    return g_webViewsPrepared;
}

// A null profile falls back to the default one. Each connection has the page as its context, so it
// ends with the page even when the profile lives on.
KitWebPage::KitWebPage(QWebEngineProfile* profile, WebOriginPolicy policy, QObject* parent)
    : QWebEnginePage(profile ? profile : QWebEngineProfile::defaultProfile(), parent)
    , m_policy(std::move(policy)) {
    // No page of an outside site is trusted with the camera, the microphone, the location or
    // notifications.
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, QWebEnginePage::Feature feature) {
                setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
            });
    // A certificate that does not verify is never accepted, not even for the firm's own hosts:
    // the page then does not load at all.
    connect(this, &QWebEnginePage::certificateError, this,
            [this](const QWebEngineCertificateError& error) {
                // The signal hands over a const reference while rejectCertificate is not const;
                // the copy refers to the same pending decision.
                QWebEngineCertificateError e = error;
                // Lower case here and in mayFillPassword, so that both spell a host alike.
                m_badCertificates.insert(e.url().host().toLower());
                qDebug().noquote() << QStringLiteral("web page: certificate refused for ") +
                                          e.url().host() + QStringLiteral(" (") + e.description() +
                                          QLatin1Char(')');
                e.rejectCertificate();
            });
    if (QWebEngineProfile* own = this->profile()) {
        connect(own, &QWebEngineProfile::downloadRequested, this,
                [this](QWebEngineDownloadRequest* download) {
                    // The profile reports the downloads of all its pages, so each page picks out
                    // its own; without this, pages sharing a profile would all act on one request.
                    if (download->page() != this) {
                        return;
                    }
                    if (!m_policy.isFirmOrigin(download->url())) {
                        download->cancel();
                    } else if (m_download) {
                        // Read before the cancel, since the handler gets the url and the name in
                        // place of the engine's download.
                        const QUrl url = download->url();
                        const QString name = download->suggestedFileName();
                        download->cancel();
                        m_download(url, name);
                    } else {
                        download->accept();
                    }
                });
        QWebEngineCookieStore* cookies = own->cookieStore();
        connect(cookies, &QWebEngineCookieStore::cookieAdded, this,
                [this](const QNetworkCookie& c) {
                    // The same name, domain and path make the same cookie: the old one goes first,
                    // so a changed value replaces it instead of standing beside it.
                    m_cookies.removeIf(
                        [&c](const QNetworkCookie& k) { return k.hasSameIdentifier(c); });
                    m_cookies.append(c);
                });
        connect(cookies, &QWebEngineCookieStore::cookieRemoved, this,
                [this](const QNetworkCookie& c) {
                    m_cookies.removeIf(
                        [&c](const QNetworkCookie& k) { return k.hasSameIdentifier(c); });
                });
        // Comes after both connections because stored cookies arrive through cookieAdded. The list
        // fills as those signals come in, not by the time this call returns.
        cookies->loadAllCookies();
    }
}

bool KitWebPage::mayFillPassword(const QUrl& url) const {
    return m_policy.mayFillPassword(url, !m_badCertificates.contains(url.host().toLower()));
}

// The namespace is spelled out because the member's own name hides the free function. A cookie the
// store has not reported yet is missing from the text.
QString KitWebPage::cookieTextFor(const QUrl& url) const {
    return app::ui_kit::cookieTextFor(m_cookies, url);
}

// The navigation type and the main-frame flag are ignored, so a page inside a frame must pass the
// same test as the main page.
bool KitWebPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
    if (m_policy.isFirmOrigin(url))
        return true;
    qDebug().noquote() << QStringLiteral("web page: not loaded (not an https page of a configured "
                                         "host): ") +
                              url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
    return false;
}

// Answers at once without showing a dialog: yes for a firm origin, no for any other.
bool KitWebPage::javaScriptConfirm(const QUrl& securityOrigin, const QString&) {
    return m_policy.isFirmOrigin(securityOrigin);
}

void KitWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message,
                                          int, const QString&) {
    qDebug().noquote() << QStringLiteral("JS Console: ") + message;
}

QWebEnginePage* KitWebPage::createWindow(WebWindowType) {
    // The request counts as handled: nothing opens and the current page stays.
    return nullptr;
}

void KitWebPage::storeAppFromCookie(QWebEngineProfile* profile, const QUrl& link) {
    if (!profile || !link.isValid()) {
        return;
    }
    // The cookie names no domain, so the store takes the host from `link`; without an expiry date
    // it is a session cookie.
    QNetworkCookie cookie(QByteArrayLiteral("appFrom"), QByteArrayLiteral("a"));
    cookie.setPath(QStringLiteral("/"));
    profile->cookieStore()->setCookie(cookie, link);
}

namespace {

class EngineWidgetNamer : public QObject {
public:
    EngineWidgetNamer(QString name, QObject* parent)
        : QObject(parent)
        , m_name(std::move(name)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ChildAdded || e->type() == QEvent::ChildPolished) {
            QObject* child = static_cast<QChildEvent*>(e)->child();
            if (child->isWidgetType()) {
                auto* w = static_cast<QWidget*>(child);
                // A child can be reported twice, when added and when polished; a name it already
                // has is kept.
                if (w->accessibleName().isEmpty())
                    w->setAccessibleName(m_name);
            }
        }
        return false;
    }

private:
    QString m_name;
};

} // namespace

// The view owns the filter, so both go together. Only direct children of the view are seen, as the
// filter receives the view's own events and not those of its descendants.
void nameEngineWidgets(QWidget* view, const QString& name) {
    view->installEventFilter(new EngineWidgetNamer(name, view));
}

} // namespace app::ui_kit::ui
