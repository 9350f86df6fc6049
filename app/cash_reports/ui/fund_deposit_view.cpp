#include "app/cash_reports/ui/fund_deposit_view.h"

#include "app/cash_reports/fund_deposit.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/kit_web_page.h"
#include "app/ui_kit/ui/feedback/loading_overlay.h"

#include <QCoreApplication>
#include <QEvent>
#include <QNetworkCookie>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <qcoro/qcorosignal.h>

namespace app::cash_reports::ui {

namespace {

class PageScripts final : public DepositPageScripts {
public:
    explicit PageScripts(QWebEnginePage* page)
        : m_page(page) {}
    QCoro::Task<std::optional<QVariant>> evaluate(QString script, QString* error) override {
        if (!m_page) {
            if (error)
                *error = QStringLiteral("the page is gone");
            co_return std::nullopt;
        }
        auto result = std::make_shared<ScriptResult>();
        std::weak_ptr<ScriptResult> weak = result;
        m_page->runJavaScript(script, [weak](const QVariant& v) {
            if (auto r = weak.lock())
                Q_EMIT r->ready(v);
        });
        const QVariant value = co_await qCoro(result.get(), &ScriptResult::ready);
        co_return value;
    }

private:
    QPointer<QWebEnginePage> m_page;
};

} // namespace

FundDepositView::FundDepositView(FundDepositController* controller, ui_kit::WebOriginPolicy policy,
                                 QWidget* parent, bool progressWhileWaiting)
    : QWidget(parent)
    , m_c(controller)
    , m_policy(std::move(policy))
    , m_stack(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("fundDepositView"));
    setAccessibleName(tr("Fund Deposit"));
    auto* waiting = new QWidget(this);
    auto* centre = new QVBoxLayout(waiting);
    m_spinner = new ui_kit::ui::Spinner(28, 2.5, waiting);
    m_spinner->setAccessibleName(tr("Loading"));
    centre->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_spinner->setVisible(progressWhileWaiting);
    m_stack->addWidget(waiting);
    if (m_c)
        connect(m_c, &FundDepositController::changed, this, &FundDepositView::render);
    render();
}

FundDepositView::~FundDepositView() = default;

void FundDepositView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        followTheme();
        // A theme change gives the page its colours again: the address carries them.
        render();
    }
    QWidget::changeEvent(event);
}

QWebEngineProfile* FundDepositView::sharedProfile() {
    // One profile for every deposit view of the process, so that they share the page's cookies
    // and cache; it goes with the application, after the views.
    static QPointer<QWebEngineProfile> shared;
    if (!shared)
        shared = new QWebEngineProfile(QCoreApplication::instance());
    return shared;
}

void FundDepositView::followTheme() {
    // The browser fills a page with white until the page paints; under a dark theme that is a
    // white flash as long as the page loads.
    if (m_view && m_view->page())
        m_view->page()->setBackgroundColor(ui_kit::ui::ThemeColors::of(this).background);
}

void FundDepositView::render() {
    if (!m_c)
        return;
    const QString address = m_c->depositAddress();
    if (address.isEmpty() || address == m_shown)
        return;
    m_shown = address;
    if (!m_view) {
        m_view = new QWebEngineView(this);
        m_view->setObjectName(QStringLiteral("depositPage"));
        m_view->setAccessibleName(tr("Deposit page"));
        ui_kit::ui::nameEngineWidgets(m_view, tr("Deposit page"));
        QWebEngineProfile* profile = sharedProfile();
        auto* page = new ui_kit::ui::KitWebPage(profile, m_policy, m_view);
        m_view->setPage(page);
        followTheme();
        m_scripts = std::make_shared<PageScripts>(page);
        const QUrl server(m_c->urlInfo().url);
        QNetworkCookie cookie("appFrom", "d");
        cookie.setDomain(server.host());
        cookie.setPath(QStringLiteral("/"));
        profile->cookieStore()->setCookie(cookie, server);
        connect(m_view, &QWebEngineView::loadFinished, this, [this](bool) {
            if (m_c && m_view)
                m_c->injectFundDepositLogin(m_view->url(), m_scripts);
        });
        m_stack->addWidget(m_view);
    }
    m_stack->setCurrentWidget(m_view);
    m_view->load(QUrl(address));
}

} // namespace app::cash_reports::ui
