#pragma once

#include "app/session/user_entity.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

namespace app::session {
class Notifier;
class SessionStore;
} // namespace app::session

namespace app::accounts {

namespace defaultAccountTexts {
inline constexpr auto empty = "Default Account cannot be empty.";
inline constexpr auto saved = "Default Account saved.";
inline constexpr auto noMatch = "Account not match.";
inline constexpr auto removed = "Default Account removed.";
} // namespace defaultAccountTexts

// The page set's "Set Default Account": the account a user with several accounts wants every
// account field to start with, stored per user name, or none.
class DefaultAccountController : public QObject {
    Q_OBJECT
public:
    struct Deps {
        session::SessionStore* store = nullptr;
        session::Notifier* notifier = nullptr;
        // The signed-in user's account codes, as the account list gave them.
        std::function<QStringList()> accountCodes;
        std::function<void()> hideKeyboard; // may be empty
    };
    explicit DefaultAccountController(Deps deps, QObject* parent = nullptr);

    // Holds the stored record and its saved default, and puts that into the input.
    void start();
    void saveDefaultAccount();
    void removeDefaultAccount();

    QString accountInput;
    const std::optional<QString>& savedDefault() const { return m_saved; }
    bool hasRecord() const { return m_record.has_value(); }

Q_SIGNALS:
    // The view id to rebuild: "RemoveAccountBtnUI".
    void updateRequested(const QString& id);

private:
    bool hasSignedInRecord() const { return m_record && m_record->success; }
    void toast(const QString& text);
    void refresh();
    QString writeFailure();
    void fail(const QString& error);

    Deps m_d;
    std::optional<session::UserEntity> m_record;
    std::optional<QString> m_saved;
};

} // namespace app::accounts
