#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace app::orders {

class CredentialStore;

// The remembered order PIN of one application instance: one credential-store entry per user
// ("is_Account_Pin_" + user id) and the shared value that open forms follow. The shared value is
// reloaded from the store only when the signed-in user id changes.
class RememberedPin : public QObject {
    Q_OBJECT
public:
    using UserIdSource = std::function<QString()>;

    RememberedPin(CredentialStore& store, UserIdSource currentUserId, QObject* parent = nullptr);

    static QString entryName(const QString& userId);

    std::optional<QString> readRememberedPin(const QString& userId) const;
    bool saveRememberedPin(const QString& pin, const QString& userId);
    bool deleteRememberedPin(const QString& userId);

    void refreshRememberedPin();
    // Each returns false when the credential store did not take the change; the shared value then
    // stays as the store holds it.
    bool rememberPinForCurrentUser(const QString& pin);
    bool forgetPinForCurrentUser();
    bool rememberOrForgetPin(const QString& pin, bool remember);

    QString sharedRememberedPin() const { return m_shared; }

Q_SIGNALS:
    // The shared value changed; readers ask sharedRememberedPin(). The value itself is not
    // carried, so that no signal spy or tracer ever prints it.
    void sharedPinChanged();

private:
    QString currentUserId() const;
    void setShared(const QString& pin);

    CredentialStore& m_store;
    UserIdSource m_userId;
    QString m_shared;
    std::optional<QString> m_lastPinUserId;
};

// Keeps one form's PIN field and "Remember" flag in step with the shared remembered PIN while the
// binding lives. A PIN the user typed is never cleared by it.
class PinFieldBinding : public QObject {
    Q_OBJECT
public:
    struct Field {
        std::function<QString()> text;
        std::function<void(const QString&)> setText;
        std::function<void(bool)> setRemember;
    };
    PinFieldBinding(RememberedPin& pin, Field field, QObject* parent = nullptr);

private:
    void onSharedChanged();
    RememberedPin& m_pin;
    Field m_field;
    QString m_bound;
};

} // namespace app::orders
