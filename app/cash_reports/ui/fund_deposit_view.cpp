#include "app/cash_reports/ui/fund_deposit_view.h"

#include "app/cash_reports/fund_deposit.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/web_engine_loader.h"
#include "app/ui_kit/ui/feedback/loading_overlay.h"

#include <QCoreApplication>
#include <QEvent>
#include <QNetworkCookie>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

namespace app::cash_reports::ui {

namespace {

class PageScripts final : public DepositPageScripts {
public:
    explicit PageScripts(ui_kit::ui::WebViewPort* page)
        : m_view(page->widget())
        , m_page(page) {}
    QCoro::Task<std::optional<QVariant>> evaluate(QString script, QString* error) override {
        if (!m_view) {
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
    // The port goes with its view.
    QPointer<QWidget> m_view;
    ui_kit::ui::WebViewPort* m_page;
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

QObject* FundDepositView::sharedProfile() {
    // One profile for every deposit view of the process, so that they share the page's cookies
    // and cache; it goes with the application, after the views.
    static QPointer<QObject> shared;
    if (!shared) {
        if (ui_kit::ui::WebEngineModule* engine = ui_kit::ui::webEngine())
            shared = engine->makeProfile({}, {}, {}, QCoreApplication::instance());
    }
    return shared;
}

void FundDepositView::followTheme() {
    // The browser fills a page with white until the page paints; under a dark theme that is a
    // white flash as long as the page loads.
    if (m_view)
        m_page->setBackgroundColor(ui_kit::ui::ThemeColors::of(this).background);
}

void FundDepositView::render() {
    if (!m_c)
        return;
    const QString address = m_c->depositAddress();
    if (address.isEmpty() || address == m_shown)
        return;
    m_shown = address;
    if (m_missing)
        return;
    if (!m_view) {
        ui_kit::ui::WebEngineModule* engine = ui_kit::ui::webEngine();
        if (!engine) {
            m_missing = true;
            QWidget* missing = ui_kit::ui::makeWebEngineMissingLabel(this);
            m_stack->addWidget(missing);
            m_stack->setCurrentWidget(missing);
            return;
        }
        ui_kit::ui::WebViewSpec spec;
        spec.profile = sharedProfile();
        spec.policy = m_policy;
        m_page = engine->makeView(spec, this);
        m_view = m_page->widget();
        m_view->setObjectName(QStringLiteral("depositPage"));
        m_view->setAccessibleName(tr("Deposit page"));
        ui_kit::ui::nameEngineWidgets(m_view, tr("Deposit page"));
        followTheme();
        m_scripts = std::make_shared<PageScripts>(m_page);
        const QUrl server(m_c->urlInfo().url);
        QNetworkCookie cookie("appFrom", "d");
        cookie.setDomain(server.host());
        cookie.setPath(QStringLiteral("/"));
        m_page->setCookie(cookie, server);
        m_page->setLoadFinished([this](bool) {
            if (m_c && m_view)
                m_c->injectFundDepositLogin(m_page->url(), m_scripts);
        });
        m_stack->addWidget(m_view);
    }
    m_stack->setCurrentWidget(m_view);
    m_page->load(QUrl(address));
}

} // namespace app::cash_reports::ui
