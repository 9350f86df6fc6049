#pragma once

#include "app/workspace/exit_sequence.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QWidget;

namespace engine {
class WindowManagerPlugin;
}
namespace app::core {
class AppInstance;
}
namespace app::ui_kit::ui {
class ModalStack;
}

namespace app::workspace::ui {

class DesktopTerminalPage;

// Answers the main window's intercepted close: the "Close" confirmation, then the bounded exit.
// With the desktop workspace up, a dialog already open swallows the request and "Confirm"
// saves the layouts first; before it (the sign-in pages) the exit saves nothing. On the terminal
// page Alt+F4 asks for the logout instead: where the window system turns the key into a close
// request before the page sees it, the held Alt tells the two apart.
class MainWindowCloseHandler : public QObject {
    Q_OBJECT
public:
    MainWindowCloseHandler(app::core::AppInstance& instance, QWidget* window,
                           engine::WindowManagerPlugin* wm,
                           std::unique_ptr<ProcessControl> process = nullptr,
                           QObject* parent = nullptr);
    ~MainWindowCloseHandler() override;

    void onCloseRequested();
    // The exit sequence without asking: hide, save the layouts when `withWorkspace`, close the
    // sockets, end. The self-update ends this way once its installer has started.
    void exitApp(bool withWorkspace);
    ExitSequence& exitSequence() { return *m_exit; }
    // The keyboard state read when a close request comes in (the real keyboard unless a test
    // hands in its own).
    void setModifierQuery(std::function<Qt::KeyboardModifiers()> query) {
        m_modifiers = std::move(query);
    }
    // The modal stack the confirmation opens on: the terminal page's when shown, else our own.
    app::ui_kit::ui::ModalStack& modalStack() const;

private:
    void confirmAndExit(bool withWorkspace);
    DesktopTerminalPage* shownTerminalPage() const;

    app::core::AppInstance& m_instance;
    QPointer<QWidget> m_window;
    QPointer<engine::WindowManagerPlugin> m_wm;
    std::unique_ptr<ProcessControl> m_process;
    std::unique_ptr<ExitSequence> m_exit;
    app::ui_kit::ui::ModalStack* m_ownStack;
    std::function<Qt::KeyboardModifiers()> m_modifiers;
};

// Wires the window manager's close event of the main window to the handler (owned by `window`).
MainWindowCloseHandler* installMainWindowCloseHandling(app::core::AppInstance& instance,
                                                       QWidget* window,
                                                       engine::WindowManagerPlugin* wm);

} // namespace app::workspace::ui
