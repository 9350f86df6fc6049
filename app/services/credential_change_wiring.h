#pragma once

#include "app/session/credential_change.h"

#include <memory>

namespace app::core {
class AppInstance;
}
namespace app::session {
class SessionContext;
}

namespace app::services {

// The password and PIN changes of both screen sets over the signed-in session: a new password
// becomes the remembered one, a new PIN replaces the remembered order PIN only when one is kept.
session::CredentialChangeDeps credentialChangeDeps(core::AppInstance& app,
                                                   std::shared_ptr<session::SessionContext> ctx);

} // namespace app::services
