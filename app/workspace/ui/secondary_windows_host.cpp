/*
 * Ties the plugin's secondary windows to one workspace. Calls from those windows enter through the
 * channel handler and are answered by m_windows, and the plugin's window-change signal makes
 * m_windows reconcile its records. The workspace triggers the Account List's dock-out through a
 * callback into this object. The install function builds the host and leaves its ownership to the
 * service registry.
 */
#include "app/workspace/ui/secondary_windows_host.h"

#include "app/accounts/client_directory.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/ui/desktop_terminal_page.h"
#include "app/workspace/ui/terminal_ui.h"
#include "engine/api/app_host.h"
#include "engine/api/plugin_registrar.h"
#include "engine/api/plugins/multi_window.h"
#include "engine/api/plugins/plugin_names.h"

#include <QDebug>

namespace app::workspace::ui {

SecondaryWindowsHost::SecondaryWindowsHost(DesktopWorkspaceController& workspace,
                                           engine::MultiWindowPlugin& plugin,
                                           app::core::ServiceRegistry& registry,
                                           engine::Clock& clock, SecondaryWindows::Notice notice,
                                           SecondaryWindows::Log log)
    : m_plugin(&plugin)
    , m_workspace(&workspace)
    , m_registry(registry)
    , m_channel(plugin)
    , m_windows(
          workspace, m_channel, clock,
          log ? std::move(log) : [](const QString& l) { qDebug().noquote() << l; },
          std::move(notice)) {
    // Set in the body because the lambda uses m_windows, which is built after m_channel from that
    // same channel.
    m_channel.setHandler([this](const QString& method, const QVariant& argument) {
        return m_windows.handleSecondaryWindowMessage(method, argument);
    });
    connect(&plugin, &engine::MultiWindowPlugin::windowsChanged, this,
            [this] { m_windows.reconcileSecondaryWindows(); });
    workspace.setDockOutAccountList([this] { dockOutAccountList(); });
}

SecondaryWindowsHost::~SecondaryWindowsHost() {
    // The plugin or the workspace may be destroyed before this object, and its QPointer then reads
    // null. The workspace's callback captures this as a raw pointer, so it must be cleared while
    // the workspace lives on.
    if (m_plugin)
        m_plugin->setMethodHandler({});
    if (m_workspace)
        m_workspace->setDockOutAccountList({});
}

void SecondaryWindowsHost::dockOutAccountList() {
    SecondaryWindows::AccountListArgument argument;
    // With no directory registered, argument stays default-constructed and the dock-out still goes
    // ahead. Otherwise the launch argument is built only when the lambda is called with a screen
    // size.
    if (auto directory = m_registry.tryFind<app::accounts::AccountDirectoryController>())
        argument = [directory](const QSizeF& screen) {
            return directory->launchArgument(screen.width(), screen.height()).toVariantMap();
        };
    m_windows.dockOutAccountList(argument);
}

void installSecondaryWindowsHost(DesktopTerminalPage& page, app::core::AppInstance& instance) {
    app::core::ServiceRegistry& registry = instance.registry();
    engine::AppHost* host = instance.host();
    auto* multi = host ? host->registrar().get<engine::MultiWindowPlugin>(
                             QString(engine::plugins::kMultiWindow))
                       : nullptr;
    // The registry check makes a repeated call harmless: the first host stays and no second one
    // competes for the plugin's handler.
    if (!multi || instance.secondaryLaunch() || registry.isRegistered<SecondaryWindowsHost>())
        return;
    QPointer<TerminalWorkspaceUi> ui = &page.workspaceUi();
    registry.put<SecondaryWindowsHost>(std::make_shared<SecondaryWindowsHost>(
        page.workspace(), *multi, registry, instance.clock(), [ui](const QString& n) {
            if (ui)
                ui->showStatusToast(n);
        }));
}

} // namespace app::workspace::ui
