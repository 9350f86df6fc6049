#pragma once

#include "app/ui_kit/screen_scale.h"

class QWidget;

namespace app::ui_kit::ui {

// The design-unit scale of the window a widget is in, as its root worked it out; the identity
// outside a root (a secondary window, a test).
ScreenScale windowScaleOf(const QWidget* widget);

} // namespace app::ui_kit::ui
