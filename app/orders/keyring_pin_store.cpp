#include "app/orders/keyring_pin_store.h"

#include "app/session/credential_store.h"

#include <QCoroTask>

namespace app::orders {

KeyringPinStore::KeyringPinStore(std::unique_ptr<session::CredentialStore> keyring)
    : m_keyring(std::move(keyring)) {}

KeyringPinStore::~KeyringPinStore() = default;

std::optional<QString> KeyringPinStore::read(const QString& key) {
    if (!m_keyring)
        return std::nullopt;
    return QCoro::waitFor(m_keyring->read(key));
}

bool KeyringPinStore::write(const QString& key, const QString& value) {
    if (!m_keyring)
        return false;
    return QCoro::waitFor(m_keyring->remember(key, value));
}

bool KeyringPinStore::remove(const QString& key) {
    if (!m_keyring)
        return false;
    QCoro::waitFor(m_keyring->forget(key));
    // The keyring's forget reports nothing; what it holds afterwards tells.
    return !QCoro::waitFor(m_keyring->read(key)).has_value();
}

} // namespace app::orders
