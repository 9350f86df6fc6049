/*
 * In-memory versions of the engine's plugin and service interfaces that touch no real window,
 * network or device. Public fields serve both ways: tests set them to choose answers or failures,
 * and read them to see what the application asked for. Failure flags raise std::runtime_error from
 * the query or request they cover.
 */
#pragma once

#include "engine/api/plugins/connectivity.h"
#include "engine/api/plugins/multi_window.h"
#include "engine/api/plugins/screen_retriever.h"
#include "engine/api/plugins/simple_plugins.h"
#include "engine/api/plugins/window_manager.h"
#include "engine/api/services.h"

#include <QStringList>
#include <stdexcept>

namespace testing {

// Records every request in order, so tests can check what was asked and in which sequence.
class FakeWindowManager final : public engine::WindowManagerPlugin {
    Q_OBJECT
public:
    // Holds the request names in call order; the state getters add nothing. Flags are written as
    // numbers, as in "setPreventClose(1)".
    QStringList calls;
    engine::WindowOptions options;
    bool minimized = false, maximized = false, visible = false, preventClose = false;
    std::function<void()> ready;
    // Set to false to hold the callback back; the test then calls ready() itself when the window
    // should count as ready.
    bool runReadyAtOnce = true;

    void ensureInitialized() override { calls << "ensureInitialized"; }
    void setPreventClose(bool p) override {
        preventClose = p, calls << QStringLiteral("setPreventClose(%1)").arg(p);
    }
    bool isPreventClose() const override { return preventClose; }
    // The comma operator logs the call and then yields true, so setting an icon succeeds whatever
    // the path.
    bool setIcon(const QString&) override { return calls << "setIcon", true; }
    void waitUntilReadyToShow(const engine::WindowOptions& o, std::function<void()> r) override {
        calls << "waitUntilReadyToShow";
        options = o;
        ready = std::move(r);
        // The request is logged before the callback runs, so whatever the callback asks for, such
        // as show, comes after it in calls.
        if (runReadyAtOnce && ready)
            ready();
    }
    void show() override { visible = true, calls << "show"; }
    void hide() override { visible = false, calls << "hide"; }
    void focus() override { calls << "focus"; }
    void centre() override { calls << "centre"; }
    void setHasShadow(bool s) override { calls << QStringLiteral("setHasShadow(%1)").arg(s); }
    void setAsFrameless() override { calls << "setAsFrameless"; }
    void maximize() override { maximized = true, calls << "maximize"; }
    void unmaximize() override { maximized = false, calls << "unmaximize"; }
    // Leaves maximized alone, so a maximized window that is minimized and restored still reports
    // itself maximized.
    void minimize() override { minimized = true, calls << "minimize"; }
    void restore() override { minimized = false, calls << "restore"; }
    bool isMaximized() const override { return maximized; }
    bool isMinimized() const override { return minimized; }
    bool isVisible() const override { return visible; }
    // From here to setBackgroundColor only the name is logged; the value passed in is dropped.
    void setTitle(const QString&) override { calls << "setTitle"; }
    void setSize(const QSizeF&) override { calls << "setSize"; }
    void setMinimumSize(const QSizeF&) override { calls << "setMinimumSize"; }
    void setBackgroundColor(quint32) override { calls << "setBackgroundColor"; }
    void startDragging() override { calls << "startDragging"; }
    void destroy() override { calls << "destroy"; }
    // Neither close nor destroy changes visible or looks at preventClose; both just leave their
    // name in the log.
    void close() override { calls << "close"; }
};

class FakeScreenRetriever final : public engine::ScreenRetrieverPlugin {
    Q_OBJECT
public:
    QList<engine::DisplayInfo> displays{
        {"0", "fake", QSizeF(1920, 1080), QRectF(0, 0, 1920, 1040), 1.0}};
    // Affects getAllDisplays() only; primaryDisplay() keeps answering.
    bool fail = false;
    QList<engine::DisplayInfo> getAllDisplays() const override {
        if (fail)
            throw std::runtime_error("display query refused");
        return displays;
    }
    // With an empty list, value(0) gives a default-constructed DisplayInfo instead of reading out
    // of range.
    engine::DisplayInfo primaryDisplay() const override { return displays.value(0); }
};

class FakeConnectivity final : public engine::ConnectivityPlugin {
    Q_OBJECT
public:
    QList<engine::ConnectivityKind> kinds{engine::ConnectivityKind::ethernet};
    bool fail = false;
    QList<engine::ConnectivityKind> checkConnectivity() override {
        if (fail)
            throw std::runtime_error("connectivity query failed");
        return kinds;
    }
    // Stores the new kinds before the signal, so a slot that calls checkConnectivity() gets the
    // same list. Assigning kinds directly changes the answer without a signal.
    void set(QList<engine::ConnectivityKind> k) {
        kinds = std::move(k);
        Q_EMIT connectivityChanged(kinds);
    }
};

class FakeMultiWindow final : public engine::MultiWindowPlugin {
    Q_OBJECT
public:
    // Reset this to std::nullopt to test a process that has no window definition.
    std::optional<engine::WindowDefinition> definition = engine::WindowDefinition{};
    QStringList created;
    QList<std::tuple<qint64, QString, QVariant>> invoked;
    MethodHandler handler;
    QList<qint64> shown, closed;
    // The id is the list's size after the append, so the first window gets 1; 0 stands for the
    // main window.
    qint64 createWindow(const QString& args) override { return created << args, created.size(); }
    std::optional<engine::WindowDefinition> currentWindowDefinition() const override {
        return definition;
    }
    // The main window and every created window that was not closed.
    QList<qint64> windowIds() const override {
        // After three creations and closeWindow(2) this gives 0, 1, 3. The created list keeps
        // closed windows, so an id is not handed out twice.
        QList<qint64> ids{0};
        for (qint64 id = 1; id <= created.size(); ++id)
            if (!closed.contains(id))
                ids << id;
        return ids;
    }
    // Records the call and returns an invalid QVariant. The stored handler is not run; a test
    // plays the other window by calling handler itself.
    QVariant invokeMethod(qint64 target, const QString& method, const QVariant& args) override {
        invoked.append({target, method, args});
        return {};
    }
    void setMethodHandler(MethodHandler h) override { handler = std::move(h); }
    void showWindow(qint64 id) override { shown << id; }
    void closeWindow(qint64 id) override { closed << id; }
};

class FakeUrlLauncher final : public engine::UrlLauncherPlugin {
    Q_OBJECT
public:
    QList<QUrl> launched;
    bool succeed = true;
    bool canLaunch(const QUrl& u) const override { return u.scheme() == QLatin1String("https"); }
    // A URL that is not https is turned down and not recorded. With succeed false an https URL is
    // recorded and false is still returned.
    bool launch(const QUrl& u) override {
        if (!canLaunch(u))
            return false;
        launched << u;
        return succeed;
    }
};

class FakeWebView final : public engine::WebViewPlugin {
    Q_OBJECT
public:
    QString folder;
    // Reports success for any folder, but hasEnvironment() goes by the stored name, so an empty
    // one still counts as no environment.
    bool createEnvironment(const QString& f) override { return folder = f, true; }
    bool hasEnvironment() const override { return !folder.isEmpty(); }
    QString userDataFolder() const override { return folder; }
    QObject* profile() const override { return nullptr; }
};

class FakeWakeLock final : public engine::WakeLock {
public:
    bool enabled = false, refuse = false;
    void enable() override {
        // Throws before enabled changes, so a refused request leaves the lock as it was.
        if (refuse)
            throw std::runtime_error("inhibit refused");
        enabled = true;
    }
    void disable() override { enabled = false; }
    bool isEnabled() const override { return enabled; }
};

class FakeDeviceInfo final : public engine::DeviceInfoSource {
public:
    engine::DeviceInfo info{"TEST-PC", "debian", "12", "machine-1"};
    engine::DeviceInfo deviceInfo() const override { return info; }
};

} // namespace testing
