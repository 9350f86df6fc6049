#include "engine/host/engine_host_window.h"

#include "engine/host/engine.h"
#include "engine/host/engine_view.h"
#include "engine/host/view_controller.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>

namespace engine {

namespace {
int g_liveWindows = 0;
}

EngineHostWindow::EngineHostWindow(const EngineProject& project, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_project(project) {
    ++g_liveWindows;
    setAttribute(Qt::WA_DeleteOnClose, false);
}

EngineHostWindow::~EngineHostWindow() {
    --g_liveWindows;
    destroyEngine();
    if (m_quitOnClose)
        QCoreApplication::exit(0);
}

int EngineHostWindow::liveWindowCount() {
    return g_liveWindows;
}

bool EngineHostWindow::create(const QString& title, const QPoint& origin, const QSize& size,
                              const EngineReadyHook& hook) {
    destroyEngine();
    setWindowTitle(title);
    setGeometry(QRect(origin, size));
    m_controller = std::make_unique<ViewController>(size.width(), size.height(), m_project);
    if (!m_controller->engine() || !m_controller->view()) {
        m_error = m_controller->errorString();
        m_controller.reset();
        return false;
    }
    Engine* e = m_controller->engine();
    // The view joins the window before the plugins are registered, so the window-bound plugins
    // find their window through it.
    m_child = m_controller->takeView();
    m_child->setParent(this);
    m_child->setGeometry(rect());
    m_child->show();
    if (!m_child->isAncestorOf(focusWidget()))
        m_child->setFocus();
    if (hook)
        hook(e);
    // Stay hidden until the application has drawn its first frame.
    e->addNextFrameCallback([this] { show(); });
    e->scheduleFrame();
    return true;
}

Engine* EngineHostWindow::engine() const {
    return m_controller ? m_controller->engine() : nullptr;
}

void EngineHostWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_child)
        m_child->setGeometry(rect());
}

void EngineHostWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The view takes the keys only when nothing inside it holds them: the application's own
    // focus (the sign-in page's Login ID, a ticket's field) stays where it was put.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_child &&
        !m_child->isAncestorOf(focusWidget()))
        m_child->setFocus();
    if (event->type() == QEvent::FontChange && engine())
        engine()->reloadSystemFonts();
}

void EngineHostWindow::closeEvent(QCloseEvent* event) {
    // A close that the application does not intercept ends the window: the engine goes, then the
    // window object itself (which quits the loop when quit-on-close is set).
    QWidget::closeEvent(event);
    if (event->isAccepted()) {
        destroyEngine();
        deleteLater();
    }
}

void EngineHostWindow::destroyEngine() {
    if (!m_controller)
        return;
    if (m_child) {
        m_child->hide();
        m_child->setParent(nullptr);
    }
    auto controller = std::move(m_controller);
    controller.reset();
    delete m_child;
    m_child = nullptr;
}

} // namespace engine
