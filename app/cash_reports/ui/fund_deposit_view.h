#pragma once

#include "app/ui_kit/links/web_origin_policy.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QStackedLayout;
class QWebEngineProfile;
class QWebEngineView;

namespace app::cash_reports {
class DepositPageScripts;
class FundDepositController;
} // namespace app::cash_reports

namespace app::cash_reports::ui {

// The firm's deposit page in the embedded browser: a progress circle until the address is
// known, then the page, signed in once it has loaded.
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

    QWebEngineView* webView() const { return m_view; }
    // The address the page was last opened on.
    QString shownAddress() const { return m_shown; }
    // The web profile every deposit view opens its page in.
    static QWebEngineProfile* sharedProfile();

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
    QWebEngineView* m_view = nullptr;
    std::shared_ptr<DepositPageScripts> m_scripts;
    QString m_shown;
};

} // namespace app::cash_reports::ui
