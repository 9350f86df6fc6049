/*
 * Builds a view and an engine for it, then starts the engine only if its library loads. The entry
 * function runs on a later event loop turn, leaving the caller time to take the view and register
 * plugins.
 */
#include "engine/host/view_controller.h"

#include "engine/host/engine.h"
#include "engine/host/engine_view.h"

namespace engine {

ViewController::ViewController(int width, int height, const EngineProject& project) {
    auto* view = new EngineView;
    view->resize(qMax(1, width), qMax(1, height));
    m_view = view;
    auto engine = std::make_unique<Engine>(project, view);
    if (!engine->load()) {
        m_error = engine->errorString();
        // The guarded pointer turns null with this, so view() and engine() both report failure.
        delete view;
        return;
    }
    view->setEngine(engine.get());
    m_engine = std::move(engine);
    m_engine->start();
}

ViewController::~ViewController() {
    // The engine (and with it the application instance) goes before its view.
    m_engine.reset();
    if (!m_viewTaken)
        delete m_view.data();
}

Engine* ViewController::engine() const {
    return m_engine.get();
}
EngineView* ViewController::view() const {
    return m_view.data();
}

QWidget* ViewController::takeView() {
    m_viewTaken = true;
    return m_view.data();
}

} // namespace engine
