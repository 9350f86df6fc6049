/*
 * Builds the two web pages, each with a fixed title and header over the caller's options. The KYC
 * page asks its controller for a script after each successful load, runs it in the page and
 * reports back when the script returns true.
 */
#include "app/accounts/ui/kyc_pages.h"

#include "app/ui_kit/ui/controls/web_engine_loader.h"

#include <QPointer>
#include <QVariant>

namespace app::accounts::ui {

using app::ui_kit::ui::WebPageView;
using app::ui_kit::ui::WebViewPort;

WebPageView* makeUpdateKycPage(std::shared_ptr<UpdateKycController> controller,
                               WebPageView::Options options, QWidget* parent) {
    UpdateKycController* c = controller.get();
    options.title = QStringLiteral("Update KYC");
    options.header = true;
    // A raw pointer is enough because the slot connected below holds a shared reference for as
    // long as the page exists.
    options.beforeFirstLoad = [c](WebViewPort& page) {
        app::ui_kit::ui::storeAppFromCookie(page, c->pageAddress());
    };
    auto* page = new WebPageView(std::move(options), parent);
    QObject::connect(
        page, &WebPageView::loadFinished, page, [page, controller](bool ok, const QUrl& url) {
            if (!ok || !page->page())
                return;
            const QString script = controller->scriptForLoad(page->page()->mayFillPassword(url));
            if (script.isEmpty())
                return;
            // Held weakly so that a script still running does not keep the controller alive.
            std::weak_ptr<UpdateKycController> weak = controller;
            page->page()->runJavaScript(script, [weak](const QVariant& done) {
                if (auto c = weak.lock(); c && done.toBool())
                    c->markLoginDone();
            });
        });
    // Set last, so that the load handler is already connected when loading begins.
    page->setAddress(c->pageAddress());
    return page;
}

WebPageView* makeAccountOpeningPage(const QUrl& address, WebPageView::Options options,
                                    QWidget* parent) {
    options.title = QStringLiteral("Open an account");
    options.header = true;
    auto* page = new WebPageView(std::move(options), parent);
    page->setAddress(address);
    return page;
}

} // namespace app::accounts::ui
