/*
 * Starts the application against a fake host and a fake clock and checks what the start did to the
 * window, the root view, the settings and the log. Each case first prepares its temporary folder,
 * its host fakes or its arguments, because startApplication reads them during the call. The
 * results are then read from the recorded window calls and options, from the route of the root
 * view, from the returned instance or from the log file. No case reuses the folder, clock or host
 * of another.
 */
#include "app/core/app_instance.h"
#include "app/core/theme/theme_controller.h"
#include "app/terminal/ui/app_main.h"
#include "app/terminal/ui/root_view.h"
#include "engine/api/clock.h"
#include "engine/api/preference_store.h"
#include "support/build_paths.h"
#include "support/fake_app_host.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace app::core;

namespace {
// A log that cannot be opened reads as empty text, so a contains() check on it fails instead of
// crashing.
QString readLog(const QTemporaryDir& dir) {
    QFile f(dir.filePath("Velmora/startup.log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
// findChild searches the view's descendants at every depth. Without a root view the result is a
// null string, which matches none of the expected routes, so the comparison fails cleanly.
QString routeOf(testing::FakeAppHost& host) {
    auto* root = host.view()->findChild<app::terminal::ui::RootView*>();
    return root ? root->currentRoute() : QString();
}
// The parent folder is made first because QFile creates the file but no folders. The file closes
// when f leaves scope, so the bytes are on disk before the start that reads them.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}
} // namespace

class TestAppStart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With no arguments and no stored theme this is the plain main window. The checks follow
    // startApplication directly, so the ready callback must have run by the time it returns.
    void mainWindowSequence() {
        QTemporaryDir dir;
        engine::FakeClock clock;
        testing::FakeAppHost host;
        auto* instance = app::terminal::ui::startApplication(&host, clock, dir.path());
        auto* wm = host.windowManager;
        QVERIFY(host.wakeLock->enabled);
        QCOMPARE(host.webView->folder, QDir(dir.path()).filePath("Velmora/orvex/WebView2"));
        QCOMPARE(instance->flavor(), FlavorTypes::orvex);
        // Initialise, intercept close, hand over the options; the ready callback then shows the
        // window in its fixed order.
        const QStringList expected{"ensureInitialized",
                                   "setPreventClose(1)",
                                   "waitUntilReadyToShow",
                                   "show",
                                   "focus",
                                   "centre",
                                   "setHasShadow(0)",
                                   "setAsFrameless"};
        QCOMPARE(wm->calls, expected);
        // The size depends on the displays the host reports: with none it is 1280 by 720, as
        // failingStepsAreLoggedAndStartGoesOn shows.
        QCOMPARE(*wm->options.size, QSizeF(1536, 864));
        QCOMPARE(*wm->options.minimumSize, QSizeF(1280, 720));
        // The opaque background of fullDark, the theme used when no preference is stored.
        QCOMPARE(*wm->options.backgroundArgb, 0xFF030406u);
        QCOMPARE(*wm->options.title, QStringLiteral("Orvex Quintaro"));
        QCOMPARE(routeOf(host), QStringLiteral("/DLogin"));
        QVERIFY(instance->currentWindowId().isEmpty());
        QVERIFY(host.framesScheduled > 0);
    }

    void rootFollowsTheTheme() {
        QTemporaryDir dir;
        engine::FakeClock clock;
        testing::FakeAppHost host;
        auto* instance = app::terminal::ui::startApplication(&host, clock, dir.path());
        host.view()->resize(400, 300);
        QLabel* label = host.view()->findChild<QLabel*>();
        QVERIFY(label);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
        // The sign-in page paints the theme's background under two faint glows of the primary
        // colour, so a corner pixel is the background tinted, dark or light with the theme.
        const QColor dark = host.view()->grab().toImage().pixelColor(2, 2);
        // The lightness runs from 0 to 255. The dark background 0x030406 alone has about (3 + 6) /
        // 2 = 4 and the light one 0xEDEFF2 about (237 + 242) / 2 = 239, so the limits 60 and 200
        // leave room for the tint.
        QVERIFY2(dark.lightness() < 60, qPrintable(dark.name()));
        instance->themeController().applyThemeType(ThemeType::light);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor::fromRgba(0xFF06161C));
        const QColor light = host.view()->grab().toImage().pixelColor(2, 2);
        QVERIFY2(light.lightness() > 200, qPrintable(light.name()));
    }

    void settingsComeFromTheDataFolder() {
        QTemporaryDir dir, program;
        // QFile::copy does not create folders, so data must exist before the settings file is
        // copied into it.
        QDir(program.path()).mkpath("data");
        QVERIFY(QFile::copy(testing::sourceDir() + "/assets/config/velmora.json",
                            program.filePath("data/velmora.json")));
        engine::FakeClock clock;
        testing::FakeAppHost host;
        host.programDir = program.path();
        auto* instance = app::terminal::ui::startApplication(&host, clock, dir.path());
        QVERIFY2(instance->configError().isEmpty(), qPrintable(instance->configError()));
        // The installed settings point at the local sandbox only.
        QCOMPARE(QUrl(instance->config().apiOrigin).host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(instance->config().internetProbeHost, QStringLiteral("127.0.0.1"));
        QVERIFY(instance->connectivity());
        // Without a settings file the instance still starts and says why calls cannot work.
        testing::FakeAppHost bare;
        // The second start shares the folder and clock with the first but keeps the host's default
        // program folder, so its log entry lands in the same startup.log.
        auto* second = app::terminal::ui::startApplication(&bare, clock, dir.path());
        QVERIFY(!second->configError().isEmpty());
        QVERIFY(readLog(dir).contains("  loadConfig failed: "));
    }

    void minimisedWindowIsRestoredFirst() {
        QTemporaryDir dir;
        engine::FakeClock clock;
        testing::FakeAppHost host;
        host.windowManager->minimized = true;
        app::terminal::ui::startApplication(&host, clock, dir.path());
        const QStringList& calls = host.windowManager->calls;
        // indexOf gives -1 for a missing call. Without restore the left side is 0, which show
        // cannot match because ensureInitialized comes first, so the check also proves that
        // restore happened.
        QCOMPARE(calls.indexOf("restore") + 1, calls.indexOf("show"));
    }

    void storedThemeColoursTheWindow() {
        QTemporaryDir dir;
        writeFile(dir.filePath("Velmora/preferences.json"), R"({"current_theme_type":"halfDark"})");
        engine::FakeClock clock;
        testing::FakeAppHost host;
        app::terminal::ui::startApplication(&host, clock, dir.path());
        QCOMPARE(*host.windowManager->options.backgroundArgb, 0xFF090B0Eu);
    }

    void failingStepsAreLoggedAndStartGoesOn() {
        QTemporaryDir dir;
        writeFile(dir.filePath("Velmora/preferences.json"), "not json");
        engine::FakeClock clock;
        testing::FakeAppHost host;
        // Together with the broken preference file, these break four separate steps in one start,
        // to show that none of them stops the start.
        host.wakeLock->refuse = true;
        host.multiWindow->definition.reset();
        host.screens->displays.clear();
        auto* instance = app::terminal::ui::startApplication(&host, clock, dir.path());
        const QString log = readLog(dir);
        // This entry is matched by its beginning only; those below include the newline and so fix
        // the end of the line too.
        QVERIFY2(log.contains("  openPreferenceStore failed: preference file is not a JSON object"),
                 qPrintable(log));
        QVERIFY(log.contains("  wakelock failed: inhibit refused\n"));
        QVERIFY(log.contains("  getAllDisplays() returned no displays\n"));
        QVERIFY(log.contains(
            "  multiWindow.currentWindowDefinition failed: Failed to get window definition\n"));
        // It still runs, on an in-memory store, with the fallback display size.
        QVERIFY(!instance->preferences().isPersistent());
        QCOMPARE(*host.windowManager->options.size, QSizeF(1280, 720));
        QCOMPARE(routeOf(host), QStringLiteral("/DLogin"));
    }

    void iconIsSetOnlyWhenPresent() {
        QTemporaryDir dir, assets;
        engine::FakeClock clock;
        testing::FakeAppHost without;
        without.assetDir = assets.path();
        app::terminal::ui::startApplication(&without, clock, dir.path());
        QVERIFY(!without.windowManager->calls.contains("setIcon"));
        // The content is no real icon: the presence of the file alone decides. Both starts share
        // the asset folder, so this file is what differs between them.
        writeFile(assets.filePath("assets/images/app_icon_orvex.ico"), "icon");
        testing::FakeAppHost with;
        with.assetDir = assets.path();
        app::terminal::ui::startApplication(&with, clock, dir.path());
        QVERIFY(with.windowManager->calls.contains("setIcon"));
    }

    // The page set starts on its own sign-in page; everything else of the start is the same.
    // The page set opens in a portrait window of its own shape with its title bar kept; the
    // desktop in the frameless landscape window.
    void startRouteByArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<bool>("frameless");
        const QSizeF desktop(1536, 864), pageSet(480, 900);
        QTest::newRow("no arguments") << QStringList{} << "/DLogin" << desktop << true;
        QTest::newRow("page set") << QStringList{"--page-set"} << "/Login" << pageSet << false;
        QTest::newRow("page set among others")
            << QStringList{"--verbose", "--page-set"} << "/Login" << pageSet << false;
        // The switch is compared as a whole argument; a prefix match would take this for
        // --page-set.
        QTest::newRow("a look-alike is not the switch")
            << QStringList{"--page-sets"} << "/DLogin" << desktop << true;
    }
    void startRouteByArguments() {
        QFETCH(QStringList, args);
        QFETCH(QString, route);
        QFETCH(QSizeF, size);
        QFETCH(bool, frameless);
        QTemporaryDir dir;
        engine::FakeClock clock;
        testing::FakeAppHost host(args);
        app::terminal::ui::startApplication(&host, clock, dir.path());
        QCOMPARE(routeOf(host), route);
        QCOMPARE(*host.windowManager->options.size, size);
        QCOMPARE(*host.windowManager->options.titleBarStyle,
                 frameless ? QStringLiteral("hidden") : QStringLiteral("normal"));
        QCOMPARE(host.windowManager->calls.contains("setAsFrameless"), frameless);
        QVERIFY(host.windowManager->calls.contains("show"));
    }

    void secondaryWindow_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QString>("windowId");
        // The width 900 comes from w, while the height, absent from the JSON, keeps the default
        // 864. The window id is the JSON's "12", not the second argument "2".
        QTest::newRow("configured")
            << QStringList{"multi_window", "2", R"({"w":900,"name":"Depth","id":"12"})"}
            << QSizeF(900, 864) << "12";
        // Unparsable JSON counts as none: default size and empty id, and the window still opens.
        QTest::newRow("broken configuration")
            << QStringList{"multi_window", "2", "{"} << QSizeF(1536, 864) << "";
        QTest::newRow("no configuration") << QStringList{"multi_window"} << QSizeF(1536, 864) << "";
    }
    void secondaryWindow() {
        QFETCH(QStringList, args);
        QFETCH(QSizeF, size);
        QFETCH(QString, windowId);
        QTemporaryDir dir;
        engine::FakeClock clock;
        testing::FakeAppHost host(args);
        auto* instance = app::terminal::ui::startApplication(&host, clock, dir.path());
        auto* wm = host.windowManager;
        QCOMPARE(routeOf(host), QStringLiteral("/DSecondary"));
        QCOMPARE(*wm->options.size, size);
        QCOMPARE(*wm->options.titleBarStyle, QStringLiteral("normal"));
        QVERIFY(!wm->options.backgroundArgb.has_value());
        // For the main window setHasShadow and setAsFrameless follow centre; here the sequence
        // ends with it.
        QCOMPARE(wm->calls.last(), QStringLiteral("centre"));
        QVERIFY(!wm->calls.contains("setAsFrameless"));
        QCOMPARE(instance->currentWindowId(), windowId);
    }
};

// QTEST_MAIN creates the QApplication that widgets need, and the moc include is required because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestAppStart)
#include "test_app_start.moc"
