#pragma once

#include "app/accounts/client_info.h"
#include "app/core/net/api_request.h"
#include "app/session/user_entity.h"

#include <QCoroTask>
#include <QObject>
#include <functional>
#include <optional>

namespace app::page_set {

// The page set's profile of "/Profile": the account field, the user's session record and stored
// default account, and the last good reply. It loads only an account of the signed-in user's
// own (exactly as listed), under the loading overlay; a refused or failed load keeps the profile
// shown and says why ("Profile " and the reason).
class ProfileController : public QObject {
    Q_OBJECT
public:
    struct Ports {
        std::function<QCoro::Task<accounts::ClientInfoResponse>(core::ApiRequestParams)> fetch;
        QString path; // the private prefix + "/client/info"
        std::function<bool()> isNetworkAvailable;
        std::function<QStringList()> ownAccountCodes;
        // The stored session record, none when nothing is stored; throws when unreadable.
        std::function<std::optional<session::UserEntity>()> readSession;
        std::function<std::optional<QString>(const QString& name)> readPreference;
        std::function<void()> showOverlay;
        std::function<void()> hideOverlay;
        std::function<void(const QString&)> toast; // the 3-second notice
        std::function<void(const QString&)> log;   // the developer log
    };

    explicit ProfileController(Ports ports, QObject* parent = nullptr);

    // The start: the stored default account into the field, then its profile.
    void startProfileController();
    void prefillProfileAccount();
    // The account in the field (also the page's "Get" and Enter).
    QCoro::Task<> loadClientProfile();

    QString accountField;
    const accounts::ClientInfoResponse& reply() const { return m_reply; }
    const session::UserEntity& session() const { return m_session; }
    const std::optional<QString>& defaultAccount() const { return m_defaultAccount; }

Q_SIGNALS:
    // "ProfilePage" after a new reply.
    void updated(const QString& id);

private:
    Ports m_p;
    accounts::ClientInfoResponse m_reply = accounts::emptyClientInfoResponse();
    session::UserEntity m_session;
    std::optional<QString> m_defaultAccount;
};

} // namespace app::page_set
