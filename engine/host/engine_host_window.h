#pragma once

#include "engine/api/engine_project.h"

#include <QPoint>
#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>

namespace engine {

class Engine;
class ViewController;

// A top-level window that hosts one engine's view. It is created hidden and shows itself when the
// engine has drawn its first frame. With quit-on-close, the event loop ends when it is destroyed.
class EngineHostWindow : public QWidget {
    Q_OBJECT
public:
    // Runs on every new engine before its application starts (the runner registers the plugins).
    using EngineReadyHook = std::function<void(Engine*)>;

    explicit EngineHostWindow(const EngineProject& project, QWidget* parent = nullptr);
    ~EngineHostWindow() override;

    // Geometry in logical pixels; Qt applies the monitor's scale. False when the engine or its
    // view cannot be created.
    bool create(const QString& title, const QPoint& origin, const QSize& size,
                const EngineReadyHook& hook);
    void setQuitOnClose(bool quit) { m_quitOnClose = quit; }
    bool quitOnClose() const { return m_quitOnClose; }
    Engine* engine() const;
    ViewController* viewController() const { return m_controller.get(); }
    QString errorString() const { return m_error; }

    static int liveWindowCount();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void destroyEngine();

    EngineProject m_project;
    std::unique_ptr<ViewController> m_controller;
    QWidget* m_child = nullptr;
    bool m_quitOnClose = false;
    QString m_error;
};

} // namespace engine
