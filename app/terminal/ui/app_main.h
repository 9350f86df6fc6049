#pragma once

#include <QString>

namespace engine {
class AppHost;
class Clock;
} // namespace engine

namespace app::core {
class AppInstance;
}

namespace app::terminal::ui {

// Starts one application instance in the window of `host`: the start-up sequence, then the main
// window on "/DLogin" or a secondary window on "/DSecondary".
void startApplication(engine::AppHost* host);

// The same with an explicit clock and local application-data folder (tests).
core::AppInstance* startApplication(engine::AppHost* host, engine::Clock& clock,
                                    const QString& localAppData);

} // namespace app::terminal::ui
