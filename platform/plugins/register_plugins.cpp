/*
 * Equips an engine for this desktop with its platform plugins and host services. The window id is
 * read from the engine's own entry arguments, so one function serves first and secondary windows
 * alike. The hook must be installed before the first secondary window is created, since the
 * callback is what gives a new engine its plugins.
 */
#include "platform/plugins/register_plugins.h"

#include "engine/api/plugins/plugin_names.h"
#include "engine/host/engine.h"
#include "engine/host/engine_view.h"
#include "platform/host_services/host_services.h"
#include "platform/plugins/connectivity/qt_connectivity.h"
#include "platform/plugins/minimal/minimal_plugins.h"
#include "platform/plugins/multi_window/qt_multi_window.h"
#include "platform/plugins/screen_retriever/qt_screen_retriever.h"
#include "platform/plugins/url_launcher/desktop_url_launcher.h"
#include "platform/plugins/web_view/web_engine_environment.h"
#include "platform/plugins/window_manager/qt_window_manager.h"

#include <QWidget>

namespace platform {

namespace p = engine::plugins;

void registerAllPlugins(engine::Engine* engine) {
    if (!engine)
        return;
    engine::PluginRegistrar& r = engine->registrar();
    // Both pointers are null when the view object is not a widget; the plugins that receive them
    // test for that.
    QWidget* view = qobject_cast<QWidget*>(r.viewObject());
    QWidget* window = view ? view->window() : nullptr;
    const auto def = QtMultiWindow::definitionFromArguments(engine->project().entryPointArguments);

    r.registerPlugin(p::kConnectivity, new QtConnectivity);
    r.registerPlugin(p::kMultiWindow, new QtMultiWindow(def.windowId, engine->project()));
    r.registerPlugin(p::kVendorSdkAuth, new VendorSdk(QStringLiteral("auth")));
    r.registerPlugin(p::kVendorSdkCore, new VendorSdk(QStringLiteral("core")));
    // Takes the view and looks up its top-level window on each call, while the window manager
    // below keeps the window found above. The view must therefore already sit in its final window.
    r.registerPlugin(p::kWindowTranslucency, new WindowTranslucency(view));
    r.registerPlugin(p::kWebView, new WebEngineEnvironment);
    r.registerPlugin(p::kLocalAuth, new NoLocalAuth);
    r.registerPlugin(p::kPermissions, new DesktopPermissions);
    r.registerPlugin(p::kScreenRetriever, new QtScreenRetriever);
    r.registerPlugin(p::kShare, new DesktopShare);
    r.registerPlugin(p::kPdfViewer, new QtPdfViewer);
    r.registerPlugin(p::kUrlLauncher, new DesktopUrlLauncher);
    r.registerPlugin(p::kWindowManager, new QtWindowManager(window));

    // Every engine gets the same wake lock object, so disabling it through one engine releases it
    // for all.
    engine->setPlatformServices(hostServices());
}

void installSecondaryWindowHook() {
    QtMultiWindow::setWindowCreatedCallback([](engine::Engine* e) { registerAllPlugins(e); });
}

} // namespace platform
