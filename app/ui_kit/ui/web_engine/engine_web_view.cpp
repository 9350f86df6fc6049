/*
 * Puts a web engine view behind calls that use plain Qt types and callbacks. The constructor picks
 * the profile, builds the page on it and installs that page; most later calls are passed on to the
 * page or its profile. Load results go to one replaceable callback.
 */
#include "app/ui_kit/ui/web_engine/engine_web_view.h"

#include "app/ui_kit/ui/web_engine/kit_web_page.h"

#include <QPointer>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

namespace app::ui_kit::ui {

EngineWebView::EngineWebView(const WebViewSpec& spec, QWidget* parent)
    : QWebEngineView(parent) {
    QWebEngineProfile* profile = nullptr;
    if (spec.ownProfile)
        profile = new QWebEngineProfile;
    else
        profile = qobject_cast<QWebEngineProfile*>(spec.profile);
    m_page = new KitWebPage(profile, spec.policy, this);
    // An own profile goes with the page, after it, as the web engine requires.
    if (spec.ownProfile)
        profile->setParent(m_page);
    setPage(m_page);
    connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
        // Looked up at each load, so a callback set later takes effect and an empty one is
        // skipped.
        if (m_finished)
            m_finished(ok);
    });
}

void EngineWebView::runJavaScript(const QString& script,
                                  std::function<void(const QVariant&)> done) {
    // The result arrives asynchronously; if the view is gone by then, it is dropped and done is
    // not called.
    QPointer<EngineWebView> self(this);
    m_page->runJavaScript(script, [self, done = std::move(done)](const QVariant& v) {
        if (self && done)
            done(v);
    });
}

void EngineWebView::setBackgroundColor(const QColor& colour) {
    m_page->setBackgroundColor(colour);
}

void EngineWebView::setLoadFinished(std::function<void(bool ok)> finished) {
    m_finished = std::move(finished);
}

bool EngineWebView::mayFillPassword(const QUrl& url) const {
    return m_page->mayFillPassword(url);
}

QSet<QString> EngineWebView::refusedCertificateHosts() const {
    return m_page->refusedCertificateHosts();
}

QString EngineWebView::cookieTextFor(const QUrl& url) const {
    return m_page->cookieTextFor(url);
}

void EngineWebView::setDownloadHandler(DownloadHandler handler) {
    m_page->setDownloadHandler(std::move(handler));
}

void EngineWebView::setCookie(const QNetworkCookie& cookie, const QUrl& origin) {
    // The cookie goes into the profile's store, so other pages on a shared profile see it too.
    m_page->profile()->cookieStore()->setCookie(cookie, origin);
}

QObject* EngineWebView::profile() const {
    return m_page->profile();
}

} // namespace app::ui_kit::ui
