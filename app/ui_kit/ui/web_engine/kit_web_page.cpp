/*
 * Puts the requests of a web page through rules before the engine acts on them. The constructor
 * ties the rules for permissions, certificates, downloads and cookies to signals, and the
 * overrides below answer navigation, confirm boxes, console output and new windows. The origin
 * policy decides most cases. Two records gathered from signals feed later answers: the hosts with
 * a refused certificate bar password filling, and the cookie list serves cookieTextFor without
 * asking the engine's asynchronous store.
 */
#include "app/ui_kit/ui/web_engine/kit_web_page.h"

#include <QDebug>
#include <QNetworkCookie>
#include <QWebEngineCertificateError>
#include <QWebEngineCookieStore>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

namespace app::ui_kit::ui {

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
                QWebEngineCertificateError e = error;
                // Hosts are kept in lower case because mayFillPassword looks them up that way.
                // Nothing removes one, so a single refusal bars filling on that host for the rest
                // of this page's life.
                m_badCertificates.insert(e.url().host().toLower());
                qDebug().noquote() << QStringLiteral("web page: certificate refused for ") +
                                          e.url().host() + QStringLiteral(" (") + e.description() +
                                          QLatin1Char(')');
                e.rejectCertificate();
            });
    if (QWebEngineProfile* own = this->profile()) {
        connect(own, &QWebEngineProfile::downloadRequested, this,
                [this](QWebEngineDownloadRequest* download) {
                    // The signal belongs to the profile, which several pages may share, so a page
                    // leaves the downloads of the others alone.
                    if (download->page() != this) {
                        return;
                    }
                    if (!m_policy.isFirmOrigin(download->url())) {
                        download->cancel();
                    } else if (m_download) {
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
                    // A changed cookie is announced as added again; dropping the entry with the
                    // same name, domain and path first keeps one value for each.
                    m_cookies.removeIf(
                        [&c](const QNetworkCookie& k) { return k.hasSameIdentifier(c); });
                    m_cookies.append(c);
                });
        connect(cookies, &QWebEngineCookieStore::cookieRemoved, this,
                [this](const QNetworkCookie& c) {
                    m_cookies.removeIf(
                        [&c](const QNetworkCookie& k) { return k.hasSameIdentifier(c); });
                });
        // Comes after both connections, since the stored cookies are reported through cookieAdded
        // and would be missed otherwise.
        cookies->loadAllCookies();
    }
}

bool KitWebPage::mayFillPassword(const QUrl& url) const {
    return m_policy.mayFillPassword(url, !m_badCertificates.contains(url.host().toLower()));
}

QString KitWebPage::cookieTextFor(const QUrl& url) const {
    return app::ui_kit::cookieTextFor(m_cookies, url);
}

// The main-frame flag is ignored, so a frame inside a page has to pass the same test as the page.
bool KitWebPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
    if (m_policy.isFirmOrigin(url))
        return true;
    qDebug().noquote() << QStringLiteral("web page: not loaded (not an https page of a configured "
                                         "host): ") +
                              url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
    return false;
}

// No box is shown: true answers OK for a configured host, false answers Cancel for others.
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

} // namespace app::ui_kit::ui
