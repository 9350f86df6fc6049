/*
 * Keeps a PIN per user in step between a credential store and the form fields that show it. Store
 * calls go through `ask`, where the store's answer and a timer compete to settle the call. A
 * generation counter and the last loaded user id decide whether a shared-value read may still
 * change the shared value. A change of user is noticed only when refreshRememberedPin runs, so the
 * calls for the current user start with it. PinFieldBinding copies the shared value into one form
 * and then follows the two change signals.
 */
#include "app/orders/remembered_pin.h"

#include "app/orders/credential_store.h"

#include <QTimer>
#include <memory>

namespace app::orders {

RememberedPin::RememberedPin(CredentialStore& store, UserIdSource currentUserId, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_userId(std::move(currentUserId)) {}

QString RememberedPin::entryName(const QString& userId) {
    return QStringLiteral("is_Account_Pin_") + userId;
}

// Without a source the id is empty, and the entry name is then the prefix alone.
QString RememberedPin::currentUserId() const {
    return m_userId ? m_userId() : QString();
}

// Asks the store once. `use` sees every real answer, late ones too (`late` true), before the
// caller's answer runs; the caller hears exactly once: the store's answer or, at the limit,
// `refused`. The store may answer inside `start`, after this object is gone, or never.
template <typename R, typename Start, typename Use>
void RememberedPin::ask(Start start, R refused, QObject* context, std::function<void(R)> answer,
                        Use use) {
    // Shared by the timer and the store's callback, since both can run after this function has
    // returned.
    auto settled = std::make_shared<bool>(false);
    QPointer<RememberedPin> self(this);
    QPointer<QObject> guard(context);
    // Tells a caller that gave no context from one whose context has died; the guard is null in
    // both cases.
    const bool guarded = context != nullptr;
    auto deliver = [self, guard, guarded, answer = std::move(answer)](const R& r) {
        if (self && (!guarded || guard) && answer)
            answer(r);
    };
    // The timer is not stopped when the store answers; it finds the call settled and does nothing.
    QTimer::singleShot(m_limitMs, this, [this, settled, deliver, refused] {
        if (*settled)
            return;
        *settled = true;
        // Set before the refusal is delivered, because forgetFor reads this flag in its answer to
        // tell a timeout from an absent entry.
        setUnavailable(true);
        deliver(refused);
    });
    start([self, settled, deliver, use](R r) {
        // The `use` callbacks hold a plain `this`, so they may run only after this check.
        if (!self)
            return;
        // Read before the flag is set, or each answer would look late.
        const bool late = *settled;
        *settled = true;
        self->setUnavailable(false);
        // `use` updates the shared value first, so the caller's answer already sees the new state.
        use(r, late);
        if (!late)
            deliver(r);
    });
}

void RememberedPin::readRememberedPin(const QString& userId, QObject* context, PinAnswer answer) {
    // The empty `use` means that a plain read, save or delete leaves the shared value as it is.
    ask<std::optional<QString>>(
        [this, key = entryName(userId)](CredentialStore::ReadAnswer done) {
            m_store.read(key, std::move(done));
        },
        std::nullopt, context, std::move(answer), [](const std::optional<QString>&, bool) {});
}

void RememberedPin::saveRememberedPin(const QString& pin, const QString& userId, QObject* context,
                                      Answer answer) {
    ask<bool>([this, key = entryName(userId), pin](
                  CredentialStore::WriteAnswer done) { m_store.write(key, pin, std::move(done)); },
              false, context, std::move(answer), [](bool, bool) {});
}

void RememberedPin::deleteRememberedPin(const QString& userId, QObject* context, Answer answer) {
    ask<bool>([this, key = entryName(userId)](
                  CredentialStore::WriteAnswer done) { m_store.remove(key, std::move(done)); },
              false, context, std::move(answer), [](bool, bool) {});
}

void RememberedPin::setShared(const QString& pin) {
    if (pin == m_shared)
        return;
    // Stored before the signal, as slots read the value back through sharedRememberedPin().
    m_shared = pin;
    Q_EMIT sharedPinChanged();
}

void RememberedPin::setLoading(bool on) {
    if (on == m_loading)
        return;
    m_loading = on;
    Q_EMIT storeStateChanged();
}

void RememberedPin::setUnavailable(bool on) {
    if (on == m_unavailable)
        return;
    m_unavailable = on;
    Q_EMIT storeStateChanged();
}

void RememberedPin::refreshRememberedPin() {
    const QString id = currentUserId();
    // The optional is unset until the first call, so even an empty user id is loaded once.
    if (m_lastPinUserId && *m_lastPinUserId == id)
        return;
    // Recorded before the signals below: a slot that calls back into refreshRememberedPin returns
    // at the check above and starts no second read.
    m_lastPinUserId = id;
    // Reads started earlier carry a smaller number and fail the comparison in their callbacks.
    const quint64 wanted = ++m_generation;
    // Another user's PIN is never shown while this one's is read.
    setShared(QString());
    // Must come before the read: a store that answers inside the call ends the loading there, and
    // setting it afterwards would leave it on.
    setLoading(true);
    ask<std::optional<QString>>(
        [this, key = entryName(id)](CredentialStore::ReadAnswer done) {
            m_store.read(key, std::move(done));
        },
        std::nullopt, nullptr,
        [this, wanted](const std::optional<QString>&) {
            // In time or not, this read no longer holds the forms back.
            if (wanted == m_generation)
                setLoading(false);
        },
        [this, wanted, id](const std::optional<QString>& value, bool late) {
            if (wanted != m_generation || m_lastPinUserId != id)
                return;
            // An absent entry is shared as an empty text.
            setShared(value.value_or(QString()));
            if (late)
                setLoading(false);
        });
}

std::optional<QString> RememberedPin::rememberedPinSoFar() {
    // After a change of user this empties the shared value first, so the previous user's PIN is
    // not returned.
    refreshRememberedPin();
    if (m_shared.isEmpty())
        return std::nullopt;
    return m_shared;
}

void RememberedPin::rememberPinForCurrentUser(const QString& pin, QObject* context, Answer answer) {
    // Makes the current user the last loaded one; otherwise the user check in the write's answer
    // would drop the result.
    refreshRememberedPin();
    const QString trimmed = pin.trimmed();
    const QString id = currentUserId();
    // A PIN of blanks only is taken as a request to forget the stored one.
    if (trimmed.isEmpty()) {
        forgetFor(id, context, std::move(answer));
        return;
    }
    ask<bool>(
        [this, key = entryName(id), trimmed](CredentialStore::WriteAnswer done) {
            m_store.write(key, trimmed, std::move(done));
        },
        false, context, std::move(answer),
        [this, id, trimmed](bool ok, bool) {
            // A refused write, or a user who changed meanwhile, leaves the shared value alone.
            if (!ok || m_lastPinUserId != id)
                return;
            // The store holds this PIN now: a read still on its way is out of date.
            ++m_generation;
            setLoading(false);
            setShared(trimmed);
        });
}

void RememberedPin::forgetPinForCurrentUser(QObject* context, Answer answer) {
    refreshRememberedPin();
    forgetFor(currentUserId(), context, std::move(answer));
}

void RememberedPin::forgetFor(const QString& id, QObject* context, Answer answer) {
    auto cleared = [this, id](bool ok, bool) {
        if (!ok || m_lastPinUserId != id)
            return;
        // As after a write, a read still under way could bring back the removed PIN, so it is made
        // out of date.
        ++m_generation;
        setLoading(false);
        setShared(QString());
    };
    QPointer<QObject> guard(context);
    const bool guarded = context != nullptr;
    // Reads before removing: if the entry is absent there is nothing to remove, and the caller
    // hears true without a remove call.
    readRememberedPin(id, this,
                      [this, id, guard, guarded, answer = std::move(answer),
                       cleared](const std::optional<QString>& stored) mutable {
                          if (guarded && !guard)
                              return;
                          if (!stored) {
                              // Nothing stored, or the store did not answer in time: only an answer
                              // that the entry is absent clears the shared value.
                              const bool answered = !m_unavailable;
                              // `ask` has set this flag just before this answer, so it speaks of
                              // this very read.
                              if (answered)
                                  cleared(true, false);
                              if (answer)
                                  answer(answered);
                              return;
                          }
                          ask<bool>(
                              [this, key = entryName(id)](CredentialStore::WriteAnswer done) {
                                  m_store.remove(key, std::move(done));
                              },
                              false, guard.data(), std::move(answer), cleared);
                      });
}

void RememberedPin::rememberOrForgetPin(const QString& pin, bool remember, QObject* context,
                                        Answer answer) {
    if (remember)
        rememberPinForCurrentUser(pin, context, std::move(answer));
    else
        forgetPinForCurrentUser(context, std::move(answer));
}

PinFieldBinding::PinFieldBinding(RememberedPin& pin, Field field, QObject* parent)
    : QObject(parent)
    , m_pin(pin)
    , m_field(std::move(field)) {
    // Done before the signals are connected: a store that answers at once has its value picked up
    // by the lines below, not by the slots.
    m_pin.refreshRememberedPin();
    m_bound = m_pin.sharedRememberedPin();
    // True only if the first value is still on its way; text typed until then has to be told from
    // a loaded PIN.
    m_awaitingFirst = m_pin.isLoading();
    if (!m_bound.isEmpty()) {
        m_field.setText(m_bound);
        m_field.setRemember(true);
    }
    if (m_field.setStoreUnavailable && m_pin.storeUnavailable())
        m_field.setStoreUnavailable(true);
    connect(&m_pin, &RememberedPin::sharedPinChanged, this, &PinFieldBinding::onSharedChanged);
    connect(&m_pin, &RememberedPin::storeStateChanged, this, &PinFieldBinding::onStoreStateChanged);
}

void PinFieldBinding::onSharedChanged() {
    const QString now = m_pin.sharedRememberedPin();
    const bool firstLoad = m_awaitingFirst;
    // In a timely read the shared value changes while loading is still on, so this stays true here
    // and onStoreStateChanged clears it when loading ends.
    m_awaitingFirst = m_awaitingFirst && m_pin.isLoading();
    if (firstLoad && !m_field.text().isEmpty() && m_field.text() != m_bound) {
        // The stored PIN came after the user typed one: the typed PIN stays.
        m_bound = now;
        return;
    }
    if (!now.isEmpty()) {
        // Text that already matches is not set again.
        if (m_field.text() != now)
            m_field.setText(now);
        m_field.setRemember(true);
    } else {
        m_field.setRemember(false);
        // Only text equal to the last shared value is cleared: with 1234 bound, a field showing
        // 1234 is emptied, while a typed 5678 stays.
        if (m_field.text() == m_bound)
            m_field.setText(QString());
    }
    // Updated last, because the comparison above needs the previous value.
    m_bound = now;
}

void PinFieldBinding::onStoreStateChanged() {
    // A read given up on may still answer late: that answer counts as the first one.
    if (!m_pin.isLoading() && !m_pin.storeUnavailable())
        m_awaitingFirst = false;
    if (m_field.setStoreUnavailable)
        m_field.setStoreUnavailable(m_pin.storeUnavailable());
}

} // namespace app::orders
