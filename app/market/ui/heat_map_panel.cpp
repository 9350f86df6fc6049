/*
 * Switches between a spinner, a web view under a cover, and a label for a missing web engine.
 * rebuild() decides which one shows; it runs on opening and whenever the analytics info changes.
 * It makes at most one view per opening and hands the controller functions to run scripts and load
 * pages in it. The controller's ready signal then lifts the cover, and closed() drops the view.
 */
#include "app/market/ui/heat_map_panel.h"

#include "app/market/ui/market_window_parts.h"
#include "app/ui_kit/ui/controls/web_engine_loader.h"

#include <QLabel>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace app::market {

namespace {

// The filled background matters for the cover, which would otherwise let the web view below show
// through.
QWidget* spinnerPage(const QString& name, QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(marketBusyIndicator(name, page), 0, Qt::AlignCenter);
    return page;
}

} // namespace

HeatMapPanel::HeatMapPanel(HeatMapController& controller, ui_kit::WebOriginPolicy policy,
                           QWidget* parent)
    : QWidget(parent)
    , m_controller(&controller)
    , m_policy(std::move(policy))
    , m_pages(new QStackedWidget(this))
    , m_webPage(new QWidget(this))
    , m_cover(nullptr)
    , m_notice(new QLabel(this)) {
    m_notice->setAccessibleName(QStringLiteral("Heat map notice"));
    m_notice->hide();
    setAccessibleName(QStringLiteral("Heat Map"));
    // Page 0 is this spinner and page 1 the web page; rebuild() and showsCover() rely on these
    // numbers.
    m_pages->addWidget(spinnerPage(QStringLiteral("Loading heat map"), m_pages));
    auto* stack = new QStackedLayout(m_webPage);
    // StackAll keeps the view and the cover visible together, one above the other, instead of
    // showing one at a time.
    stack->setStackingMode(QStackedLayout::StackAll);
    m_cover = spinnerPage(QStringLiteral("Preparing heat map"), m_webPage);
    stack->addWidget(m_cover);
    m_pages->addWidget(m_webPage);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_notice);
    layout->addWidget(m_pages);
    connect(&controller, &HeatMapController::analyticsInfoChanged, this, [this] { rebuild(); });
    connect(&controller, &HeatMapController::mapReadyChanged, this,
            [this](bool ready) { m_cover->setVisible(!ready); });
}

// An address already known is shown at once. Without one the controller is asked for it, and its
// change signal brings rebuild() back.
void HeatMapPanel::opened() {
    rebuild();
    if (m_controller && m_controller->analyticsInfo().url.isEmpty())
        m_controller->loadHeatMapUrl();
}

void HeatMapPanel::closed() {
    // The next opening makes a new web view.
    if (m_view)
        m_view->deleteLater();
    // Cleared at once, though the deferred delete runs later, so an opening in between builds a
    // new view.
    m_view = nullptr;
}

QWidget* HeatMapPanel::view() const {
    return m_view;
}

bool HeatMapPanel::showsEngineMissing() const {
    return m_missing && m_pages->currentWidget() == m_missing;
}

void HeatMapPanel::showNotice(const QString& text) {
    static constexpr int kNoticeMs = 3000;
    m_notice->setText(text);
    m_notice->show();
    QTimer::singleShot(kNoticeMs, m_notice, [n = m_notice, text] {
        // A timer hides the notice only if its own text still stands: with A at 0 s and B at 2 s,
        // A's timer at 3 s leaves B alone.
        if (n->text() == text)
            n->hide();
    });
}

bool HeatMapPanel::showsCover() const {
    return m_pages->currentIndex() == 1 && m_cover->isVisibleTo(this);
}

void HeatMapPanel::rebuild() {
    if (!m_controller)
        return;
    const QString url = m_controller->analyticsInfo().url;
    if (url.isEmpty()) {
        m_pages->setCurrentIndex(0);
        return;
    }
    m_pages->setCurrentIndex(1);
    // A view of this opening is kept as it is; later changes of the info do not make a second one.
    if (m_view)
        return;
    ui_kit::ui::WebEngineModule* engine = ui_kit::ui::webEngine();
    if (!engine) {
        // The label is made once and reused, while the engine is asked for again at the next
        // rebuild() without a view.
        if (!m_missing) {
            m_missing = ui_kit::ui::makeWebEngineMissingLabel(m_pages);
            m_pages->addWidget(m_missing);
        }
        m_pages->setCurrentWidget(m_missing);
        return;
    }
    ui_kit::ui::WebViewSpec spec;
    spec.ownProfile = true;
    spec.policy = m_policy;
    ui_kit::ui::WebViewPort* port = engine->makeView(spec, m_webPage);
    QWidget* view = port->widget();
    view->setAccessibleName(QStringLiteral("Heat map page"));
    // The engine adds its render widget later; screen readers know it as the page.
    ui_kit::ui::nameEngineWidgets(view, QStringLiteral("Heat map page"));
    m_view = view;
    auto* stack = static_cast<QStackedLayout*>(m_webPage->layout());
    // The view goes in below the cover, and raise() keeps the cover above the new sibling.
    stack->insertWidget(0, view);
    m_cover->setVisible(true);
    m_cover->raise();
    HeatMapController::ViewPorts ports;
    // The port goes with its view: every use checks the view first.
    QPointer<QWidget> v(view);
    // Once the view is gone the script is dropped and done is not called, so a caller cannot count
    // on an answer. The error text passed on is empty.
    ports.run = [v, port](const QString& script,
                          std::function<void(const QVariant&, const QString&)> done) {
        if (!v)
            return;
        port->runJavaScript(script, [done](const QVariant& result) { done(result, QString()); });
    };
    ports.load = [v, port](const QUrl& u) {
        if (v)
            port->load(u);
    };
    ports.setAppFromCookie = [v, port](const QUrl& u) {
        if (v)
            ui_kit::ui::storeAppFromCookie(*port, u);
    };
    HeatMapController* c = m_controller;
    // The controller gets its ports before the page starts loading, and the cover is then set from
    // the ready state it holds after this call.
    c->onHeatMapViewCreated(std::move(ports));
    m_cover->setVisible(!c->mapReady());
    // Set before load(), so that the end of the first load is not missed. The success flag is
    // ignored; the address passed on is the port's current one, which a redirect may have changed.
    port->setLoadFinished([this, v, port](bool) {
        if (v && m_controller)
            m_controller->onHeatMapPageLoaded(port->url());
    });
    port->load(QUrl(url));
}

} // namespace app::market
