/*
 * Builds the window's widget tree once, in one of two shapes: the navigator's view filling the
 * window, or the view inside a column centred between stretches. Each resize then asks the root
 * for new factors, announces them if they changed, and fits the column to them.
 */
#include "app/core/root/ui/app_root_widget.h"

#include "app/core/root/app_root.h"
#include "app/core/root/ui/navigator_view.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace app::core::ui {

namespace {
// Exact comparison is enough here, as the same size and mode give the same factors again.
bool sameFactors(const ScreenFactors& a, const ScreenFactors& b) {
    return a.width == b.width && a.height == b.height && a.text == b.text && a.radius == b.radius;
}
} // namespace

AppRootWidget::AppRootWidget(AppRoot& root, PageFactories pages, QWidget* parent)
    : QWidget(parent)
    , m_root(root)
    , m_pages(std::move(pages)) {
    setObjectName(QStringLiteral("appRoot"));
    m_lastFactors = root.adaptation().factors();
    if (!root.isPageSet()) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // The view keeps a reference to the factories, so it gets the member; the parameter
        // `pages` has already been moved from.
        m_view = new NavigatorView(root.navigator(), m_pages, this);
        layout->addWidget(m_view);
        return;
    }
    // The page set reads as one column of its design's width, centred in a wider window.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_column = new QWidget(this);
    m_column->setObjectName(QLatin1String(kContentColumnName));
    auto* columnLayout = new QVBoxLayout(m_column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    m_view = new NavigatorView(root.navigator(), m_pages, m_column);
    columnLayout->addWidget(m_view);
    layout->addStretch(1);
    layout->addWidget(m_column);
    layout->addStretch(1);
}

void AppRootWidget::resizeEvent(QResizeEvent* event) {
    const ScreenFactors factors = m_root.layout(QSizeF(event->size()));
    if (!sameFactors(factors, m_lastFactors)) {
        // Stored before the signal, so that a slot calling screenFactors() already reads the new
        // values.
        m_lastFactors = factors;
        Q_EMIT screenFactorsChanged(factors);
    }
    // Runs even when the factors are unchanged, because the column's width also depends on the
    // window's width.
    if (m_column)
        m_column->setFixedWidth(
            int(ScreenAdaptation::pageSetColumnWidth(event->size().width(), factors)));
    QWidget::resizeEvent(event);
}

} // namespace app::core::ui
