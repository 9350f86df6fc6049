// Built only on Windows.
#include "runner/process_setup.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>
#include <objbase.h>

namespace runner {

namespace {
void reopenOnConsole(FILE* stream, int descriptor) {
    FILE* unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stream) != 0)
        _dup2(_fileno(stdout), descriptor);
}

void attachDebugConsole() {
    if (!::AllocConsole())
        return;
    reopenOnConsole(stdout, 1);
    reopenOnConsole(stderr, 2);
    std::ios::sync_with_stdio();
}
} // namespace

void prepareProcess() {
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent())
        attachDebugConsole();
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

void finishProcess() {
    ::CoUninitialize();
}

} // namespace runner
