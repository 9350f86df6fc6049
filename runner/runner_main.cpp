#include "runner/runner_main.h"

#include "engine/host/engine.h"
#include "engine/host/engine_host_window.h"
#include "platform/plugins/register_plugins.h"
#include "runner/command_line.h"
#include "runner/process_setup.h"
#include "runner/title_bar_theme.h"

#include <QApplication>
#include <QTextStream>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace runner {

namespace {
// Only POSIX systems have the root account that the embedded browser refuses to run under.
bool runsAsRoot() {
#ifdef Q_OS_UNIX
    return geteuid() == 0;
#else
    return false;
#endif
}

// The embedded browser refuses to start as root unless its sandbox is off; users never run as root.
void prepareWebEngineFlags() {
    if (!runsAsRoot())
        return;
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--no-sandbox"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", QByteArray(flags + " --no-sandbox").trimmed());
}
} // namespace

int runnerMain(int argc, char** argv) {
    // The arguments are taken before QApplication removes the ones it understands.
    const QStringList arguments = commandLineArguments(argc, argv);
    prepareProcess();

    // No shared OpenGL context at start: it loads the whole graphics stack, which only the web
    // engine wants; the first web view sets it up (ui_kit's prepareWebViews).
    prepareWebEngineFlags();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // Fusion draws every control from the window's palette, which is how the themes colour them.
    QApplication::setStyle(QStringLiteral("Fusion"));

    engine::EngineProject project;
    project.engineOption = 2;
    project.entryPointArguments = arguments;

    auto* window = new engine::EngineHostWindow(project);
    const bool created =
        window->create(QStringLiteral("Orvex Quintaro"), QPoint(10, 10), QSize(1280, 720),
                       [](engine::Engine* e) { platform::registerAllPlugins(e); });
    if (!created) {
        QTextStream(stderr) << "velmora: " << window->errorString() << "\n";
        delete window;
        finishProcess();
        return 1;
    }
    platform::installSecondaryWindowHook();
    followTitleBarTheme(window);
    window->setQuitOnClose(true);
    const int code = app.exec();
    finishProcess();
    return code;
}

} // namespace runner
