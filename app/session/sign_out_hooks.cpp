#include "app/session/sign_out_hooks.h"

namespace app::session {

QCoro::Task<ServerReply> sendSignOut(SessionApi* api, SignOutHooks hooks, QString path,
                                     QString deviceId) {
    if (hooks.logout) {
        auto task = hooks.logout(std::move(path), std::move(deviceId));
        co_return co_await std::move(task);
    }
    LogoutImpl logout(*api);
    co_return co_await logout.logout(std::move(path), std::move(deviceId));
}

} // namespace app::session
