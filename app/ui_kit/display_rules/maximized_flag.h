#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

namespace engine {
class WindowManagerPlugin;
}

namespace app::ui_kit {

// The maximised flag of a view that follows its window: asked once at start, then set by the
// window manager's maximise and restore events. The view rebuilds only when the value changes.
class MaximizedFlag : public QObject {
    Q_OBJECT
public:
    MaximizedFlag(engine::WindowManagerPlugin* windowManager, std::function<void(bool)> changed,
                  QObject* parent = nullptr);
    bool value() const { return m_value; }
    // Sets the flag; calls `changed` only when it differs.
    void set(bool value);

private:
    QPointer<engine::WindowManagerPlugin> m_wm;
    std::function<void(bool)> m_changed;
    bool m_value = false;
};

} // namespace app::ui_kit
