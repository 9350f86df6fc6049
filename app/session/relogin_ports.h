#pragma once

#include "app/core/net/silent_relogin.h"

namespace app::session {

class SessionApi;
class SessionStore;

// The remembered sign-in as the silent re-login reads it: the stored user id and the password
// kept in the credential store.
class StoredCredentialReader final : public core::CredentialReader {
public:
    explicit StoredCredentialReader(SessionStore& store)
        : m_store(store) {}
    QCoro::Task<std::optional<core::RememberedCredentials>> readRememberedCredentials() override;

private:
    SessionStore& m_store;
};

// The re-login's sign-in over the sign-in repository; the reply comes back as the stored session
// record's JSON.
class LoginSignInPort final : public core::SignInPort {
public:
    explicit LoginSignInPort(SessionApi& api)
        : m_api(api) {}
    QCoro::Task<QJsonObject> signIn(core::ReloginRequest request) override;

private:
    SessionApi& m_api;
};

} // namespace app::session
