// The application module's entry, exported for the engine.
#include "app/terminal/ui/app_main.h"

#include "engine/api/app_host.h"

extern "C" __attribute__((visibility("default"))) void appMain(engine::AppHost* host) {
    app::terminal::ui::startApplication(host);
}
