/*
 * Loads the application library, resolves its entry function and runs it once from the event loop.
 * load() has to succeed before start(), which does nothing without a resolved entry. The entry
 * receives this engine as its host, and adoptApplication() takes ownership of the object passed to
 * it. Callbacks for the next frame queue up here until the view reports a drawn frame through
 * frameDrawn().
 */
#include "engine/host/engine.h"

#include "engine/host/engine_view.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

namespace engine {

Engine::Engine(const EngineProject& project, EngineView* view, QObject* parent)
    : QObject(parent)
    , m_project(project)
    , m_view(view)
    , m_registrar(new PluginRegistrar(view, nullptr)) {}

Engine::~Engine() {
    // The application goes first: its objects may still talk to plugins while they wind down.
    delete m_application.data();
    delete m_registrar;
    // The library stays mapped: Qt keeps the module's meta-objects alive until the process ends.
}

bool Engine::load() {
    const QString path = EngineProject::resolve(programFolder(), m_project.applicationLibrary);
    if (!QFileInfo::exists(path)) {
        m_error = QStringLiteral("application module not found: ") + path;
        return false;
    }
    m_library.setFileName(path);
    // Missing symbols make load() fail here with an error text, not later at the first call that
    // needs them.
    m_library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!m_library.load()) {
        m_error = m_library.errorString();
        return false;
    }
    const QByteArray name =
        m_project.entryPoint.isEmpty() ? QByteArray("appMain") : m_project.entryPoint;
    m_entry = reinterpret_cast<AppMainFunction>(m_library.resolve(name.constData()));
    if (!m_entry) {
        m_error = m_library.errorString();
        return false;
    }
    return true;
}

void Engine::start() {
    if (m_started || !m_entry)
        return;
    m_started = true;
    // With this engine as context, the call is dropped if the engine is destroyed first.
    QTimer::singleShot(0, this, [this] { m_entry(this); });
}

void Engine::setPlatformServices(const PlatformServices& services) {
    m_services = services;
}

QObject* Engine::rootView() {
    return m_view.data();
}

void Engine::addNextFrameCallback(std::function<void()> fn) {
    m_frameCallbacks.append(std::move(fn));
    scheduleFrame();
}

void Engine::scheduleFrame() {
    if (m_view)
        m_view->requestFrame();
}

QString Engine::programFolder() const {
    return QCoreApplication::applicationDirPath();
}

QString Engine::assetFolder() const {
    return EngineProject::resolve(programFolder(), m_project.assetFolder);
}

void Engine::adoptApplication(QObject* instance) {
    // The held instance is deleted before the new one is stored, so the two must be different
    // objects.
    delete m_application.data();
    m_application = instance;
}

void Engine::frameDrawn() {
    // The list is swapped out before it runs: a callback that queues another one adds it to the
    // next frame, not to this loop.
    const auto callbacks = std::exchange(m_frameCallbacks, {});
    for (const auto& fn : callbacks)
        fn();
}

void Engine::reloadSystemFonts() {
    if (m_view)
        m_view->update();
}

} // namespace engine
