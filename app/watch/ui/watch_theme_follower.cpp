/*
 * Filters the events of one widget and reports its brightness to the appearance on a palette
 * change; the widget owns the follower as its QObject parent, while the appearance is only
 * referenced and must outlive it.
 */
#include "app/watch/ui/watch_theme_follower.h"

#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/watch/watch_appearance.h"

#include <QEvent>
#include <QWidget>

namespace app::watch {

WatchThemeFollower::WatchThemeFollower(QWidget& watched, WatchAppearance& appearance)
    : QObject(&watched)
    , m_appearance(appearance) {
    watched.installEventFilter(this);
}

bool WatchThemeFollower::eventFilter(QObject* watched, QEvent* event) {
    // The parent() check also makes the cast to QWidget valid, since the parent is the watched
    // widget.
    if (event->type() == QEvent::PaletteChange && watched == parent()) {
        const bool light =
            app::ui_kit::ui::isLightPalette(static_cast<QWidget*>(watched)->palette());
        m_appearance.syncSchemeToBrightness(light ? WatchBrightness::light : WatchBrightness::dark);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace app::watch
