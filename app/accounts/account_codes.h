#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace app::session {
class ClientListService;
}

namespace app::accounts {

// The signed-in user's account codes as the account checks see them.
struct AccountCodeList {
    bool loaded = false;
    QStringList codes;
    QString message;
};

// Where the account checks read the list from. Changes are announced so that holders of a copy
// (the Account Position panel) follow them.
class AccountCodeSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual AccountCodeList accountCodes() const = 0;

Q_SIGNALS:
    void changed();
};

// The list of the session's ClientListService; an absent service reads as "not loaded".
class ClientListAccountSource : public AccountCodeSource {
    Q_OBJECT
public:
    explicit ClientListAccountSource(session::ClientListService* service,
                                     QObject* parent = nullptr);
    AccountCodeList accountCodes() const override;

private:
    QPointer<session::ClientListService> m_service;
};

// A list a test or a docked-out window sets by hand.
class FixedAccountSource : public AccountCodeSource {
    Q_OBJECT
public:
    using AccountCodeSource::AccountCodeSource;
    AccountCodeList accountCodes() const override { return m_list; }
    void setList(AccountCodeList list) {
        m_list = std::move(list);
        Q_EMIT changed();
    }

private:
    AccountCodeList m_list;
};

// The one form an account text takes before it is checked and sent: trimmed, upper case.
QString normalizedAccount(const QString& typed);

// The codes containing the typed text (case folded, trimmed), best first: the code itself, then
// codes that start with it, then the others, each rank in character order; at most `cap`. An
// empty text suggests nothing.
QStringList rankedAccountCodes(const QStringList& codes, const QString& typed, int cap);

enum class AccountCheck { ok, empty, notListed };

// A typed account is refused only by a list that has arrived and holds other codes. While the
// list is empty, not loaded yet or cannot be read, the account is accepted and the server, which
// knows the user's accounts, decides: a user is never told their own account is not valid because
// the list is late.
AccountCheck checkAccount(const AccountCodeList& list, const QString& normalized);
AccountCheck checkAccount(const AccountCodeSource* source, const QString& normalized);

} // namespace app::accounts
