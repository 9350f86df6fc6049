/*
 * Carries out the workspace's commands by handing each one to the toast host, the modal stack or a
 * callback plugged in from outside. A callback is looked up when its command arrives, so it can be
 * set or replaced at any time after construction. With none set the command does nothing, apart
 * from a debug line for a dialog. Logout alone asks first and runs its callback only from "Yes".
 */
#include "app/workspace/ui/terminal_ui.h"

#include <QApplication>

#include "app/ui_kit/feedback/toast_presenter.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/feedback/confirm_dialogs.h"
#include "app/ui_kit/ui/feedback/modal_route.h"
#include "app/ui_kit/ui/feedback/toast_host.h"

#include <QDebug>
#include <QTimer>
#include <QWidget>

namespace app::workspace::ui {

// The modal stack is given the toast host, so the header must keep m_toasts declared before
// m_modals: members are initialised in that order.
TerminalWorkspaceUi::TerminalWorkspaceUi(QWidget* window, engine::Clock& clock, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_toasts(new app::ui_kit::ui::ToastHost(window, clock, this))
    , m_modals(new app::ui_kit::ui::ModalStack(window, {}, m_toasts, this)) {}

TerminalWorkspaceUi::~TerminalWorkspaceUi() = default;

void TerminalWorkspaceUi::setDialogOpener(WorkspaceDialog dialog, std::function<void()> open) {
    // A second opener for the same dialog replaces the first.
    m_dialogs.insert(int(dialog), std::move(open));
}

void TerminalWorkspaceUi::setLinkOpener(std::function<void(const QString&, const QString&)> open) {
    m_links = std::move(open);
}

void TerminalWorkspaceUi::showStatusToast(const QString& message) {
    app::ui_kit::showToast(*m_toasts, message, 3000);
}

void TerminalWorkspaceUi::openDialog(WorkspaceDialog dialog) {
    const auto it = m_dialogs.constFind(int(dialog));
    // An entry can exist and still hold an empty function, which would throw when called, so both
    // are checked.
    if (it != m_dialogs.constEnd() && *it)
        (*it)();
    else
        qDebug().noquote()
            << QStringLiteral("workspace: no dialog plugged in for %1").arg(int(dialog));
}

void TerminalWorkspaceUi::openLinkFromApi(const QString& suffix, const QString& title) {
    if (m_links)
        m_links(suffix, title);
}

bool TerminalWorkspaceUi::isDarkTheme() const {
    // Once the window is destroyed the pointer is null and the answer is false.
    return m_window && !app::ui_kit::ui::ThemeColors::of(m_window).light;
}

void TerminalWorkspaceUi::confirmLogout() {
    app::ui_kit::ui::YesNoDialogOptions options;
    options.title = QStringLiteral("Logout");
    options.message = QStringLiteral("Are you sure you want to logout?");
    // Black at 40 % behind it, a 700 ms rise from one dialog height below, and a press beside
    // it closes it without logging out.
    options.barrier = QColor(0, 0, 0, 102);
    options.entryMs = 700;
    options.riseOneCardHeight = true;
    options.barrierCloses = true;
    // The dialog is told to close before the logout action starts, and closes even when no action
    // is set.
    options.onYes = [this](app::ui_kit::ui::ModalRoute& dialog) {
        dialog.close();
        if (m_logout)
            m_logout();
    };
    app::ui_kit::ui::showYesNoDialog(*m_modals, std::move(options));
}

bool TerminalWorkspaceUi::isDialogOpen() const {
    // The in-window dialogs, and a dialog window opened over the terminal (Preferences).
    return m_modals->count() > 0 || QApplication::activeModalWidget() != nullptr;
}

void TerminalWorkspaceUi::focusLogsTabAfterFrame(int tab) {
    if (!m_logsFocus)
        return;
    // A zero timer fires from the event loop, after the current call has returned. With this
    // object as its context it is dropped if the object goes first.
    QTimer::singleShot(0, this, [this, tab] { m_logsFocus(tab); });
}

void TerminalWorkspaceUi::prefillCancelOrderFromOutstanding() {
    if (m_cancelPrefill)
        m_cancelPrefill();
}

} // namespace app::workspace::ui
