#pragma once

namespace engine {
class AppHost;
}

namespace app::core::ui {

// Starts one application instance in the window of `host`.
void startApplication(engine::AppHost* host);

} // namespace app::core::ui
