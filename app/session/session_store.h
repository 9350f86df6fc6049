#pragma once

#include "app/session/user_entity.h"

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace engine {
class PreferenceStore;
}

namespace app::session {

class CredentialStore;

// Preference keys of the session.
namespace keys {
inline constexpr auto userEntity = "user_entity";
inline constexpr auto userId = "user_id";
inline constexpr auto isRemember = "is_Remember";
inline constexpr auto isFingerPrint = "isFingerPrint";
inline constexpr auto userPass = "user_pass"; // credential-store entry, never a preference
inline constexpr auto defaultAccountPrefix = "default_Account_";
} // namespace keys

// The stored session: the record, the user id and the switches in the preference store, the
// remembered password in the credential store.
class SessionStore {
public:
    SessionStore(engine::PreferenceStore& prefs, CredentialStore& credentials)
        : m_prefs(prefs)
        , m_credentials(credentials) {}

    void saveUserEntity(const UserEntity& entity);
    std::optional<QString> readUserEntityJson() const;
    // Nothing stored, or a stored text that cannot be read, gives none.
    std::optional<UserEntity> readUserEntity() const;

    void saveStoredUserId(const QString& userId);
    std::optional<QString> readStoredUserId() const;
    // The signed-in user id, or an empty text.
    QString currentUserIdText() const { return readStoredUserId().value_or(QString()); }

    void saveRememberMe(bool remember);
    bool readRememberMe() const;  // unset reads as true
    bool readFingerPrint() const; // unset reads as true
    void saveBoolPreference(const QString& key, bool value);

    // The credential store is asked with a time limit: a store that has not answered by then
    // counts as refusing (false, no password) and credentialStoreSilent() tells so until the
    // next call answers. False when the credential store refused (no keyring).
    QCoro::Task<bool> saveStoredPassword(QString password);
    QCoro::Task<std::optional<QString>> readStoredPassword();
    QCoro::Task<> forgetStoredPassword();
    bool credentialStoreSilent() const { return *m_silentShared; }
    static constexpr int kAnswerLimitMs = 4000;
    void setAnswerLimit(int ms) { m_limitMs = ms; }

    std::optional<QString> readDefaultAccount(const QString& username) const;
    void writeDefaultAccount(const QString& username, const QString& code);

    engine::PreferenceStore& preferences() { return m_prefs; }

private:
    engine::PreferenceStore& m_prefs;
    CredentialStore& m_credentials;
    int m_limitMs = kAnswerLimitMs;
    // Shared with the calls in flight, which may outlive this store.
    std::shared_ptr<bool> m_silentShared = std::make_shared<bool>(false);
};

} // namespace app::session
