/*
 * Decides what a click on the main window's close button leads to: nothing, the logout question or
 * the exit question. A confirmed exit hides the window, saves the workspace layouts, then closes
 * the sockets and removes the update package folder. The registry is asked with isBuilt before
 * each find, so only services that already exist take part in the exit. Dialogs go to the terminal
 * page's modal stack while that page is visible and otherwise to the handler's own.
 */
#include "app/workspace/ui/close_confirmation.h"

#include "app/connections/socket_connection_manager.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/ui_kit/ui/feedback/confirm_dialogs.h"
#include "app/ui_kit/ui/feedback/modal_route.h"
#include "app/workspace/desktop_update.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/ui/desktop_terminal_page.h"
#include "app/workspace/ui/terminal_ui.h"
#include "engine/api/plugins/window_manager.h"

#include <QDebug>
#include <QGuiApplication>
#include <QWidget>

namespace app::workspace::ui {

// A null `process` selects the real SystemProcessControl. The exit sequence is built from
// *m_process, so that member must be declared before m_exit. The modifier reader asks the system
// which keys are down now, because a close request need not follow a key event that Qt has seen.
MainWindowCloseHandler::MainWindowCloseHandler(app::core::AppInstance& instance, QWidget* window,
                                               engine::WindowManagerPlugin* wm,
                                               std::unique_ptr<ProcessControl> process,
                                               QObject* parent)
    : QObject(parent)
    , m_instance(instance)
    , m_window(window)
    , m_wm(wm)
    , m_process(process ? std::move(process) : std::make_unique<SystemProcessControl>())
    , m_exit(std::make_unique<ExitSequence>(instance.clock(), *m_process,
                                            [](const QString& l) { qDebug().noquote() << l; }))
    , m_ownStack(new app::ui_kit::ui::ModalStack(window, {}, nullptr, this))
    , m_modifiers([] { return QGuiApplication::queryKeyboardModifiers(); }) {}

MainWindowCloseHandler::~MainWindowCloseHandler() = default;

// The page can exist while another one is shown, so being found is not enough; a hidden page gives
// null.
DesktopTerminalPage* MainWindowCloseHandler::shownTerminalPage() const {
    if (m_window)
        if (auto* page = m_window->findChild<DesktopTerminalPage*>())
            if (page->isVisible())
                return page;
    return nullptr;
}

// Looked up anew on each call, since the visible page can change between two close requests. The
// count in onCloseRequested and the dialog in confirmAndExit thus use the stack of the page on
// screen.
app::ui_kit::ui::ModalStack& MainWindowCloseHandler::modalStack() const {
    if (DesktopTerminalPage* page = shownTerminalPage())
        return page->workspaceUi().modalStack();
    return *m_ownStack;
}

void MainWindowCloseHandler::onCloseRequested() {
    // When closing is not being prevented, there is nothing to ask and no exit sequence to start.
    if (!m_wm || !m_wm->isPreventClose())
        return;
    const bool withWorkspace =
        m_instance.registry().isBuilt<app::workspace::DesktopWorkspaceController>();
    // Repeated clicks on the close button never stack confirmations.
    if (withWorkspace && modalStack().count() > 0)
        return;
    // Alt+F4 on the terminal is the logout, as its shortcut says, not the exit. A close with
    // Ctrl held as well is not that key.
    const Qt::KeyboardModifiers held = m_modifiers ? m_modifiers() : Qt::NoModifier;
    if (DesktopTerminalPage* page = shownTerminalPage();
        page && held.testFlag(Qt::AltModifier) && !held.testFlag(Qt::ControlModifier)) {
        page->workspaceUi().confirmLogout();
        return;
    }
    confirmAndExit(withWorkspace);
}

void MainWindowCloseHandler::exitApp(bool withWorkspace) {
    // The step gets its own guarded pointer, so it neither depends on this handler nor calls a
    // window manager that has been destroyed.
    QPointer<engine::WindowManagerPlugin> wm = m_wm;
    const auto hide = ExitSequence::syncStep([wm] {
        if (wm)
            wm->hide();
    });
    ExitSequence::Step persist;
    app::core::ServiceRegistry& registry = m_instance.registry();
    // Asked again although the caller already knew the answer: the dialog may have stood open for
    // a while, and the controller may be gone by now. Without it `persist` stays an empty step.
    if (withWorkspace && registry.isBuilt<app::workspace::DesktopWorkspaceController>()) {
        // Held weakly, so a waiting step does not keep the controller alive; if it is gone,
        // nothing is saved. The connection manager and update service below are held strongly
        // instead and stay alive for the last step.
        std::weak_ptr<app::workspace::DesktopWorkspaceController> ws =
            registry.find<app::workspace::DesktopWorkspaceController>();
        persist = ExitSequence::syncStep([ws] {
            if (auto c = ws.lock())
                c->persistLayoutsOnExit();
        });
    }
    std::shared_ptr<app::connections::DesktopSocketConnectionManager> manager;
    if (registry.isBuilt<app::connections::DesktopSocketConnectionManager>())
        manager = registry.find<app::connections::DesktopSocketConnectionManager>();
    std::shared_ptr<app::workspace::DesktopUpdateService> update;
    if (registry.isBuilt<app::workspace::DesktopUpdateService>())
        update = registry.find<app::workspace::DesktopUpdateService>();
    // The last step before the process ends without running any destructor.
    std::function<void()> last;
    // With neither service built, `last` stays empty; with one of them, the lambda tests which.
    if (manager || update)
        last = [manager, update] {
            if (manager)
                manager->closeAll();
            if (update)
                update->removePackageFolderAtExit();
        };
    m_exit->exitApp(hide, persist, last);
}

void MainWindowCloseHandler::confirmAndExit(bool withWorkspace) {
    app::ui_kit::ui::ConfirmDialogOptions options;
    options.title = QStringLiteral("Close");
    // `withWorkspace` is the value from the moment of the close request. The dialog is closed
    // first, so it is not left standing while the exit runs.
    options.onConfirm = [this, withWorkspace](app::ui_kit::ui::ModalRoute& dialog) {
        dialog.close();
        exitApp(withWorkspace);
    };
    app::ui_kit::ui::showConfirmDialog(modalStack(), std::move(options));
}

MainWindowCloseHandler* installMainWindowCloseHandling(app::core::AppInstance& instance,
                                                       QWidget* window,
                                                       engine::WindowManagerPlugin* wm) {
    // The window owns the handler as its QObject parent, so the returned pointer is valid only as
    // long as the window.
    auto* handler = new MainWindowCloseHandler(instance, window, wm, nullptr, window);
    // The handler is also the connection's context, so the lambda is disconnected when the handler
    // is destroyed. With a null `wm` the handler still exists, but onCloseRequested returns at
    // once.
    if (wm)
        QObject::connect(wm, &engine::WindowManagerPlugin::closeRequested, handler,
                         [handler] { handler->onCloseRequested(); });
    return handler;
}

} // namespace app::workspace::ui
