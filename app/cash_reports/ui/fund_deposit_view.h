#pragma once

#include "app/ui_kit/links/web_origin_policy.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QStackedLayout;

namespace app::ui_kit::ui {
class WebViewPort;
} // namespace app::ui_kit::ui

namespace app::cash_reports {
class DepositPageScripts;
class FundDepositController;
} // namespace app::cash_reports

namespace app::cash_reports::ui {

// The firm's deposit page in the embedded browser: a progress circle until the address is
// known, then the page, signed in once it has loaded; a notice in its place when the web module
// cannot be loaded.
// Carries one script result from the page's callback to the coroutine that waits for it.
class ScriptResult : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void ready(const QVariant& value);
};

class FundDepositView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FundDepositView)
public:
    // The page set waits on an empty view (`progressWhileWaiting` false); the desktop shows the
    // progress circle.
    FundDepositView(FundDepositController* controller, ui_kit::WebOriginPolicy policy,
                    QWidget* parent = nullptr, bool progressWhileWaiting = true);
    ~FundDepositView() override;

    // The web view, once made; null while waiting and when the web module is missing.
    QWidget* webView() const { return m_view; }
    ui_kit::ui::WebViewPort* webPage() const { return m_view ? m_page : nullptr; }
    bool showsEngineMissing() const { return m_missing; }
    // The address the page was last opened on.
    QString shownAddress() const { return m_shown; }
    // The web profile every deposit view opens its page in (made by the web module on the first
    // call); null when the module cannot be loaded.
    static QObject* sharedProfile();

protected:
    void changeEvent(QEvent* event) override;

private:
    void render();
    // Until the page draws, the view shows the theme's background, not the browser's white.
    void followTheme();

    QPointer<FundDepositController> m_c;
    ui_kit::WebOriginPolicy m_policy;
    QStackedLayout* m_stack;
    QWidget* m_spinner;
    QPointer<QWidget> m_view;
    ui_kit::ui::WebViewPort* m_page = nullptr;
    bool m_missing = false;
    std::shared_ptr<DepositPageScripts> m_scripts;
    QString m_shown;
};

} // namespace app::cash_reports::ui
