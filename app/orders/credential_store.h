#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace app::orders {

// Per-user protected storage of small texts (the platform keyring). An implementation that has no
// keyring refuses writes instead of falling back to a plain file. Entries survive restarts.
//
// Every call answers through its callback, at once or on a later turn of the event loop, and a
// locked keyring may never answer: no call waits, and callers keep their own time limit.
class CredentialStore {
public:
    using ReadAnswer = std::function<void(std::optional<QString>)>;
    using WriteAnswer = std::function<void(bool)>;

    virtual ~CredentialStore() = default;
    // None when the entry is absent or cannot be read.
    virtual void read(const QString& key, ReadAnswer answer) = 0;
    // False when the value was not stored.
    virtual void write(const QString& key, const QString& value, WriteAnswer answer) = 0;
    // False when an existing entry could not be removed; removing an absent entry succeeds.
    virtual void remove(const QString& key, WriteAnswer answer) = 0;
};

} // namespace app::orders
