#pragma once

#include "engine/api/engine_project.h"
#include "engine/api/plugins/multi_window.h"

#include <functional>

namespace engine {
class Engine;
}

namespace platform {

// Secondary windows inside this process. The directory of windows is process-wide: every engine's
// instance of the plugin knows its own window id and reaches the others through it.
class QtMultiWindow final : public engine::MultiWindowPlugin {
    Q_OBJECT
public:
    // Runs on each engine the plugin creates, before its application starts.
    using WindowCreatedCallback = std::function<void(engine::Engine*)>;

    QtMultiWindow(qint64 windowId, const engine::EngineProject& project, QObject* parent = nullptr);
    ~QtMultiWindow() override;

    qint64 createWindow(const QString& arguments) override;
    std::optional<engine::WindowDefinition> currentWindowDefinition() const override;
    QList<qint64> windowIds() const override;
    QVariant invokeMethod(qint64 targetWindowId, const QString& method,
                          const QVariant& arguments) override;
    void setMethodHandler(MethodHandler handler) override;
    void showWindow(qint64 windowId) override;
    void closeWindow(qint64 windowId) override;

    qint64 windowId() const { return m_windowId; }

    static void setWindowCreatedCallback(WindowCreatedCallback cb);
    // The window id and launch argument of a secondary window, from its entry arguments.
    static engine::WindowDefinition definitionFromArguments(const QStringList& args);

private:
    qint64 m_windowId;
    engine::EngineProject m_project;
    MethodHandler m_handler;
};

} // namespace platform
