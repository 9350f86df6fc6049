#pragma once

#include "app/session/session_api.h"

namespace engine {
class Clock;
}

namespace app::session {

class BiometricAuthenticator;
class DeviceIdSource;
class Navigator;
class NetworkStatus;
class Notifier;
class SessionStore;
class SocketManagerControl;

// What the session controllers of one application instance are built with. Everything here is
// owned by the instance and outlives the controllers.
struct SessionServices {
    SessionApi* api = nullptr;
    ApiPaths paths;
    NetworkStatus* network = nullptr;
    Navigator* navigator = nullptr;
    Notifier* notifier = nullptr;
    SessionStore* store = nullptr;
    DeviceIdSource* deviceIds = nullptr;
    SocketManagerControl* sockets = nullptr;
    BiometricAuthenticator* biometrics = nullptr;
    engine::Clock* clock = nullptr;
};

} // namespace app::session
