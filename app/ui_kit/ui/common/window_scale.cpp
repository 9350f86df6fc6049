#include "app/ui_kit/ui/common/window_scale.h"

#include "app/core/root/ui/app_root_widget.h"

namespace app::ui_kit::ui {

ScreenScale windowScaleOf(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (auto* root = qobject_cast<const core::ui::AppRootWidget*>(w)) {
            const core::ScreenFactors& f = root->screenFactors();
            ScreenScale s;
            s.width = f.width;
            s.height = f.height;
            s.text = f.text;
            s.radius = f.radius;
            return s;
        }
    return {};
}

} // namespace app::ui_kit::ui
