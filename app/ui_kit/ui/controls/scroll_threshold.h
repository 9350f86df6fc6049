#pragma once

class QAbstractScrollArea;
class QScrollBar;
class QToolButton;
class QWidget;

namespace app::ui_kit::ui {

// How far a list must be scrolled down before it offers the way back to its top.
inline constexpr int kScrolledPastThreshold = 304;

// True when `controller` drives a scroll view (it is the vertical bar of one) and its offset is
// greater than the threshold. A bar standing on its own scrolls nothing, so it is never past it.
bool isScrolledPastThreshold(const QScrollBar* controller);

// A "Back to top" button for `view`, placed by the caller: shown only while the view is scrolled
// past the threshold; a click brings the view back to its top.
QToolButton* makeBackToTopButton(QAbstractScrollArea* view, QWidget* parent);

} // namespace app::ui_kit::ui
