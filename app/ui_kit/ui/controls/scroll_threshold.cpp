#include "app/ui_kit/ui/controls/scroll_threshold.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace app::ui_kit::ui {

bool isScrolledPastThreshold(const QScrollBar* controller) {
    if (!controller)
        return false;
    // A scroll area keeps its bars in an inner container, so the owner is an ancestor.
    for (const QWidget* w = controller->parentWidget(); w; w = w->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(w);
        if (area && area->verticalScrollBar() == controller)
            return controller->value() > kScrolledPastThreshold;
    }
    return false;
}

QToolButton* makeBackToTopButton(QAbstractScrollArea* view, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setAccessibleName(QStringLiteral("Back to top"));
    button->setToolTip(QStringLiteral("Back to top"));
    button->setArrowType(Qt::UpArrow);
    QScrollBar* bar = view->verticalScrollBar();
    button->setVisible(isScrolledPastThreshold(bar));
    QObject::connect(bar, &QScrollBar::valueChanged, button,
                     [button, bar] { button->setVisible(isScrolledPastThreshold(bar)); });
    QObject::connect(button, &QToolButton::clicked, bar, [bar] { bar->setValue(bar->minimum()); });
    return button;
}

} // namespace app::ui_kit::ui
