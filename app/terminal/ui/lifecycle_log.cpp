#include "app/terminal/ui/lifecycle_log.h"

#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/mobile_home.h"

#include <QGuiApplication>

namespace app::terminal::ui {

using namespace app::core;

void installDesktopLifecycleLog(AppInstance& instance) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    // The registry owns the events: the desktop home start adds its log listener to them and
    // the page-set home its own (pause and resume of its sockets), so a page-set resume is not
    // written twice.
    auto events = std::make_shared<AppLifecycleEvents>(app->applicationState());
    instance.registry().put<AppLifecycleEvents>(events, {}, true);
    QObject::connect(app, &QGuiApplication::applicationStateChanged, events.get(),
                     &AppLifecycleEvents::applyState);
}

} // namespace app::terminal::ui
