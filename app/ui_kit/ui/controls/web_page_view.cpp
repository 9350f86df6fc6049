/*
 * Shows a busy indicator until an address arrives, then swaps in a web view or the text that the
 * engine is missing. The constructor builds only the header and the waiting page; setAddress asks
 * for the engine, makes the view, runs the first-load hook and loads, and later addresses reuse
 * that view. The end of a load travels from the port's callback to the loadFinished signal.
 */
#include "app/ui_kit/ui/controls/web_page_view.h"

#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/controls/web_engine_loader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace app::ui_kit::ui {

WebPageView::WebPageView(Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options)) {
    setObjectName(m_options.title);
    setAccessibleName(m_options.title);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    if (m_options.header) {
        auto* bar = new QHBoxLayout;
        bar->setContentsMargins(8, 6, 8, 6);
        auto* back = new KitIconButton(KitIcon::chevronLeft, QPalette::Text, 22, this);
        back->setObjectName(QStringLiteral("back"));
        back->setAccessibleName(QStringLiteral("Back"));
        connect(back, &QToolButton::clicked, this, [this] {
            if (m_options.onBack)
                m_options.onBack();
        });
        bar->addWidget(back);
        auto* title = new QLabel(m_options.title, this);
        title->setObjectName(QStringLiteral("title"));
        title->setFont(kitFont(18, 700));
        bar->addWidget(title, 1);
        col->addLayout(bar);
    }
    auto* body = new QWidget(this);
    m_stack = new QStackedLayout(body);
    auto* waiting = new QProgressBar(body);
    waiting->setObjectName(QStringLiteral("progress"));
    waiting->setAccessibleName(QStringLiteral("Loading"));
    // An empty range makes Qt draw a busy indicator instead of a percentage.
    waiting->setRange(0, 0);
    waiting->setTextVisible(false);
    waiting->setFixedWidth(160);
    auto* centre = new QWidget(body);
    auto* cl = new QVBoxLayout(centre);
    cl->addWidget(waiting, 0, Qt::AlignCenter);
    // The first widget added to a stacked layout becomes its current one, so the page starts out
    // waiting.
    m_stack->addWidget(centre);
    col->addWidget(body, 1);
}

void WebPageView::setAddress(const QUrl& address) {
    // Kept even when nothing is loaded, so address() gives the last one asked for. An empty
    // address leaves the shown page as it is.
    m_address = address;
    if (address.isEmpty())
        return;
    if (m_missing)
        return;
    // The pointer clears itself if the view is destroyed, and the next address then makes a new
    // view and port.
    if (!m_view) {
        WebEngineModule* engine = webEngine();
        if (!engine) {
            m_missing = true;
            QWidget* missing = makeWebEngineMissingLabel(this);
            m_stack->addWidget(missing);
            m_stack->setCurrentWidget(missing);
            return;
        }
        WebViewSpec spec;
        // Asked for only after the engine has loaded, since the profile must be one the module
        // made.
        spec.profile = m_options.profile ? m_options.profile() : nullptr;
        spec.policy = m_options.policy;
        m_page = engine->makeView(spec, this);
        m_view = m_page->widget();
        m_view->setObjectName(QStringLiteral("webView"));
        m_view->setAccessibleName(m_options.title + QStringLiteral(" page"));
        m_page->setLoadFinished([this](bool ok) { Q_EMIT loadFinished(ok, m_page->url()); });
        // Must stay ahead of the load below, so that cookies set here are requested before the
        // page is.
        if (m_options.beforeFirstLoad)
            m_options.beforeFirstLoad(*m_page);
        m_stack->addWidget(m_view);
        m_stack->setCurrentWidget(m_view);
    }
    m_page->load(address);
}

} // namespace app::ui_kit::ui
