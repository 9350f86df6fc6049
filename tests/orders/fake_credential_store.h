#pragma once

#include "app/orders/credential_store.h"

#include <QHash>
#include <functional>

// An in-memory keyring; `failWrites` plays a locked or missing keyring.
class FakeCredentialStore : public app::orders::CredentialStore {
public:
    std::optional<QString> read(const QString& key) override {
        ++reads;
        if (duringCall)
            duringCall();
        if (!entries.contains(key))
            return std::nullopt;
        return entries.value(key);
    }
    bool write(const QString& key, const QString& value) override {
        if (duringCall)
            duringCall();
        if (failWrites)
            return false;
        entries.insert(key, value);
        return true;
    }
    bool remove(const QString& key) override {
        if (failWrites)
            return false;
        entries.remove(key);
        return true;
    }
    QHash<QString, QString> entries;
    bool failWrites = false;
    int reads = 0;
    // Runs inside every call, as the event loop a real keyring spins while it answers.
    std::function<void()> duringCall;
};
