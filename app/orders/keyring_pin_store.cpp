#include "app/orders/keyring_pin_store.h"

#include "app/session/credential_store.h"

#include <QCoroTask>

namespace app::orders {
namespace {

using Keyring = std::shared_ptr<session::CredentialStore>;

// Each runs detached: the caller has returned long before the keyring answers. The keyring is
// held until then; whoever asked guards its own answer.
QCoro::Task<> readEntry(Keyring keyring, QString key, CredentialStore::ReadAnswer answer) {
    std::optional<QString> value;
    try {
        value = co_await keyring->read(key);
    } catch (...) {
        value.reset();
    }
    answer(value);
}

QCoro::Task<> writeEntry(Keyring keyring, QString key, QString value,
                         CredentialStore::WriteAnswer answer) {
    bool ok = false;
    try {
        ok = co_await keyring->remember(key, value);
    } catch (...) {
        ok = false;
    }
    answer(ok);
}

QCoro::Task<> removeEntry(Keyring keyring, QString key, CredentialStore::WriteAnswer answer) {
    bool gone = false;
    try {
        co_await keyring->forget(key);
        // The keyring's forget reports nothing; what it holds afterwards tells.
        gone = !(co_await keyring->read(key)).has_value();
    } catch (...) {
        gone = false;
    }
    answer(gone);
}

} // namespace

KeyringPinStore::KeyringPinStore(std::unique_ptr<session::CredentialStore> keyring)
    : m_keyring(std::move(keyring)) {}

KeyringPinStore::~KeyringPinStore() = default;

void KeyringPinStore::read(const QString& key, ReadAnswer answer) {
    if (!m_keyring) {
        answer(std::nullopt);
        return;
    }
    readEntry(m_keyring, key, std::move(answer));
}

void KeyringPinStore::write(const QString& key, const QString& value, WriteAnswer answer) {
    if (!m_keyring) {
        answer(false);
        return;
    }
    writeEntry(m_keyring, key, value, std::move(answer));
}

void KeyringPinStore::remove(const QString& key, WriteAnswer answer) {
    if (!m_keyring) {
        answer(false);
        return;
    }
    removeEntry(m_keyring, key, std::move(answer));
}

} // namespace app::orders
