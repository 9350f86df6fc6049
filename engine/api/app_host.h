#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace engine {

class PluginRegistrar;
struct PlatformServices;

// What one engine offers the application instance it runs. The application's entry function
// receives it once per window.
class AppHost {
public:
    virtual ~AppHost();

    virtual PluginRegistrar& registrar() = 0;
    virtual PlatformServices& services() = 0;
    // The root view (a QWidget) the application draws into.
    virtual QObject* rootView() = 0;
    // Runs `fn` once, after the next frame of the root view has been drawn.
    virtual void addNextFrameCallback(std::function<void()> fn) = 0;
    // Asks for a frame to be drawn (after the application changed what the root view shows).
    virtual void scheduleFrame() = 0;
    // Absolute folder of the running program, and of the engine's assets inside "data".
    virtual QString programFolder() const = 0;
    virtual QString assetFolder() const = 0;
    virtual QStringList entryArguments() const = 0;
    // Hands the application instance to the engine, which deletes it before its plugins.
    virtual void adoptApplication(QObject* instance) = 0;
};

// The signature of the entry function that app.so exports as "appMain".
using AppMainFunction = void (*)(AppHost* host);

} // namespace engine
