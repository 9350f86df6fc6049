/*
 * Runs the start-up sequence of one application instance, from an empty host window to a started
 * route. The instance gets its log, flavor, preferences and configuration first, because the later
 * steps read them or write to the log. Then come the embedded browser, the wake lock, the window
 * manager, the icon and the display size. The entry arguments decide at the end between a
 * secondary window, the main window and a page-set window. Steps run through runStartupStep() may
 * fail without stopping start-up.
 */
#include "app/terminal/ui/app_main.h"

#include "app/core/app_instance.h"
#include "app/core/startup/start_route.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/theme/ui/app_theme_style.h"
#include "app/terminal/ui/lifecycle_log.h"
#include "app/terminal/ui/root_view.h"
#include "app/terminal/ui/window_callbacks.h"
#include "app/ui_kit/ui/controls/web_engine_loader.h"
#include "app/workspace/ui/close_confirmation.h"
#include "engine/api/app_host.h"
#include "engine/api/clock.h"
#include "engine/api/plugin_registrar.h"
#include "engine/api/plugins/multi_window.h"
#include "engine/api/plugins/plugin_names.h"
#include "engine/api/plugins/screen_retriever.h"
#include "engine/api/plugins/simple_plugins.h"
#include "engine/api/plugins/window_manager.h"
#include "engine/api/services.h"
#include "platform/services/json_preference_store.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QVBoxLayout>
#include <QWidget>
#include <exception>

