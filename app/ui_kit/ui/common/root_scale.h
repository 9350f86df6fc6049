#pragma once

#include "app/core/root/screen_adaptation.h"

#include <functional>

class QWidget;

namespace app::ui_kit::ui {

// Follows the design-unit scale of the window root that holds `widget`: `apply` runs at once
// with the root's factors and again whenever they change, for as long as the widget lives.
// False when the widget is in no root yet (call it again on a later show).
bool followRootScale(QWidget* widget, std::function<void(const core::ScreenFactors&)> apply);

} // namespace app::ui_kit::ui
