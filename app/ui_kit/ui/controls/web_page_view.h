#pragma once

#include "app/ui_kit/links/web_origin_policy.h"

#include <QUrl>
#include <QWidget>
#include <functional>

class QLabel;
class QStackedLayout;
class QWebEngineProfile;
class QWebEngineView;

namespace app::ui_kit::ui {

class KitWebPage;

// A page that shows one outside web page in the embedded browser, under an optional header with
// a back control and a title. Until it has an address it shows a progress indicator; the web view
// (and with it the web engine) is made only when the first address arrives.
class WebPageView : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString title;
        bool header = true;
        WebOriginPolicy policy;
        // The browser profile to use, asked for when the view is made; null: the default one.
        std::function<QWebEngineProfile*()> profile;
        std::function<void()> onBack;
        // Runs with the page once it exists, before the first load (cookies, say).
        std::function<void(KitWebPage&)> beforeFirstLoad;
    };
    explicit WebPageView(Options options, QWidget* parent = nullptr);

    void setAddress(const QUrl& address);
    QUrl address() const { return m_address; }
    QWebEngineView* view() const { return m_view; }
    KitWebPage* page() const { return m_page; }
    bool isWaiting() const { return !m_view; }

Q_SIGNALS:
    // A load of the page ended; `ok` false for a refused or failed one.
    void loadFinished(bool ok, const QUrl& url);

private:
    Options m_options;
    QStackedLayout* m_stack;
    QWebEngineView* m_view = nullptr;
    KitWebPage* m_page = nullptr;
    QUrl m_address;
};

} // namespace app::ui_kit::ui
