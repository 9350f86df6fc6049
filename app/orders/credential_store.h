#pragma once

#include <QString>
#include <optional>

namespace app::orders {

// Per-user protected storage of small texts (the platform keyring). An implementation that has no
// keyring refuses writes instead of falling back to a plain file. Entries survive restarts.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    // None when the entry is absent or cannot be read.
    virtual std::optional<QString> read(const QString& key) = 0;
    // False when the value was not stored.
    virtual bool write(const QString& key, const QString& value) = 0;
    // False when an existing entry could not be removed; removing an absent entry succeeds.
    virtual bool remove(const QString& key) = 0;
};

} // namespace app::orders
