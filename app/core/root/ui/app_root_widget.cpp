#include "app/core/root/ui/app_root_widget.h"

#include "app/core/root/app_root.h"
#include "app/core/root/ui/navigator_view.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace app::core::ui {

namespace {
bool sameFactors(const ScreenFactors& a, const ScreenFactors& b) {
    return a.width == b.width && a.height == b.height && a.text == b.text && a.radius == b.radius;
}
} // namespace

AppRootWidget::AppRootWidget(AppRoot& root, PageFactories pages, QWidget* parent)
    : QWidget(parent)
    , m_root(root)
    , m_pages(std::move(pages)) {
    setObjectName(QStringLiteral("appRoot"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new NavigatorView(root.navigator(), m_pages, this);
    layout->addWidget(m_view);
    m_lastFactors = root.adaptation().factors();
}

void AppRootWidget::resizeEvent(QResizeEvent* event) {
    const ScreenFactors factors = m_root.layout(QSizeF(event->size()));
    if (!sameFactors(factors, m_lastFactors)) {
        m_lastFactors = factors;
        Q_EMIT screenFactorsChanged(factors);
    }
    QWidget::resizeEvent(event);
}

} // namespace app::core::ui
