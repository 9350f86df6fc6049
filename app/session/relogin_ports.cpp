#include "app/session/relogin_ports.h"

#include "app/session/login_request.h"
#include "app/session/session_repositories.h"
#include "app/session/session_store.h"
#include "app/session/user_entity.h"

namespace app::session {

QCoro::Task<std::optional<core::RememberedCredentials>>
StoredCredentialReader::readRememberedCredentials() {
    const std::optional<QString> userId = m_store.readStoredUserId();
    if (!userId || userId->isEmpty())
        co_return std::nullopt;
    const std::optional<QString> password = co_await m_store.readStoredPassword();
    if (!password || password->isEmpty())
        co_return std::nullopt;
    co_return core::RememberedCredentials{*userId, *password};
}

QCoro::Task<QJsonObject> LoginSignInPort::signIn(core::ReloginRequest request) {
    LoginRequest login;
    login.path = request.path;
    login.userId = request.userId;
    login.password = request.password;
    login.playerId = request.playerId;
    login.deviceUniqueId = request.deviceUniqueId;
    LoginImpl repository(m_api);
    const UserEntity entity = co_await repository.login(std::move(login));
    co_return userEntityToJson(entity);
}

} // namespace app::session
