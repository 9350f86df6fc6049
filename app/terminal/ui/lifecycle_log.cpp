#include "app/terminal/ui/lifecycle_log.h"

#include "app/core/app_instance.h"
#include "app/core/log/dev_log.h"
#include "app/core/root/mobile_home.h"

#include <QGuiApplication>

namespace app::core {

void installDesktopLifecycleLog(AppInstance& instance) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    auto* events = new AppLifecycleEvents(app->applicationState(), &instance);
    const DevLog log = instance.log();
    new DesktopLifecycleListener(
        *events, [log](const QString& line) { log.write(DevLogChannel::developer, line); }, events);
    QObject::connect(app, &QGuiApplication::applicationStateChanged, events,
                     &AppLifecycleEvents::applyState);
}

} // namespace app::core
