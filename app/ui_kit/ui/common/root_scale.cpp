/*
 * Climbs from the widget's parent to the nearest root above it and ties the callback to that root.
 */
#include "app/ui_kit/ui/common/root_scale.h"

#include "app/core/root/ui/app_root_widget.h"

namespace app::ui_kit::ui {

bool followRootScale(QWidget* widget, std::function<void(const core::ScreenFactors&)> apply) {
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
        if (auto* root = qobject_cast<core::ui::AppRootWidget*>(w)) {
            // Must come before the connect, which moves the callback away.
            apply(root->screenFactors());
            QObject::connect(root, &core::ui::AppRootWidget::screenFactorsChanged, widget,
                             std::move(apply));
            return true;
        }
    return false;
}

} // namespace app::ui_kit::ui
