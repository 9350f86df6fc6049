#include "app/research/ui/analytics_web_pages.h"

#include "app/research/ui/trading_view_back_guard.h"
#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/controls/web_engine_loader.h"

#include <QEvent>

namespace app::research::ui {

namespace {

using app::ui_kit::ui::WebPageView;
using app::ui_kit::ui::WebViewPort;

// Shows the controller's address once it has one; the "appFrom" cookie is set for it first.
WebPageView* pageOver(std::shared_ptr<AnalyticsPageController> c,
                      std::function<QString(const QString&)> shown, WebPageView::Options options,
                      AnalyticsDownloadPorts download, QWidget* parent) {
    AnalyticsPageController* raw = c.get();
    options.beforeFirstLoad = [raw, download](WebViewPort& page) {
        app::ui_kit::ui::storeAppFromCookie(page, QUrl(raw->info().url));
        WebViewPort* p = &page;
        page.setDownloadHandler([p, raw, download](const QUrl& url, const QString& name) {
            if (download.get)
                analyticsWebViewDownload(download, url, name, p->cookieTextFor(url),
                                         raw->info().url);
        });
    };
    auto* page = new WebPageView(std::move(options), parent);
    auto show = [page, raw, shown] {
        if (!raw->info().url.isEmpty())
            page->setAddress(QUrl(shown(raw->info().url)));
    };
    QObject::connect(raw, &AnalyticsPageController::changed, page, show);
    // The controller lives as long as its page.
    QObject::connect(page, &QObject::destroyed, [c] {});
    show();
    return page;
}

} // namespace

WebPageView* makeAnalyticsPage(std::shared_ptr<AnalyticsPageController> controller,
                               const QStringList& arguments, WebPageView::Options options,
                               AnalyticsDownloadPorts download, QWidget* parent) {
    options.title = analyticsPageTitle(arguments);
    options.header = true;
    return pageOver(
        std::move(controller),
        [arguments](const QString& url) { return analyticsShownUrl(url, arguments); },
        std::move(options), std::move(download), parent);
}

WebPageView* makeTradingViewPage(std::shared_ptr<AnalyticsPageController> controller,
                                 WebPageView::Options options, QWidget* parent) {
    options.title = QStringLiteral("TradingView");
    options.header = false;
    std::function<void()> leave = options.onBack;
    auto* page = pageOver(
        std::move(controller), [](const QString& url) { return url; }, std::move(options),
        AnalyticsDownloadPorts{}, parent);
    auto* close = new app::ui_kit::ui::KitIconButton(app::ui_kit::ui::KitIcon::close,
                                                     QPalette::Text, 30, page);
    close->setObjectName(QStringLiteral("close"));
    close->setAccessibleName(QStringLiteral("Close"));
    QObject::connect(close, &QToolButton::clicked, page, [leave] {
        if (leave)
            leave();
    });
    close->move(8, 8);
    close->raise();
    new TradingViewBackGuard(page, leave);
    return page;
}

} // namespace app::research::ui
