#pragma once

#include "app/ui_kit/ui/controls/web_view_port.h"

#include <QString>

class QWidget;

namespace app::ui_kit::ui {

// The web module, loaded on the first call from data/web.so beside the program (where the engine
// finds data/app.so), after prepareWebViews. Null when it cannot be loaded; webEngineError then
// says why. Later calls give the same answer.
WebEngineModule* webEngine();
QString webEngineError();
// Where webEngine looks for the module; a test points it at the build's own before the first call.
void setWebEngineModulePath(const QString& path);
QString webEngineModulePath();
// Loads the module at `path` (no caching); null with `error` set when it cannot.
WebEngineModule* loadWebEngineModule(const QString& path, QString* error);

// What a web page shows in place of the page when the module cannot be loaded.
QString webEngineMissingText();
// A centred label with that text, named for screen readers.
QWidget* makeWebEngineMissingLabel(QWidget* parent);

// Sets up what the web engine needs of the windows before its first view or profile: the
// OpenGL context its views share. The program does not make it at start, which would load the
// whole graphics stack for a terminal that may never open a web page. webEngine calls it; it does
// its work once.
void prepareWebViews();
// Whether prepareWebViews has run.
bool webViewsPrepared();

// The web engine adds its render widget to a view later, unnamed; this names every widget the
// view gains after `name`, as screen readers should know the page.
void nameEngineWidgets(QWidget* view, const QString& name);

// Sets the "appFrom" cookie ("a", path "/") for `link` in the view's profile.
void storeAppFromCookie(WebViewPort& view, const QUrl& link);

} // namespace app::ui_kit::ui
