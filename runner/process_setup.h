#pragma once

namespace runner {

// Prepares the process before any window exists (on Windows: attach to the parent console or,
// under a debugger, open one; initialise COM for the UI thread) and undoes it at the end. On this
// desktop there is nothing to attach: output already goes to the terminal that started us.
void prepareProcess();
void finishProcess();

} // namespace runner
