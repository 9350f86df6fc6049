/*
 * Assembles the host around one root widget, with each fake plugin both registered under its
 * engine name and kept in a public pointer for tests. Frame callbacks wait in a queue until a test
 * runs them.
 */
#include "support/fake_app_host.h"

#include "engine/api/plugins/plugin_names.h"

namespace testing {

namespace p = engine::plugins;

FakeAppHost::FakeAppHost(QStringList args)
    : m_args(std::move(args))
    , m_view(new QWidget) {
    m_view->resize(1280, 720);
    m_registrar = new engine::PluginRegistrar(m_view);
    m_registrar->registerPlugin(p::kConnectivity, connectivity = new FakeConnectivity);
    m_registrar->registerPlugin(p::kMultiWindow, multiWindow = new FakeMultiWindow);
    m_registrar->registerPlugin(p::kWebView, webView = new FakeWebView);
    m_registrar->registerPlugin(p::kScreenRetriever, screens = new FakeScreenRetriever);
    m_registrar->registerPlugin(p::kUrlLauncher, urlLauncher = new FakeUrlLauncher);
    m_registrar->registerPlugin(p::kWindowManager, windowManager = new FakeWindowManager);
    m_services.wakeLock = wakeLock;
    m_services.deviceInfo = deviceInfo;
}

// The application goes first, while the registrar and view it may use still exist.
FakeAppHost::~FakeAppHost() {
    delete m_application.data();
    delete m_registrar;
    delete m_view;
}

void FakeAppHost::adoptApplication(QObject* instance) {
    delete m_application.data();
    m_application = instance;
}

void FakeAppHost::runFrameCallbacks() {
    // Emptying the queue before the loop leaves callbacks added during it for the next run.
    const auto fns = std::exchange(m_frameCallbacks, {});
    for (const auto& f : fns)
        f();
}

} // namespace testing
