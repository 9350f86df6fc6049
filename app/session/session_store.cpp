#include "app/session/session_store.h"

#include "app/session/answer_limit.h"
#include "app/session/credential_store.h"
#include "app/session/session_error.h"
#include "engine/api/preference_store.h"

namespace app::session {

CredentialStore::~CredentialStore() = default;

void SessionStore::saveUserEntity(const UserEntity& entity) {
    m_prefs.setString(QLatin1String(keys::userEntity),
                      QString::fromUtf8(userEntityToJsonText(entity)));
}

std::optional<QString> SessionStore::readUserEntityJson() const {
    return m_prefs.getString(QLatin1String(keys::userEntity));
}

std::optional<UserEntity> SessionStore::readUserEntity() const {
    const auto text = readUserEntityJson();
    if (!text)
        return std::nullopt;
    try {
        return parseUserEntityText(*text);
    } catch (const SessionError&) {
        // A damaged record (hand-edited, cut off) is no record: the next sign-in writes a new one.
        return std::nullopt;
    }
}

void SessionStore::saveStoredUserId(const QString& userId) {
    m_prefs.setString(QLatin1String(keys::userId), userId);
}

std::optional<QString> SessionStore::readStoredUserId() const {
    return m_prefs.getString(QLatin1String(keys::userId));
}

void SessionStore::saveRememberMe(bool remember) {
    m_prefs.setBool(QLatin1String(keys::isRemember), remember);
}

bool SessionStore::readRememberMe() const {
    return m_prefs.getBool(QLatin1String(keys::isRemember)).value_or(true);
}

bool SessionStore::readFingerPrint() const {
    return m_prefs.getBool(QLatin1String(keys::isFingerPrint)).value_or(true);
}

void SessionStore::saveBoolPreference(const QString& key, bool value) {
    m_prefs.setBool(key, value);
}

// The store may be gone when the answer comes: after each await, only the flag is touched, and
// only while the store holds it.
QCoro::Task<bool> SessionStore::saveStoredPassword(QString password) {
    const QString entry = QLatin1String(keys::userPass);
    std::weak_ptr<bool> silent = m_silentShared;
    const std::optional<bool> saved =
        co_await AnswerLimit<bool>::await(m_credentials.remember(entry, password), m_limitMs);
    if (auto flag = silent.lock())
        *flag = !saved.has_value();
    co_return saved.value_or(false);
}

QCoro::Task<std::optional<QString>> SessionStore::readStoredPassword() {
    const QString entry = QLatin1String(keys::userPass);
    std::weak_ptr<bool> silent = m_silentShared;
    const std::optional<std::optional<QString>> read =
        co_await AnswerLimit<std::optional<QString>>::await(m_credentials.read(entry), m_limitMs);
    if (auto flag = silent.lock())
        *flag = !read.has_value();
    co_return read.value_or(std::nullopt);
}

QCoro::Task<> SessionStore::forgetStoredPassword() {
    const QString entry = QLatin1String(keys::userPass);
    std::weak_ptr<bool> silent = m_silentShared;
    auto forget = [](QCoro::Task<> task) -> QCoro::Task<bool> {
        co_await std::move(task);
        co_return true;
    };
    const std::optional<bool> done =
        co_await AnswerLimit<bool>::await(forget(m_credentials.forget(entry)), m_limitMs);
    if (auto flag = silent.lock())
        *flag = !done.has_value();
}

std::optional<QString> SessionStore::readDefaultAccount(const QString& username) const {
    return m_prefs.getString(QLatin1String(keys::defaultAccountPrefix) + username);
}

void SessionStore::writeDefaultAccount(const QString& username, const QString& code) {
    m_prefs.setString(QLatin1String(keys::defaultAccountPrefix) + username, code);
}

} // namespace app::session
