#pragma once

#include "app/workspace/secondary_windows.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace engine {
class WindowManagerPlugin;
}
namespace app::accounts {
class AccountDirectoryController;
}

namespace app::workspace {

struct SecondaryWindowDeps {
    std::unique_ptr<WindowChannel> channel;
    // The window's own manager: its close button ends the window.
    engine::WindowManagerPlugin* windowManager = nullptr;
    // The panel the window shows ("id" of its launch configuration) and the configuration.
    QString panelId;
    QJsonObject launch;
    // The instance's directory; only the Account List window ("31") fills it.
    std::shared_ptr<accounts::AccountDirectoryController> directory;
    std::function<void(const QString&)> log;
};

// The controller of a secondary window's only page: it answers the main window's calls
// (window id and velocity), fills the docked-out Account List from the launch configuration and
// sends the panel back to the main window on "Dock In".
class SecondaryWindowController : public QObject {
    Q_OBJECT
public:
    explicit SecondaryWindowController(SecondaryWindowDeps deps, QObject* parent = nullptr);
    ~SecondaryWindowController() override;

    // Registry hook: close requests of the window end it, the Account List's rows come from the
    // launch configuration, then the window answers the main window.
    void onStart();

    QString currentWindowId() const { return m_deps.panelId; }
    QString mainWindowId() const { return m_state.mainWindowId(); }
    double velocity() const { return m_state.velocity(); }
    accounts::AccountDirectoryController* directory() const { return m_deps.directory.get(); }

    // Asks the main window to take the panel back, then hides (ends) this window.
    void dockInToMainWindow();

Q_SIGNALS:
    void changed(); // main window id or velocity

private:
    void listenToMainWindow();
    void closeOwnWindow();

    SecondaryWindowDeps m_deps;
    SecondaryWindowState m_state;
    bool m_started = false;
};

} // namespace app::workspace
