#pragma once

#include "app/workspace/workspace_commands.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace engine {
class Clock;
}

namespace app::ui_kit::ui {
class ModalStack;
class ToastHost;
} // namespace app::ui_kit::ui

namespace app::workspace::ui {

// The terminal's side of the workspace commands: toasts, the modal stack, and the dialogs and
// actions that other subsystems plug in (a dialog without an opener is logged, not shown).
class TerminalWorkspaceUi : public QObject, public WorkspaceUi {
    Q_OBJECT
public:
    TerminalWorkspaceUi(QWidget* window, engine::Clock& clock, QObject* parent = nullptr);
    ~TerminalWorkspaceUi() override;

    void setDialogOpener(WorkspaceDialog dialog, std::function<void()> open);
    void setLinkOpener(std::function<void(const QString& suffix, const QString& title)> open);
    // What "Yes" in the logout confirmation runs.
    void setLogoutAction(std::function<void()> logout) { m_logout = std::move(logout); }
    void setCancelOrderPrefill(std::function<void()> prefill) {
        m_cancelPrefill = std::move(prefill);
    }
    void setLogsFocus(std::function<void(int)> focus) { m_logsFocus = std::move(focus); }

    app::ui_kit::ui::ModalStack& modalStack() const { return *m_modals; }
    app::ui_kit::ui::ToastHost& toasts() const { return *m_toasts; }

    void showStatusToast(const QString& message) override;
    void openDialog(WorkspaceDialog dialog) override;
    void openLinkFromApi(const QString& suffix, const QString& title) override;
    bool isDarkTheme() const override;
    void confirmLogout() override;
    bool isDialogOpen() const override;
    void focusLogsTabAfterFrame(int tab) override;
    void prefillCancelOrderFromOutstanding() override;

private:
    QPointer<QWidget> m_window;
    app::ui_kit::ui::ToastHost* m_toasts;
    app::ui_kit::ui::ModalStack* m_modals;
    QHash<int, std::function<void()>> m_dialogs;
    std::function<void(const QString&, const QString&)> m_links;
    std::function<void()> m_logout;
    std::function<void()> m_cancelPrefill;
    std::function<void(int)> m_logsFocus;
};

} // namespace app::workspace::ui
