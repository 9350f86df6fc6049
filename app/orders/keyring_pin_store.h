#pragma once

#include "app/orders/credential_store.h"

#include <memory>

namespace app::session {
class CredentialStore;
}

namespace app::orders {

// The order forms' credential store over the platform keyring of the session side. Each call
// starts the keyring's job and returns; the answer comes back through the callback when the job
// ends. A keyring that is not there refuses, and the caller reports that the PIN was not
// remembered.
class KeyringPinStore : public CredentialStore {
public:
    explicit KeyringPinStore(std::unique_ptr<session::CredentialStore> keyring);
    ~KeyringPinStore() override;

    void read(const QString& key, ReadAnswer answer) override;
    void write(const QString& key, const QString& value, WriteAnswer answer) override;
    void remove(const QString& key, WriteAnswer answer) override;

private:
    // Shared with the jobs in flight, which may outlive this store.
    std::shared_ptr<session::CredentialStore> m_keyring;
};

} // namespace app::orders
