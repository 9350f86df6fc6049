#pragma once

#include "app/orders/credential_store.h"

#include <memory>

namespace app::session {
class CredentialStore;
}

namespace app::orders {

// The order forms' credential store over the platform keyring of the session side. The keyring
// answers asynchronously; the PIN is read when a form opens and written right after a send, so
// each call waits for its answer (the send button is disabled meanwhile). A keyring that is not
// there refuses, and the caller reports that the PIN was not remembered.
class KeyringPinStore : public CredentialStore {
public:
    explicit KeyringPinStore(std::unique_ptr<session::CredentialStore> keyring);
    ~KeyringPinStore() override;

    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& value) override;
    bool remove(const QString& key) override;

private:
    std::unique_ptr<session::CredentialStore> m_keyring;
};

} // namespace app::orders
