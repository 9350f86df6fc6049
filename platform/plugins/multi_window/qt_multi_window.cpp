/*
 * Opens secondary windows, each with its own engine, and lets the plugin instances of those
 * engines find one another. A process-wide directory maps window ids to the host windows created
 * here and to the plugin instances. createWindow passes the new id in the engine's entry
 * arguments, and a plugin built with that id lists itself under it. Messages then go straight from
 * one plugin to the handler of another.
 */
#include "platform/plugins/multi_window/qt_multi_window.h"

#include "engine/host/engine.h"
#include "engine/host/engine_host_window.h"

#include <QHash>
#include <QPointer>
#include <QTimer>

namespace platform {

namespace {
// No lock guards this state, so all use must stay on the thread that runs the windows.
struct Directory {
    // Starts at 1 because currentWindowDefinition treats 0 as a window without launch arguments.
    qint64 nextId = 1;
    QHash<qint64, QPointer<engine::EngineHostWindow>> windows;
    QHash<qint64, QtMultiWindow*> plugins;
    QtMultiWindow::WindowCreatedCallback created;
};
Directory& directory() {
    static Directory d;
    return d;
}

// Told on a later turn: the change happens while an engine is being built or torn down.
void announceWindowsChanged(const QtMultiWindow* except) {
    for (QtMultiWindow* p : std::as_const(directory().plugins)) {
        if (p == except)
            continue;
        QMetaObject::invokeMethod(
            p, [p] { Q_EMIT p->windowsChanged(); }, Qt::QueuedConnection);
    }
}
} // namespace

QtMultiWindow::QtMultiWindow(qint64 windowId, const engine::EngineProject& project, QObject* parent)
    : engine::MultiWindowPlugin(parent)
    , m_windowId(windowId)
    , m_project(project) {
    directory().plugins.insert(windowId, this);
    announceWindowsChanged(this);
}

QtMultiWindow::~QtMultiWindow() {
    auto& d = directory();
    // A later instance may have taken over this id, and its entry must then stay.
    if (d.plugins.value(m_windowId) == this) {
        d.plugins.remove(m_windowId);
        announceWindowsChanged(this);
    }
}

void QtMultiWindow::setWindowCreatedCallback(WindowCreatedCallback cb) {
    directory().created = std::move(cb);
}

// The arguments multi_window, 3, abc give window 3 with the argument abc. Without the marker the
// definition keeps its defaults, and an id that is not a number reads as 0.
engine::WindowDefinition QtMultiWindow::definitionFromArguments(const QStringList& args) {
    engine::WindowDefinition def;
    const qsizetype i = args.indexOf(QStringLiteral("multi_window"));
    if (i < 0)
        return def;
    if (i + 1 < args.size())
        def.windowId = args.at(i + 1).toLongLong();
    if (i + 2 < args.size())
        def.arguments = args.at(i + 2);
    return def;
}

qint64 QtMultiWindow::createWindow(const QString& arguments) {
    auto& d = directory();
    // Used up even when creation fails, so no id is given out twice.
    const qint64 id = d.nextId++;
    engine::EngineProject project = m_project;
    project.entryPointArguments = {QStringLiteral("multi_window"), QString::number(id), arguments};
    auto* window = new engine::EngineHostWindow(project);
    const bool ok =
        window->create(QString(), QPoint(10, 10), QSize(1280, 720), [id](engine::Engine* e) {
            if (directory().created)
                directory().created(e);
            Q_UNUSED(id);
        });
    if (!ok) {
        delete window;
        return -1;
    }
    d.windows.insert(id, window);
    // Drops the entry however the window comes to be destroyed, so the map does not collect null
    // pointers.
    QObject::connect(window, &QObject::destroyed, [id] { directory().windows.remove(id); });
    return id;
}

std::optional<engine::WindowDefinition> QtMultiWindow::currentWindowDefinition() const {
    engine::WindowDefinition def;
    def.windowId = m_windowId;
    if (m_windowId != 0)
        def.arguments = definitionFromArguments(m_project.entryPointArguments).arguments;
    return def;
}

QList<qint64> QtMultiWindow::windowIds() const {
    // Taken from the plugins, not the windows map, so a window that createWindow did not make is
    // listed too. QHash has no fixed order, hence the sort.
    QList<qint64> ids = directory().plugins.keys();
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Runs the target's handler directly on the caller's stack, with this window's id as the sender.
// An unknown target or an unset handler gives an invalid QVariant.
QVariant QtMultiWindow::invokeMethod(qint64 targetWindowId, const QString& method,
                                     const QVariant& arguments) {
    QtMultiWindow* target = directory().plugins.value(targetWindowId);
    if (!target || !target->m_handler)
        return {};
    return target->m_handler(m_windowId, method, arguments);
}

void QtMultiWindow::setMethodHandler(MethodHandler handler) {
    m_handler = std::move(handler);
}

void QtMultiWindow::showWindow(qint64 windowId) {
    QPointer<engine::EngineHostWindow> w = directory().windows.value(windowId);
    if (!w || !w->isVisible())
        return;
    w->showNormal();
    w->raise();
    w->activateWindow();
}

void QtMultiWindow::closeWindow(qint64 windowId) {
    QPointer<engine::EngineHostWindow> w = directory().windows.value(windowId);
    if (!w)
        return;
    // Not through the close event: the application intercepts that one to ask the user. The
    // window's engine (and its application) goes with the window object.
    QTimer::singleShot(0, w, [w] {
        if (!w)
            return;
        // Hidden at once, because deleteLater frees the window only when control is back in the
        // event loop.
        w->hide();
        w->deleteLater();
    });
}

} // namespace platform
