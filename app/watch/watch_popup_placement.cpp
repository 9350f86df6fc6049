#include "app/watch/watch_popup_placement.h"

#include <algorithm>

namespace app::watch {

namespace {

constexpr int kEdge = 8;
// The room kept below the top of each popup: its tallest size plus the edge margin.
constexpr int kColumnChooserHeightRoom = 338;
constexpr int kDisplaySettingsHeightRoom = 568;

QPoint placed(int left, int top, int width, int heightRoom, QSize screen) {
    // std::max first: on a screen narrower than the popup the range collapses to the edge.
    const int x = std::clamp(left, kEdge, std::max(kEdge, screen.width() - width - kEdge));
    const int y = std::min(top, std::max(kEdge, screen.height() - heightRoom));
    return {x, y};
}

} // namespace

QPoint columnChooserPopupPosition(QPoint pointer, QSize screen) {
    return placed(pointer.x(), pointer.y(), kColumnChooserWidth, kColumnChooserHeightRoom, screen);
}

QPoint watchDisplaySettingsPopupPosition(QPoint anchor, QSize screen) {
    return placed(anchor.x() - kDisplaySettingsWidth, anchor.y(), kDisplaySettingsWidth,
                  kDisplaySettingsHeightRoom, screen);
}

} // namespace app::watch
