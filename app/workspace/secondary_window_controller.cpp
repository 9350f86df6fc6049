/*
 * Drives a window that shows one docked-out panel. onStart has to run once before the window
 * reacts to anything: it ties the close button to closeOwnWindow, fills the Account List for panel
 * "31" and then installs the channel handler. From there the main window's messages go into
 * m_state, which later supplies the address for docking in.
 */
#include "app/workspace/secondary_window_controller.h"

#include "app/accounts/client_directory.h"
#include "engine/api/plugins/window_manager.h"

namespace app::workspace {

SecondaryWindowController::SecondaryWindowController(SecondaryWindowDeps deps, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(deps)) {
    // Calling an empty std::function throws, so a silent default lets the methods below log
    // without a test.
    if (!m_deps.log)
        m_deps.log = [](const QString&) {};
}

SecondaryWindowController::~SecondaryWindowController() {
    // The handler refers to this controller.
    if (m_deps.channel && m_started)
        m_deps.channel->setHandler({});
}

void SecondaryWindowController::onStart() {
    // A second start would connect closeRequested again and run closeOwnWindow twice per click.
    if (m_started)
        return;
    m_started = true;
    if (m_deps.windowManager)
        connect(m_deps.windowManager, &engine::WindowManagerPlugin::closeRequested, this,
                &SecondaryWindowController::closeOwnWindow);
    if (m_deps.panelId == QLatin1String("31") && m_deps.directory)
        m_deps.directory->initDockedOutAccountList(m_deps.launch);
    listenToMainWindow();
}

void SecondaryWindowController::listenToMainWindow() {
    if (!m_deps.channel || !m_deps.channel->currentWindowId())
        return;
    m_deps.channel->setHandler([this](const QString& method, const QVariant& argument) {
        const QVariant answer = m_state.handleMainWindowMessage(method, argument);
        // An invalid answer means the state refused the message and kept its values, so observers
        // are not told.
        if (answer.isValid())
            Q_EMIT changed();
        return answer;
    });
}

void SecondaryWindowController::dockInToMainWindow() {
    if (!m_deps.channel) {
        m_deps.log(QStringLiteral("Dock in notify failed: Failed to get window definition"));
        return;
    }
    m_state.dockInToMainWindow(*m_deps.channel, m_deps.panelId, m_deps.log);
}

void SecondaryWindowController::closeOwnWindow() {
    // The window is the user's to close: nothing here needs confirming or saving.
    const auto own = m_deps.channel ? m_deps.channel->currentWindowId() : std::nullopt;
    // Without a channel `own` is empty, so the test stops before the channel is dereferenced.
    if (!own || !m_deps.channel->hide(*own))
        m_deps.log(QStringLiteral("Secondary window close failed"));
}

} // namespace app::workspace
