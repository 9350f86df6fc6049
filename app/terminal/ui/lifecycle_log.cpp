#include "app/terminal/ui/lifecycle_log.h"

#include "app/core/app_instance.h"
#include "app/core/log/dev_log.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/mobile_home.h"

#include <QGuiApplication>

namespace app::core {

void installDesktopLifecycleLog(AppInstance& instance) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    // The registry owns the events: the page-set home listens to them too (pause and resume
    // of its sockets).
    auto events = std::make_shared<AppLifecycleEvents>(app->applicationState());
    instance.registry().put<AppLifecycleEvents>(events, {}, true);
    const DevLog log = instance.log();
    new DesktopLifecycleListener(
        *events, [log](const QString& line) { log.write(DevLogChannel::developer, line); },
        events.get());
    QObject::connect(app, &QGuiApplication::applicationStateChanged, events.get(),
                     &AppLifecycleEvents::applyState);
}

} // namespace app::core
