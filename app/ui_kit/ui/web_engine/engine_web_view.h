/*
 * Puts a Qt web view and the application's port into one object. Some of the port's calls go
 * straight to the QWebEngineView base, while the rest, such as cookies, downloads and the password
 * check, are only declared here and defined out of line.
 */
#pragma once

#include "app/ui_kit/ui/controls/web_view_port.h"

#include <QWebEngineView>

namespace app::ui_kit::ui {

class KitWebPage;

// The web module's view: a QWebEngineView over the program's page, handed to the application as
// its port. The application never sees this type.
class EngineWebView final : public QWebEngineView, public WebViewPort {
    Q_OBJECT
public:
    EngineWebView(const WebViewSpec& spec, QWidget* parent);

    QWidget* widget() override { return this; }
    // The base class has to be named here: a plain load(url) would pick this override again and
    // recurse without end.
    void load(const QUrl& url) override { QWebEngineView::load(url); }
    QUrl url() const override { return QWebEngineView::url(); }
    QString title() const override { return QWebEngineView::title(); }
    void reload() override { QWebEngineView::reload(); }
    void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) override;
    void setBackgroundColor(const QColor& colour) override;
    void setLoadFinished(std::function<void(bool ok)> finished) override;
    bool mayFillPassword(const QUrl& url) const override;
    QSet<QString> refusedCertificateHosts() const override;
    QString cookieTextFor(const QUrl& url) const override;
    void setDownloadHandler(DownloadHandler handler) override;
    void setCookie(const QNetworkCookie& cookie, const QUrl& origin) override;
    QObject* profile() const override;

private:
    KitWebPage* m_page;
    std::function<void(bool)> m_finished;
};

} // namespace app::ui_kit::ui
