// A stand-in application: reports the plugins its engine registered, opens a secondary window from
// the main one, and closes the main window once the secondary one has started.
#include "engine/api/app_host.h"
#include "engine/api/plugin_registrar.h"
#include "engine/api/plugins/multi_window.h"
#include "engine/api/plugins/plugin_names.h"

#include <QLabel>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {
void say(const QString& line) {
    QTextStream out(stdout);
    out << line << "\n";
    out.flush();
}
} // namespace

// C linkage keeps the symbol name unmangled and default visibility exports it even in a build that
// hides symbols, so appMain can be looked up by name.
extern "C" __attribute__((visibility("default"))) void appMain(engine::AppHost* host) {
    auto* view = qobject_cast<QWidget*>(host->rootView());
    const QStringList args = host->entryArguments();
    const bool secondary = args.contains(QStringLiteral("multi_window"));
    say(QStringLiteral("ORDER %1: %2")
            .arg(secondary ? "secondary" : "main",
                 host->registrar().registrationOrder().join(',')));
    auto* mw =
        host->registrar().get<engine::MultiWindowPlugin>(QString(engine::plugins::kMultiWindow));
    (new QVBoxLayout(view))->addWidget(new QLabel(secondary ? "secondary" : "main"));
    QWidget* window = view->window();
    // The secondary window runs this same entry point and stops here, so it never creates a
    // further window. With fewer than two arguments, args.value(1) yields an empty string instead
    // of failing.
    if (secondary) {
        say(QStringLiteral("SECONDARY args=%1").arg(args.join('|')));
        mw->invokeMethod(0, QStringLiteral("secondaryStarted"), args.value(1));
        return;
    }
    say(QStringLiteral("VISIBLE before frame=%1").arg(window->isVisible()));
    // Installed before the callback that creates the window, so the handler is in place when the
    // secondary window calls.
    mw->setMethodHandler([window](qint64 from, const QString& method, const QVariant& arg) {
        say(QStringLiteral("CALL %1 from %2 arg=%3").arg(method).arg(from).arg(arg.toString()));
        // Closing waits for the event loop, so the handler returns its reply first.
        QTimer::singleShot(0, window, [window] { window->close(); });
        return QVariant(true);
    });
    host->addNextFrameCallback([window, mw] {
        // The zero timer lets the frame callback return before visibility is read again.
        QTimer::singleShot(0, window, [window, mw] {
            say(QStringLiteral("VISIBLE after frame=%1").arg(window->isVisible()));
            mw->createWindow(QStringLiteral(R"({"name":"probe"})"));
        });
    });
}
