#pragma once

#include "app/session/module_gating.h"
#include "app/session/session_repositories.h"
#include "app/session/session_services.h"

#include <QObject>
#include <optional>
#include <qcoro/qcorotask.h>

namespace app::session {

// The view ids of the account sections to rebuild after the list loaded: the logs page's and the
// account page's always, the others only while their page is the current route.
QStringList accountSectionUpdateIds(const QString& currentRoute);

// The signed-in user's account codes, the default-account rule and the level's open modules.
class ClientListService : public QObject {
    Q_OBJECT
public:
    explicit ClientListService(const SessionServices& services, QObject* parent = nullptr);

    // The record whose username keys the default account and whose csVersion gates the modules.
    // Unset, the stored record is read when needed.
    void setSessionRecord(const UserEntity& record) { m_record = record; }

    // Loads the list; with exactly one code it becomes the stored default account. Afterwards the
    // closed modules are announced (modulesFiltered), also after a refusal; offline nothing
    // happens.
    QCoro::Task<> loadClientListAndDefaultAccount();
    // The list for the desktop holders (order and cancel windows, activity store).
    QCoro::Task<ClientListResponse> getClientList();

    const ClientListResponse& lastReply() const { return m_last; }
    // A load of the list is on its way: an account field that the list fills says so.
    bool isLoading() const { return m_loading > 0; }
    // True unless the user has exactly one account.
    bool hasSeveralAccounts() const { return m_several; }
    bool isOwnClientCode(const QString& code) const { return m_last.codes.contains(code); }

    // What an account field starts with: the stored default account when the record's success is
    // true and a default is stored; none otherwise (also when no record is stored).
    std::optional<QString> defaultAccountForField() const;
    // The desktop transaction statement's rule: a non-empty default, else the only code of the
    // list when it holds exactly one.
    std::optional<QString> defaultAccountOrSingleCode() const;

Q_SIGNALS:
    // The list changed: pages that show an account section refresh.
    void accountsLoaded();
    void modulesFiltered(const QList<app::session::Module>& closed);
    // isLoading() turned.
    void loadingChanged(bool loading);

private:
    std::optional<UserEntity> record() const;

    SessionServices m_s;
    std::optional<UserEntity> m_record;
    ClientListResponse m_last;
    bool m_several = true;
    int m_loading = 0;
};

} // namespace app::session
