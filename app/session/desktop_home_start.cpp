/*
 * Runs the start of the desktop home: it finds a display size, awaits the package information,
 * then calls the workspace hooks and connects the window events. The lookups come first and have
 * defaults, so a failure in either is logged and the hooks still run. The object may be destroyed
 * during the await, which is why run() watches itself through a QPointer. The window subscription
 * lasts until close(), which the destructor calls as well.
 */
#include "app/session/desktop_home_start.h"

#include "app/session/session_error.h"
#include "app/session/session_log.h"
#include "engine/api/plugins/multi_window.h"
#include "engine/api/plugins/screen_retriever.h"

#include <QPointer>

namespace app::session {

WindowEventSource::~WindowEventSource() = default;

DesktopHomeStart::DesktopHomeStart(engine::ScreenRetrieverPlugin* screens,
                                   PackageInfoCache& packageInfo,
                                   engine::MultiWindowPlugin* multiWindow,
                                   WindowEventSource* windowEvents, DesktopHomeStartHooks hooks,
                                   QObject* parent)
    : QObject(parent)
    , m_screens(screens)
    , m_packageCache(packageInfo)
    , m_multiWindow(multiWindow)
    , m_windowEvents(windowEvents)
    , m_hooks(std::move(hooks)) {}

DesktopHomeStart::~DesktopHomeStart() {
    close();
}

// The stored action is emptied before it is called, so a second close(), such as the one from the
// destructor, does nothing.
void DesktopHomeStart::close() {
    if (auto unsubscribe = std::exchange(m_unsubscribe, {}))
        unsubscribe();
}

QCoro::Task<> DesktopHomeStart::run() {
    QPointer<DesktopHomeStart> self(this);
    try {
        // Any display will do: the layout only falls back to it before the workspace is measured.
        const QList<engine::DisplayInfo> displays =
            m_screens ? m_screens->getAllDisplays() : QList<engine::DisplayInfo>();
        for (const auto& d : displays) {
            // Displays without an area are skipped: for 0x0 followed by 2560x1440 the second is
            // taken. If none qualifies, the default size stays.
            if (d.size.width() > 0 && d.size.height() > 0) {
                m_displaySize = d.size;
                break;
            }
        }
    } catch (const std::exception& e) {
        logMessage(QStringLiteral("Display size: ") + errorText(e));
    }
    try {
        const PackageInfo info = co_await m_packageCache.get();
        if (!self)
            co_return;
        m_packageInfo = info;
    } catch (const std::exception& e) {
        logMessage(QStringLiteral("Package info: ") + errorText(e));
    }
    // Needed besides the check above: when the await throws, control arrives here through the
    // catch block, and the object may be gone by then too.
    if (!self)
        co_return;
    if (m_hooks.buildTopMoversColumns)
        m_hooks.buildTopMoversColumns();
    // Both hooks are needed, since one schedules the other.
    if (m_hooks.afterNextFrame && m_hooks.firstFrameStep)
        m_hooks.afterNextFrame(m_hooks.firstFrameStep);
    wireWindows();
    if (m_hooks.baseStart)
        m_hooks.baseStart();
}

void DesktopHomeStart::wireWindows() {
    // An existing subscription is kept, so wiring twice does not reconcile twice per event. The
    // callback holds its own copy of the hook and does not refer to this object.
    if (m_windowEvents && m_hooks.reconcileSecondaryWindows && !m_unsubscribe) {
        auto reconcile = m_hooks.reconcileSecondaryWindows;
        m_unsubscribe = m_windowEvents->subscribe([reconcile](const QString& event) {
            if (event == QLatin1String(WindowEventSource::windowsChanged))
                reconcile();
        });
    }
    if (!m_multiWindow || !m_hooks.secondaryWindowHandler)
        return;
    // Without a definition calls from secondary windows stay unanswered.
    if (m_multiWindow->currentWindowDefinition())
        m_multiWindow->setMethodHandler(m_hooks.secondaryWindowHandler);
}

} // namespace app::session
