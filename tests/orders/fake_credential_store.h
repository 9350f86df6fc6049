#pragma once

#include "app/orders/credential_store.h"

#include <QHash>
#include <QList>
#include <functional>

// An in-memory keyring; `failWrites` plays a locked or missing keyring. By default it answers
// inside the call; `holdAnswers` keeps every answer until answerHeld() (a slow keyring) or for
// good (one that never answers).
class FakeCredentialStore : public app::orders::CredentialStore {
public:
    void read(const QString& key, ReadAnswer answer) override {
        ++reads;
        if (duringCall)
            duringCall();
        // The entry as it is when the keyring answers.
        reply([this, key, answer] {
            answer(entries.contains(key) ? std::optional<QString>(entries.value(key))
                                         : std::nullopt);
        });
    }
    void write(const QString& key, const QString& value, WriteAnswer answer) override {
        ++writes;
        if (duringCall)
            duringCall();
        reply([this, key, value, answer] {
            if (failWrites) {
                answer(false);
                return;
            }
            entries.insert(key, value);
            answer(true);
        });
    }
    void remove(const QString& key, WriteAnswer answer) override {
        reply([this, key, answer] {
            if (failWrites) {
                answer(false);
                return;
            }
            entries.remove(key);
            answer(true);
        });
    }
    // Answers the held calls in the order they were made.
    void answerHeld() {
        const QList<std::function<void()>> held = std::exchange(m_held, {});
        for (const auto& a : held)
            a();
    }
    int heldCount() const { return int(m_held.size()); }

    QHash<QString, QString> entries;
    bool failWrites = false;
    bool holdAnswers = false;
    int reads = 0;
    int writes = 0;
    // Runs inside every read and write, before the keyring answers.
    std::function<void()> duringCall;

private:
    void reply(std::function<void()> a) {
        if (holdAnswers)
            m_held.append(std::move(a));
        else
            a();
    }
    QList<std::function<void()>> m_held;
};
