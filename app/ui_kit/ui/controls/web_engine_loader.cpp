/*
 * Finds, loads and remembers the browser module, and gives pages the small helpers they need
 * around it. webEngine is the cached way in: it prepares OpenGL sharing, resolves the module's
 * entry by name from the chosen path and calls it, then keeps the module or the error text in one
 * state shared with the path and error functions. The remaining functions work on a label, a port
 * or a view handed in or made by the caller, and do not touch that state.
 */
#include "app/ui_kit/ui/controls/web_engine_loader.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLibrary>
#include <QOpenGLContext>
#include <QWidget>
#include <QtGui/private/qopenglcontext_p.h>

namespace app::ui_kit::ui {

namespace {

bool g_webViewsPrepared = false;

// `tried` tells a load that failed from one not yet attempted, as `module` is null in both cases.
struct LoadedModule {
    bool tried = false;
    WebEngineModule* module = nullptr;
    QString error;
    QString path;
};

LoadedModule& loaded() {
    static LoadedModule state;
    return state;
}

} // namespace

void prepareWebViews() {
    if (g_webViewsPrepared)
        return;
    // Set before the work, so a context that could not be created is not attempted again.
    g_webViewsPrepared = true;
    // What Qt::AA_ShareOpenGLContexts makes when set before the application object: a global
    // context every later one shares with, made now instead. Without a GPU it stays unmade, and
    // the engine draws in software as it would have.
    if (!QOpenGLContext::globalShareContext()) {
        // The application object owns the context, so it must exist before this runs.
        auto* shared = new QOpenGLContext(qApp);
        shared->setFormat(QSurfaceFormat::defaultFormat());
        if (shared->create())
            qt_gl_set_global_share_context(shared);
        else
            delete shared;
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

bool webViewsPrepared() {
    return g_webViewsPrepared;
}

void setWebEngineModulePath(const QString& path) {
    loaded().path = path;
}

QString webEngineModulePath() {
    // A path that was set is used as it stands. Otherwise a program in /opt/app looks for
    // /opt/app/data/web.so.
    if (!loaded().path.isEmpty())
        return loaded().path;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/web.so"));
}

WebEngineModule* loadWebEngineModule(const QString& path, QString* error) {
    // Never unloaded: the views and profiles it made live until the program ends.
    QLibrary library(path);
    // resolve loads the library if needed and gives null both for a file that will not load and
    // for a missing symbol; errorString tells which. An entry that runs but returns null leaves no
    // library error, hence the separate message below. The QLibrary going out of scope does not
    // unload the library.
    auto entry = reinterpret_cast<WebEngineEntry>(library.resolve(kWebEngineEntry));
    WebEngineModule* module = entry ? entry() : nullptr;
    if (!module && error)
        *error = entry ? QStringLiteral("%1 gave no web engine").arg(path) : library.errorString();
    return module;
}

WebEngineModule* webEngine() {
    LoadedModule& state = loaded();
    if (!state.tried) {
        // Marked before the attempt, so a failure is final: later calls return null with no second
        // load or warning, and a path set after this point is no longer loaded from here.
        state.tried = true;
        prepareWebViews();
        state.module = loadWebEngineModule(webEngineModulePath(), &state.error);
        if (!state.module)
            qWarning().noquote() << QStringLiteral("web pages: the browser module is missing: ") +
                                        state.error;
    }
    return state.module;
}

QString webEngineError() {
    // Empty before the first webEngine call and after a successful load.
    return loaded().error;
}

QString webEngineMissingText() {
    return QCoreApplication::translate(
        "WebPage", "This page cannot be shown: the program's web browser component is missing or "
                   "damaged. Install the program again to open it.");
}

QWidget* makeWebEngineMissingLabel(QWidget* parent) {
    auto* label = new QLabel(webEngineMissingText(), parent);
    label->setObjectName(QStringLiteral("webEngineMissing"));
    label->setAccessibleName(webEngineMissingText());
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setMargin(24);
    return label;
}

void storeAppFromCookie(WebViewPort& view, const QUrl& link) {
    if (!link.isValid())
        return;
    // Without an expiry date this is a session cookie.
    QNetworkCookie cookie(QByteArrayLiteral("appFrom"), QByteArrayLiteral("a"));
    cookie.setPath(QStringLiteral("/"));
    view.setCookie(cookie, link);
}

namespace {

class EngineWidgetNamer : public QObject {
public:
    EngineWidgetNamer(QString name, QObject* parent)
        : QObject(parent)
        , m_name(std::move(name)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // ChildAdded can arrive while the child is still being constructed; ChildPolished comes
        // later. A name the widget already has is kept, so handling both is harmless. Child events
        // go to the direct parent, so the filter sees the view's own children.
        if (e->type() == QEvent::ChildAdded || e->type() == QEvent::ChildPolished) {
            QObject* child = static_cast<QChildEvent*>(e)->child();
            if (child->isWidgetType()) {
                auto* w = static_cast<QWidget*>(child);
                if (w->accessibleName().isEmpty())
                    w->setAccessibleName(m_name);
            }
        }
        return false;
    }

private:
    QString m_name;
};

} // namespace

void nameEngineWidgets(QWidget* view, const QString& name) {
    // The view owns the filter, which therefore lives as long as the view does.
    view->installEventFilter(new EngineWidgetNamer(name, view));
}

} // namespace app::ui_kit::ui
