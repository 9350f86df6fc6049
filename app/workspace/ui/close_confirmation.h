#pragma once

#include "app/workspace/exit_sequence.h"

#include <QObject>
#include <QPointer>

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

// Answers the main window's intercepted close: the "Close" confirmation, then the bounded exit.
// With the desktop workspace up, a dialog already open swallows the request and "Confirm"
// saves the layouts first; before it (the sign-in pages) the exit saves nothing.
class MainWindowCloseHandler : public QObject {
    Q_OBJECT
public:
    MainWindowCloseHandler(app::core::AppInstance& instance, QWidget* window,
                           engine::WindowManagerPlugin* wm,
                           std::unique_ptr<ProcessControl> process = nullptr,
                           QObject* parent = nullptr);
    ~MainWindowCloseHandler() override;

    void onCloseRequested();
    ExitSequence& exitSequence() { return *m_exit; }
    // The modal stack the confirmation opens on: the terminal page's when shown, else our own.
    app::ui_kit::ui::ModalStack& modalStack() const;

private:
    void confirmAndExit(bool withWorkspace);

    app::core::AppInstance& m_instance;
    QPointer<QWidget> m_window;
    QPointer<engine::WindowManagerPlugin> m_wm;
    std::unique_ptr<ProcessControl> m_process;
    std::unique_ptr<ExitSequence> m_exit;
    app::ui_kit::ui::ModalStack* m_ownStack;
};

// Wires the window manager's close event of the main window to the handler (owned by `window`).
MainWindowCloseHandler* installMainWindowCloseHandling(app::core::AppInstance& instance,
                                                       QWidget* window,
                                                       engine::WindowManagerPlugin* wm);

} // namespace app::workspace::ui
