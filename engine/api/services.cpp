/*
 * Defines the defaulted destructors of the abstract service interfaces out of line.
 */
#include "engine/api/services.h"

namespace engine {
WakeLock::~WakeLock() = default;
DeviceInfoSource::~DeviceInfoSource() = default;
} // namespace engine
