#pragma once

#include "app/workspace/secondary_windows.h"

#include <QObject>
#include <QPointer>

namespace engine {
class Clock;
class MultiWindowPlugin;
} // namespace engine
namespace app::core {
class AppInstance;
class ServiceRegistry;
} // namespace app::core

namespace app::workspace::ui {

class DesktopTerminalPage;

// The main window's secondary windows with the channel they talk over: it answers their calls,
// cleans up after windows that ended and runs the Account List's "Dock Out". One per "/DBase",
// so the panels a window took out come back to the workspace that sent them.
class SecondaryWindowsHost : public QObject {
    Q_OBJECT
public:
    // The directory is looked up in `registry` at each "Dock Out".
    SecondaryWindowsHost(DesktopWorkspaceController& workspace, engine::MultiWindowPlugin& plugin,
                         app::core::ServiceRegistry& registry, engine::Clock& clock,
                         SecondaryWindows::Notice notice,
                         SecondaryWindows::Log log = SecondaryWindows::Log());
    ~SecondaryWindowsHost() override;

    SecondaryWindows& windows() { return m_windows; }
    void dockOutAccountList();

private:
    QPointer<engine::MultiWindowPlugin> m_plugin;
    QPointer<DesktopWorkspaceController> m_workspace;
    app::core::ServiceRegistry& m_registry;
    PluginWindowChannel m_channel;
    SecondaryWindows m_windows;
};

// Registers the host of the main window's terminal page (once; a secondary window has none).
void installSecondaryWindowsHost(DesktopTerminalPage& page, app::core::AppInstance& instance);

} // namespace app::workspace::ui
