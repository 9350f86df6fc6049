#pragma once

#include <optional>

class QWidget;

namespace runner {

// The desktop's colour scheme as the freedesktop settings portal reports it: true for dark,
// false for light, nothing when it cannot be read (or says "no preference").
std::optional<bool> readDesktopPrefersDark();

// Makes the window's title bar follow the desktop's colour scheme; changes nothing when the
// scheme cannot be read.
void updateTitleBarTheme(QWidget* window);

} // namespace runner
