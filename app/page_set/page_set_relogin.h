#pragma once

#include <memory>

namespace app::core {
class AppInstance;
}
namespace app::session {
class SessionContext;
}

namespace app::page_set {

// Makes a GET reply with errCode 403 sign the page-set user in again with the remembered
// credentials, while a page-set home is registered. One re-login object per application instance
// (permanent in its registry), made at the first call; later calls do nothing.
void installPageSetRelogin(core::AppInstance& app,
                           std::shared_ptr<session::SessionContext> session);

} // namespace app::page_set
