/*
 * Mirrors a window's maximised state into a bool and reports changes through a callback. The
 * constructor seeds the flag from the window, then connects its signals; both ways go through set,
 * which drops repeats.
 */
#include "app/ui_kit/display_rules/maximized_flag.h"

#include "engine/api/plugins/window_manager.h"

namespace app::ui_kit {

// m_value starts false, so a window that is already maximised calls `changed` from inside this
// constructor; any other start makes no call.
MaximizedFlag::MaximizedFlag(engine::WindowManagerPlugin* windowManager,
                             std::function<void(bool)> changed, QObject* parent)
    : QObject(parent)
    , m_wm(windowManager)
    , m_changed(std::move(changed)) {
    if (!windowManager) {
        return;
    }
    set(windowManager->isMaximized());
    connect(windowManager, &engine::WindowManagerPlugin::maximized, this, [this] { set(true); });
    connect(windowManager, &engine::WindowManagerPlugin::unmaximized, this, [this] { set(false); });
    connect(windowManager, &engine::WindowManagerPlugin::restored, this, [this] { set(false); });
}

void MaximizedFlag::set(bool value) {
    if (value == m_value) {
        return;
    }
    // Stored before the callback runs, so value() already gives the new state inside it.
    m_value = value;
    if (m_changed) {
        m_changed(value);
    }
}

} // namespace app::ui_kit
