#pragma once

#include "engine/api/engine_project.h"

#include <QPointer>
#include <memory>

class QWidget;

namespace engine {

class Engine;
class EngineView;

// Creates the engine and its root view for one window, and owns both. When the application module
// cannot be loaded, engine() is null and the window cannot be created.
class ViewController {
public:
    ViewController(int width, int height, const EngineProject& project);
    ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    Engine* engine() const;
    EngineView* view() const;
    QString errorString() const { return m_error; }
    // Hands the view to its window; the window then owns it, the controller keeps a guard.
    QWidget* takeView();

private:
    std::unique_ptr<Engine> m_engine;
    QPointer<EngineView> m_view;
    bool m_viewTaken = false;
    QString m_error;
};

} // namespace engine
