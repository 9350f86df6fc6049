#pragma once

#include "app/ui_kit/links/web_origin_policy.h"

#include <QList>
#include <QNetworkCookie>
#include <QSet>
#include <QWebEnginePage>
#include <functional>

class QWebEngineProfile;

namespace app::ui_kit::ui {

// The page every embedded web view of the program uses. Certificate errors are refused for every
// host; pages load only over https from the configured hosts; permission questions are denied;
// downloads and yes-or-no questions are allowed only from the configured hosts; a page's request
// for a new window opens nothing; console messages go to the debug output as "JS Console: ".
class KitWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    KitWebPage(QWebEngineProfile* profile, WebOriginPolicy policy, QObject* parent = nullptr);
    const WebOriginPolicy& policy() const { return m_policy; }

    // Whether the last finished load of `url` may receive the remembered password: https, a
    // configured host, and no certificate error seen for that host.
    bool mayFillPassword(const QUrl& url) const;
    // Hosts whose certificate was refused while this page lived.
    const QSet<QString>& refusedCertificateHosts() const { return m_badCertificates; }

    // A page that handles its downloads itself: the browser's own download of a configured
    // host's file is cancelled and the handler gets its address and suggested name. Without a
    // handler such a download goes to the browser's folder.
    using DownloadHandler = std::function<void(const QUrl& url, const QString& suggestedName)>;
    void setDownloadHandler(DownloadHandler handler) { m_download = std::move(handler); }
    // The page's cookies that go with a request to `url`, as "name=value" joined by "; ".
    QString cookieTextFor(const QUrl& url) const;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int lineNumber, const QString& sourceID) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    WebOriginPolicy m_policy;
    QSet<QString> m_badCertificates;
    DownloadHandler m_download;
    QList<QNetworkCookie> m_cookies;
};

} // namespace app::ui_kit::ui
