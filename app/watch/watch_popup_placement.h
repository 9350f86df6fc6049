#pragma once

#include <QPoint>
#include <QSize>

namespace app::watch {

// Where the market watch's floating popups open, in screen coordinates relative to the screen's
// top-left corner. Both keep 8 pixels inside the right and bottom edges; near the top or left
// the left position never goes below 8 while the top follows the pointer.

// The grid's column menu, 200 wide, opened at the pointer.
inline constexpr int kColumnChooserWidth = 200;
QPoint columnChooserPopupPosition(QPoint pointer, QSize screen);

// The View panel, 290 wide, opened to the left of its anchor (the View button's corner).
inline constexpr int kDisplaySettingsWidth = 290;
QPoint watchDisplaySettingsPopupPosition(QPoint anchor, QSize screen);

} // namespace app::watch
