#include "app/orders/remembered_pin.h"

#include "app/orders/credential_store.h"

namespace app::orders {

RememberedPin::RememberedPin(CredentialStore& store, UserIdSource currentUserId, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_userId(std::move(currentUserId)) {}

QString RememberedPin::entryName(const QString& userId) {
    return QStringLiteral("is_Account_Pin_") + userId;
}

QString RememberedPin::currentUserId() const {
    return m_userId ? m_userId() : QString();
}

std::optional<QString> RememberedPin::readRememberedPin(const QString& userId) const {
    return m_store.read(entryName(userId));
}

bool RememberedPin::saveRememberedPin(const QString& pin, const QString& userId) {
    return m_store.write(entryName(userId), pin);
}

bool RememberedPin::deleteRememberedPin(const QString& userId) {
    return m_store.remove(entryName(userId));
}

void RememberedPin::setShared(const QString& pin) {
    if (pin == m_shared)
        return;
    m_shared = pin;
    Q_EMIT sharedPinChanged();
}

void RememberedPin::refreshRememberedPin() {
    const QString id = currentUserId();
    if (m_lastPinUserId && *m_lastPinUserId == id)
        return;
    m_lastPinUserId = id;
    setShared(readRememberedPin(id).value_or(QString()));
}

bool RememberedPin::rememberPinForCurrentUser(const QString& pin) {
    refreshRememberedPin();
    const QString trimmed = pin.trimmed();
    if (trimmed.isEmpty())
        return forgetPinForCurrentUser();
    if (!saveRememberedPin(trimmed, currentUserId()))
        return false;
    setShared(trimmed);
    return true;
}

bool RememberedPin::forgetPinForCurrentUser() {
    refreshRememberedPin();
    const QString id = currentUserId();
    bool ok = true;
    if (readRememberedPin(id))
        ok = deleteRememberedPin(id);
    if (ok)
        setShared(QString());
    return ok;
}

bool RememberedPin::rememberOrForgetPin(const QString& pin, bool remember) {
    return remember ? rememberPinForCurrentUser(pin) : forgetPinForCurrentUser();
}

PinFieldBinding::PinFieldBinding(RememberedPin& pin, Field field, QObject* parent)
    : QObject(parent)
    , m_pin(pin)
    , m_field(std::move(field)) {
    m_pin.refreshRememberedPin();
    m_bound = m_pin.sharedRememberedPin();
    if (!m_bound.isEmpty()) {
        m_field.setText(m_bound);
        m_field.setRemember(true);
    }
    connect(&m_pin, &RememberedPin::sharedPinChanged, this, &PinFieldBinding::onSharedChanged);
}

void PinFieldBinding::onSharedChanged() {
    const QString now = m_pin.sharedRememberedPin();
    if (!now.isEmpty()) {
        if (m_field.text() != now)
            m_field.setText(now);
        m_field.setRemember(true);
    } else {
        m_field.setRemember(false);
        if (m_field.text() == m_bound)
            m_field.setText(QString());
    }
    m_bound = now;
}

} // namespace app::orders
