/*
 * Shows the route's name in a centred label that fills the page through a layout without changed
 * margins; label and layout belong to the page and are destroyed with it.
 */
#include "app/core/root/ui/placeholder_page.h"

#include <QLabel>
#include <QVBoxLayout>

namespace app::core::ui {

PlaceholderPage::PlaceholderPage(const QString& routeName, QWidget* parent)
    : QWidget(parent)
    , m_routeName(routeName) {
    setObjectName(QStringLiteral("placeholderPage"));
    auto* layout = new QVBoxLayout(this);
    m_label = new QLabel(routeName, this);
    m_label->setObjectName(QStringLiteral("placeholderRouteName"));
    m_label->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_label);
}

} // namespace app::core::ui
