#include "runner/process_setup.h"

namespace runner {
void prepareProcess() {}
void finishProcess() {}
} // namespace runner