namespace app::terminal::ui {

using namespace app::core::ui;
using namespace app::core;

namespace p = engine::plugins;

namespace {

// Runs one named start-up step; a failure is written to the start-up log and start-up goes on.
void runStartupStep(const StartupLog& log, const QString& name,
                    const std::function<void()>& action) {
    // Both handlers are needed: the first keeps the exception's text, the second stops anything
    // thrown that is not a std::exception. Steps below throw on purpose to get their log line, so
    // a missing wake lock is logged as "wakelock failed: no wake lock on this desktop".
    try {
        action();
    } catch (const std::exception& e) {
        log.append(name + QStringLiteral(" failed: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        log.append(name + QStringLiteral(" failed: unknown error"));
    }
}

// A plugin may be absent, so code below that calls one directly tests the pointer for null first.
template <typename T> T* plugin(engine::AppHost* host, QLatin1StringView name) {
    return host->registrar().get<T>(QString(name));
}

} // namespace

// Uses the system clock and the user's real data folder; the returned instance can be dropped
// because the host has adopted it.
void startApplication(engine::AppHost* host) {
    startApplication(host, engine::SystemClock::instance(), platform::localAppDataFolder());
}

AppInstance* startApplication(engine::AppHost* host, engine::Clock& clock,
                              const QString& localAppData) {
    auto* view = qobject_cast<QWidget*>(host->rootView());
    auto* instance = new AppInstance(host, clock);
    // Handed over before the first step, so the host already has the instance if a later call
    // throws.
    host->adoptApplication(instance);
    instance->setStartupLog(StartupLog(localAppData));
    const StartupLog& log = instance->startupLog();

    // Set early, because the browser's data folder and the icon's file name below are both built
    // from the flavor's code.
    instance->setFlavor(FlavorTypes::orvex);
    const QString firmFolder = QDir(localAppData).filePath(QStringLiteral("Velmora"));
    instance->openPreferenceStore(QDir(firmFolder).filePath(QStringLiteral("preferences.json")));
    instance->loadConfig(QDir(host->programFolder()).filePath(QStringLiteral("data/velmora.json")));
    instance->connectivity();
    installDesktopLifecycleLog(*instance);

    // The embedded browser keeps its data beside the program's own.
    if (auto* web = plugin<engine::WebViewPlugin>(host, p::kWebView)) {
        const QString folder =
            QDir(firmFolder).filePath(flavorCode(instance->flavor()) + QStringLiteral("/WebView2"));
        // The profile is made by the web module, loaded when a web view first asks for it.
        web->setProfileMaker([](const QString& storage, const QString& cache) -> QObject* {
            ui_kit::ui::WebEngineModule* engine = ui_kit::ui::webEngine();
            return engine ? engine->makeProfile(QStringLiteral("velmora"), storage, cache, nullptr)
                          : nullptr;
        });
        // The folder is recorded on the instance only when the environment was created. A false
        // return or an exception leaves it unset and start-up goes on.
        try {
            if (web->createEnvironment(folder))
                instance->setWebViewDataFolder(folder);
        } catch (...) {
        }
    }

    runStartupStep(log, QStringLiteral("wakelock"), [host] {
        if (!host->services().wakeLock)
            throw std::runtime_error("no wake lock on this desktop");
        host->services().wakeLock->enable();
    });

    auto* wm = plugin<engine::WindowManagerPlugin>(host, p::kWindowManager);
    runStartupStep(log, QStringLiteral("windowManager.ensureInitialized"), [wm] {
        if (!wm)
            throw std::runtime_error("window manager not registered");
        wm->ensureInitialized();
    });
    // Done before the kind of launch is known, so it covers main and secondary windows alike.
    if (wm)
        wm->setPreventClose(true);

    const QString icon = QDir(host->assetFolder())
                             .filePath(QStringLiteral("assets/images/app_icon_") +
                                       flavorCode(instance->flavor()) + QStringLiteral(".ico"));
    // A missing icon file is passed over without a log line; a file that exists but cannot be set,
    // or a missing window manager, is logged.
    if (QFileInfo::exists(icon))
        runStartupStep(log, QStringLiteral("setIcon"), [wm, icon] {
            if (!wm || !wm->setIcon(icon))
                throw std::runtime_error("the icon could not be set");
        });

    // Probed ahead of the branch, because the window options of all three kinds of window are
    // worked out from it.
    const QSizeF display =
        probeDisplaySize(plugin<engine::ScreenRetrieverPlugin>(host, p::kScreenRetriever),
                         [&log](const QString& line) { log.append(line); });

    const SecondaryLaunch launch = parseSecondaryLaunch(host->entryArguments());
    ThemeController& theme = instance->themeController();
    auto* root = placeRootView(*instance, view);

    if (launch.isSecondary) {
        // Bad arguments are logged but do not stop the launch; the window opens with whatever
        // configuration was parsed.
        if (!launch.problem.isEmpty())
            log.append(QStringLiteral("secondary window arguments: ") + launch.problem);
        logSecondaryLaunch(launch);
        // Stored before root->start(), so that what the route opens can already read it.
        instance->setSecondaryLaunch(launch);
        const engine::WindowOptions options = secondaryWindowOptions(display, launch.config);
        if (wm)
            wm->waitUntilReadyToShow(options, [wm] { centreSecondaryWindow(wm); });
        root->start(QStringLiteral("/DSecondary"), options.size);
    } else {
        // An empty route stands for the ordinary desktop window. Any other, "/Login" for instance,
        // takes the page-set options and showPageSetWindowWhenReady(), and is passed on to
        // root->start().
        const QString startRoute = mainWindowStartRoute(host->entryArguments());
        const quint32 background = themeWindowBackground(theme.themeType());
        // The page set's pages are laid out for a portrait screen; its window takes that shape.
        const engine::WindowOptions options = startRoute.isEmpty()
                                                  ? mainWindowOptions(display, background)
                                                  : pageSetWindowOptions(display, background);
        if (wm) {
            // Captures by value, since the callback may run after this function has returned and
            // its locals are gone.
            wm->waitUntilReadyToShow(options, [wm, pageSet = !startRoute.isEmpty()] {
                if (pageSet)
                    showPageSetWindowWhenReady(wm);
                else
                    showMainWindowWhenReady(wm);
            });
            app::workspace::ui::installMainWindowCloseHandling(*instance, root, wm);
        }
        runStartupStep(log, QStringLiteral("multiWindow.currentWindowDefinition"), [host] {
            logMainWindowId(plugin<engine::MultiWindowPlugin>(host, p::kMultiWindow));
        });
        root->start(startRoute, std::nullopt);
    }
    host->scheduleFrame();
    return instance;
}

} // namespace app::terminal::ui
