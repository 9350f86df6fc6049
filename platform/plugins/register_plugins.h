#pragma once

namespace engine {
class Engine;
}

namespace platform {

// Registers the thirteen platform plugins on an engine, always in the same order, and hands the
// engine its host services (wake lock, device information). Runs for the main window's engine and
// for every engine the multi-window plugin creates.
void registerAllPlugins(engine::Engine* engine);

// Makes the multi-window plugin run registerAllPlugins on each engine it creates.
void installSecondaryWindowHook();

} // namespace platform
