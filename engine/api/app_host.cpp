#include "engine/api/app_host.h"

namespace engine {
AppHost::~AppHost() = default;
} // namespace engine
