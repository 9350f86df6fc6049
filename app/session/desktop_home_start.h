#pragma once

#include "app/session/package_info.h"

#include <QObject>
#include <QSizeF>
#include <functional>
#include <qcoro/qcorotask.h>

namespace engine {
class MultiWindowPlugin;
class ScreenRetrieverPlugin;
} // namespace engine

namespace app::session {

// Notifications of the multi-window service to this window, by name.
class WindowEventSource {
public:
    static constexpr auto windowsChanged = "windowsChanged";
    virtual ~WindowEventSource();
    // Calls `callback` with each notification's name; the returned action ends the subscription.
    virtual std::function<void()> subscribe(std::function<void(const QString& event)> callback) = 0;
};

// What the start calls in the workspace. Each may be empty.
struct DesktopHomeStartHooks {
    std::function<void()> buildTopMoversColumns;
    // Runs the callback once after the next frame is drawn.
    std::function<void(std::function<void()>)> afterNextFrame;
    // Lays out the current page's panels (once) and runs the session start.
    std::function<void()> firstFrameStep;
    std::function<void()> reconcileSecondaryWindows;
    // The handler of calls that secondary windows address to this window.
    std::function<QVariant(qint64, const QString&, const QVariant&)> secondaryWindowHandler;
    std::function<void()> baseStart;
};

// The start of the desktop home controller ("/DBase"): display size, package information, the
// top-30 movers columns, the first-frame work and the wiring to secondary windows. A failing step
// is logged and the start goes on with defaults, so the session watch is always scheduled.
class DesktopHomeStart : public QObject {
    Q_OBJECT
public:
    // Used until a display is reported.
    static QSizeF defaultDisplaySize() { return {1920, 1080}; }

    DesktopHomeStart(engine::ScreenRetrieverPlugin* screens, PackageInfoCache& packageInfo,
                     engine::MultiWindowPlugin* multiWindow, WindowEventSource* windowEvents,
                     DesktopHomeStartHooks hooks, QObject* parent = nullptr);
    ~DesktopHomeStart() override;

    QCoro::Task<> run();
    // Ends the window-change subscription; the controller closes.
    void close();

    QSizeF displaySize() const { return m_displaySize; }
    const PackageInfo& packageInfo() const { return m_packageInfo; }

private:
    void wireWindows();

    engine::ScreenRetrieverPlugin* m_screens;
    PackageInfoCache& m_packageCache;
    engine::MultiWindowPlugin* m_multiWindow;
    WindowEventSource* m_windowEvents;
    DesktopHomeStartHooks m_hooks;
    QSizeF m_displaySize = defaultDisplaySize();
    PackageInfo m_packageInfo;
    std::function<void()> m_unsubscribe;
};

} // namespace app::session
