/*
 * Runs DesktopHomeStart against fakes for the screens, the package information, the secondary
 * windows and their events, and checks what the start leaves behind. The fakes can be told to fail
 * or to lack a definition, while StartLog supplies the hooks and records the order in which they
 * are called. A start has to get through to the base step even when its services throw or are
 * null. Package information lives in a cache that outlasts one start, and the window event
 * subscription ends with the start that made it.
 */
#include "app/session/desktop_home_start.h"
#include "engine/api/plugins/multi_window.h"
#include "engine/api/plugins/screen_retriever.h"

#include <QtTest>
#include <stdexcept>

using namespace app::session;

namespace {

class FakeScreens : public engine::ScreenRetrieverPlugin {
public:
    bool fail = false;
    QList<engine::DisplayInfo> getAllDisplays() const override {
        if (fail)
            throw std::runtime_error("no display service");
        engine::DisplayInfo d;
        d.size = QSizeF(2560, 1440);
        return {d};
    }
    // Left empty: of the two display calls in this fake, getAllDisplays() is the one that gives a
    // size.
    engine::DisplayInfo primaryDisplay() const override { return {}; }
};

class FakePackageSource : public PackageInfoSource {
public:
    int loads = 0;
    bool fail = false;
    QCoro::Task<PackageInfo> load() override {
        // Counted before the failure check, so a failed attempt counts as well. The exception is
        // kept in the task and comes out where the task is awaited.
        ++loads;
        if (fail)
            throw std::runtime_error("no package information");
        PackageInfo info{"Velmora", "velmora", "1.0.15", "15"};
        co_return info;
    }
};

class FakeMultiWindow : public engine::MultiWindowPlugin {
public:
    bool hasDefinition = true;
    MethodHandler handler;
    qint64 createWindow(const QString&) override { return -1; }
    std::optional<engine::WindowDefinition> currentWindowDefinition() const override {
        if (!hasDefinition)
            return std::nullopt;
        return engine::WindowDefinition{};
    }
    QList<qint64> windowIds() const override { return {0}; }
    QVariant invokeMethod(qint64, const QString&, const QVariant&) override { return {}; }
    void setMethodHandler(MethodHandler h) override { handler = std::move(h); }
    void showWindow(qint64) override {}
    void closeWindow(qint64) override {}
};

class FakeWindowEvents : public WindowEventSource {
public:
    std::function<void(const QString&)> callback;
    int subscriptions = 0;
    // The returned function ends the subscription by clearing the callback. It captures this, so
    // the fake has to outlive the start that holds the function; the tests declare the fake first.
    std::function<void()> subscribe(std::function<void(const QString&)> cb) override {
        ++subscriptions;
        callback = std::move(cb);
        return [this] { callback = nullptr; };
    }
    void emitEvent(const QString& e) {
        if (callback)
            callback(e);
    }
};

// The hooks capture this, so a log must stay in place and outlive the start that received them.
// The postponed step waits in pendingFrame until a test runs it, which makes the state between the
// start and the first frame visible.
struct StartLog {
    QStringList steps;
    std::function<void()> pendingFrame;
    int reconciles = 0;
    DesktopHomeStartHooks hooks() {
        DesktopHomeStartHooks h;
        h.buildTopMoversColumns = [this] { steps << "columns"; };
        h.afterNextFrame = [this](std::function<void()> fn) {
            steps << "frame scheduled";
            pendingFrame = std::move(fn);
        };
        h.firstFrameStep = [this] { steps << "first frame"; };
        // Counted apart from steps, so window events do not disturb the exact step lists the tests
        // compare.
        h.reconcileSecondaryWindows = [this] { ++reconciles; };
        h.secondaryWindowHandler = [](qint64, const QString&, const QVariant&) {
            return QVariant("Acknowledged by Main Window");
        };
        h.baseStart = [this] { steps << "base"; };
        return h;
    }
};

} // namespace

class TestHomeStart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsInOrder() {
        FakeScreens screens;
        FakePackageSource source;
        PackageInfoCache cache(source);
        FakeMultiWindow mw;
        FakeWindowEvents events;
        StartLog log;
        DesktopHomeStart start(&screens, cache, &mw, &events, log.hooks());
        QCoro::waitFor(start.run());
        QCOMPARE(start.displaySize(), QSizeF(2560, 1440));
        QCOMPARE(start.packageInfo().version, QStringLiteral("1.0.15"));
        // The frame step is scheduled before the base start but has not run yet: "first frame"
        // joins the list once the test calls pendingFrame itself.
        QCOMPARE(log.steps, (QStringList{"columns", "frame scheduled", "base"}));
        log.pendingFrame();
        QCOMPARE(log.steps.last(), QStringLiteral("first frame"));
        QVERIFY(mw.handler);
        QCOMPARE(mw.handler(1, "message_from_secondary", {}).toString(),
                 QStringLiteral("Acknowledged by Main Window"));
    }

    void failingStepsContinueWithDefaults() {
        FakeScreens screens;
        screens.fail = true;
        FakePackageSource source;
        source.fail = true;
        PackageInfoCache cache(source);
        StartLog log;
        // Two services throw and two are null. An exception that left run() would come out of
        // waitFor and fail the test, so reaching the checks shows that the start absorbed both.
        DesktopHomeStart start(&screens, cache, nullptr, nullptr, log.hooks());
        QCoro::waitFor(start.run());
        QCOMPARE(start.displaySize(), DesktopHomeStart::defaultDisplaySize());
        QCOMPARE(log.steps, (QStringList{"columns", "frame scheduled", "base"}));
    }

    void packageInfoIsKeptForTheNextHome() {
        FakePackageSource source;
        PackageInfoCache cache(source);
        StartLog log;
        // Two homes in turn share one cache: the first start loads, the second finds build number
        // 15 already there, and the load count stays at 1.
        for (int i = 0; i < 2; ++i) {
            DesktopHomeStart start(nullptr, cache, nullptr, nullptr, log.hooks());
            QCoro::waitFor(start.run());
            QCOMPARE(start.packageInfo().buildNumber, QStringLiteral("15"));
        }
        QCOMPARE(source.loads, 1);
    }

    void onlyWindowChangesReconcileUntilClosed() {
        FakePackageSource source;
        PackageInfoCache cache(source);
        FakeMultiWindow mw;
        mw.hasDefinition = false;
        FakeWindowEvents events;
        StartLog log;
        {
            DesktopHomeStart start(nullptr, cache, &mw, &events, log.hooks());
            QCoro::waitFor(start.run());
            events.emitEvent("windowFocused");
            QCOMPARE(log.reconciles, 0);
            events.emitEvent(WindowEventSource::windowsChanged);
            events.emitEvent(WindowEventSource::windowsChanged);
            QCOMPARE(log.reconciles, 2);
            QVERIFY(!mw.handler); // no definition: no handler
        }
        // The controller closed: its subscription ended with it.
        events.emitEvent(WindowEventSource::windowsChanged);
        QCOMPARE(log.reconciles, 2);
        QCOMPARE(events.subscriptions, 1);
    }
};

QTEST_GUILESS_MAIN(TestHomeStart)
#include "test_session_home_start.moc"
