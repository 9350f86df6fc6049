#pragma once

#include "engine/api/app_host.h"
#include "engine/api/engine_project.h"
#include "engine/api/plugin_registrar.h"
#include "engine/api/services.h"

#include <QLibrary>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace engine {

class EngineView;

// One engine per window: loads the application module and runs its entry function once, with
// this window's arguments. Owns the window's plugin registrar.
class Engine : public QObject, public AppHost {
    Q_OBJECT
public:
    Engine(const EngineProject& project, EngineView* view, QObject* parent = nullptr);
    ~Engine() override;

    // Loads the library and resolves the entry function; false (with errorString) on failure.
    bool load();
    QString errorString() const { return m_error; }
    // Runs the entry function on the next turn of the event loop, after the plugins are registered.
    void start();
    bool started() const { return m_started; }

    void setPlatformServices(const PlatformServices& services);

    PluginRegistrar& registrar() override { return *m_registrar; }
    PlatformServices& services() override { return m_services; }
    QObject* rootView() override;
    void addNextFrameCallback(std::function<void()> fn) override;
    void scheduleFrame() override;
    QString programFolder() const override;
    QString assetFolder() const override;
    QStringList entryArguments() const override { return m_project.entryPointArguments; }
    void adoptApplication(QObject* instance) override;

    const EngineProject& project() const { return m_project; }
    // Called by the view once a frame has been drawn.
    void frameDrawn();
    void reloadSystemFonts();

private:
    EngineProject m_project;
    QPointer<EngineView> m_view;
    PluginRegistrar* m_registrar;
    PlatformServices m_services;
    QLibrary m_library;
    AppMainFunction m_entry = nullptr;
    QString m_error;
    bool m_started = false;
    QList<std::function<void()>> m_frameCallbacks;
    QPointer<QObject> m_application;
};

} // namespace engine
