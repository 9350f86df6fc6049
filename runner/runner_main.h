#pragma once

namespace runner {

// The program: prepares the process, creates the main window hidden and runs the event loop until
// it is gone. Returns 1 when the window, the engine or its view cannot be created.
int runnerMain(int argc, char** argv);

} // namespace runner
