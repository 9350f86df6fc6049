#pragma once

#include <QVariant>
#include <optional>

class QWidget;

namespace runner {

// The colour-scheme value of the desktop (the settings portal's "color-scheme", possibly wrapped
// in variants): true for dark, false for light, nothing for "no preference" or an unreadable one.
std::optional<bool> prefersDarkFromSchemeValue(QVariant value);

// The property that window managers honouring the GTK theme variant read from the window.
inline constexpr char kTitleBarDarkProperty[] = "_velmora_title_bar_dark";

// Makes the window's title bar follow the desktop's colour scheme now and while the program runs.
// Nothing here waits for the desktop: the scheme is asked for without blocking and applied when
// it answers, and later changes are applied as the desktop announces them. A scheme that cannot
// be read changes nothing.
void followTitleBarTheme(QWidget* window);

} // namespace runner
