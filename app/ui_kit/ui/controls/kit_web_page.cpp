#include "app/ui_kit/ui/controls/kit_web_page.h"

#include <QNetworkCookie>
#include <QWebEngineCertificateError>
#include <QWebEngineCookieStore>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

namespace app::ui_kit::ui {

KitWebPage::KitWebPage(QWebEngineProfile* profile, WebOriginPolicy policy, QObject* parent)
    : QWebEnginePage(profile, parent)
    , m_policy(std::move(policy)) {
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, QWebEnginePage::Feature feature) {
                setFeaturePermission(origin, feature,
                                     m_policy.isFirmOrigin(origin)
                                         ? QWebEnginePage::PermissionGrantedByUser
                                         : QWebEnginePage::PermissionDeniedByUser);
            });
    connect(this, &QWebEnginePage::certificateError, this,
            [this](const QWebEngineCertificateError& error) {
                QWebEngineCertificateError e = error;
                if (m_policy.isFirmOrigin(e.url())) {
                    e.acceptCertificate();
                } else {
                    e.rejectCertificate();
                }
            });
    if (profile) {
        connect(profile, &QWebEngineProfile::downloadRequested, this,
                [this](QWebEngineDownloadRequest* download) {
                    if (download->page() != this) {
                        return;
                    }
                    if (m_policy.isFirmOrigin(download->url())) {
                        download->accept();
                    } else {
                        download->cancel();
                    }
                });
    }
}

bool KitWebPage::javaScriptConfirm(const QUrl& securityOrigin, const QString&) {
    return m_policy.isFirmOrigin(securityOrigin);
}

void KitWebPage::storeAppFromCookie(QWebEngineProfile* profile, const QUrl& link) {
    if (!profile || !link.isValid()) {
        return;
    }
    QNetworkCookie cookie(QByteArrayLiteral("appFrom"), QByteArrayLiteral("a"));
    cookie.setPath(QStringLiteral("/"));
    cookie.setDomain(link.host());
    profile->cookieStore()->setCookie(cookie, link);
}

} // namespace app::ui_kit::ui
