#pragma once

#include "app/ui_kit/links/web_origin_policy.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>

class QStackedLayout;

namespace app::ui_kit::ui {

class WebViewPort;

// A page that shows one outside web page in the embedded browser, under an optional header with
// a back control and a title. Until it has an address it shows a progress indicator; the web view
// (and with it the web engine) is made only when the first address arrives. When the web module
// cannot be loaded the page says so in place of the web page.
class WebPageView : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString title;
        bool header = true;
        WebOriginPolicy policy;
        // The browser profile to use (one the web module made), asked for when the view is made;
        // null: the default one.
        std::function<QObject*()> profile;
        std::function<void()> onBack;
        // Runs with the page once it exists, before the first load (cookies, say).
        std::function<void(WebViewPort&)> beforeFirstLoad;
    };
    explicit WebPageView(Options options, QWidget* parent = nullptr);

    void setAddress(const QUrl& address);
    QUrl address() const { return m_address; }
    // The web view, once made; null while waiting and when the web module is missing.
    QWidget* view() const { return m_view; }
    WebViewPort* page() const { return m_view ? m_page : nullptr; }
    bool isWaiting() const { return !m_view && !m_missing; }
    // Whether the page shows that the web module could not be loaded.
    bool showsEngineMissing() const { return m_missing; }

Q_SIGNALS:
    // A load of the page ended; `ok` false for a refused or failed one.
    void loadFinished(bool ok, const QUrl& url);

private:
    Options m_options;
    QStackedLayout* m_stack;
    QPointer<QWidget> m_view;
    WebViewPort* m_page = nullptr;
    bool m_missing = false;
    QUrl m_address;
};

} // namespace app::ui_kit::ui
