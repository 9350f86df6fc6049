/*
 * Loads the signed-in user's client codes, keeps the last successful reply and works out the
 * default account. A load copies the cookies from the auth path to the list path, sends the
 * request, stores the reply and then signals accountsLoaded and modulesFiltered. The desktop
 * default-account rule falls back on the kept reply, so it depends on an earlier successful load.
 * getClientList() hands its reply straight to the caller and leaves that kept state alone.
 */
#include "app/session/client_list_service.h"

#include "app/session/session_error.h"
#include "app/session/session_log.h"
#include "app/session/session_ports.h"
#include "app/session/session_store.h"

#include <QPointer>
#include <QScopeGuard>

namespace app::session {

// Routes are compared whole: "/Profile" gives three ids, "/Profile/x" just the two fixed ones.
QStringList accountSectionUpdateIds(const QString& currentRoute) {
    QStringList ids{QStringLiteral("LogsPageOrderSideChips"),
                    QStringLiteral("AccountPageGetAccountNo")};
    static const QList<std::pair<const char*, const char*>> byRoute{
        {"/Profile", "ProfilePageGetAccountNo"},
        {"/CashDetails", "CashDetailsPageAccountSection"},
        {"/AccountInsights", "AccountInsightsPageAccountSection"},
        {"/AppNotification", "AppNotificationPageAccountSection"},
        {"/Portfolio", "PortfolioPageAccountSection"}};
    for (const auto& [route, id] : byRoute)
        if (currentRoute == QLatin1String(route))
            ids.append(QLatin1String(id));
    return ids;
}

ClientListService::ClientListService(const SessionServices& services, QObject* parent)
    : QObject(parent)
    , m_s(services) {}

std::optional<UserEntity> ClientListService::record() const {
    if (m_record)
        return m_record;
    return m_s.store->readUserEntity();
}

QCoro::Task<ClientListResponse> ClientListService::getClientList() {
    const SessionServices s = m_s;
    const QString from = s.paths.authPath();
    const QString path = s.paths.priv(QStringLiteral("/client/list"));
    co_await s.api->copyCookiesToPath(from, path);
    ClientListRepository repo(*s.api);
    co_return co_await repo.getClientList(path);
}

QCoro::Task<> ClientListService::loadClientListAndDefaultAccount() {
    QPointer<ClientListService> self(this);
    const SessionServices s = m_s;
    // Loads may overlap, so they are counted: with two running the count goes 1, 2, 1, 0, and
    // loadingChanged fires once with true and once with false.
    if (++m_loading == 1)
        Q_EMIT loadingChanged(true);
    // However the load ends, it is no longer on its way.
    auto done = qScopeGuard([self] {
        if (self && --self->m_loading == 0)
            Q_EMIT self->loadingChanged(false);
    });
    try {
        const QString from = s.paths.authPath();
        const QString path = s.paths.priv(QStringLiteral("/client/list"));
        co_await s.api->copyCookiesToPath(from, path);
        if (!s.network->isNetworkAvailable())
            co_return;
        ClientListRepository repo(*s.api);
        const ClientListResponse reply = co_await repo.getClientList(path);
        // The service may have been destroyed while the request ran, and from here on its members
        // are used.
        if (!self)
            co_return;
        const std::optional<UserEntity> user = record();
        if (reply.success) {
            m_last = reply;
            // An empty list counts as several too: m_several turns false for a size of one alone.
            // It is settled before accountsLoaded, so slots read the new state.
            if (reply.codes.size() == 1) {
                if (user)
                    s.store->writeDefaultAccount(user->username, reply.codes.first());
                m_several = false;
            } else {
                m_several = true;
            }
            Q_EMIT accountsLoaded();
        } else {
            s.notifier->showPlainToast(QStringLiteral("ClintList ") + reply.msg);
        }
        Q_EMIT modulesFiltered(modulesDisabledForUserType(user ? user->csVersion : QString()));
    } catch (const std::exception& e) {
        logMessage(QStringLiteral("ClientList ") + errorText(e));
        s.notifier->showPlainToast(QStringLiteral("ClientList ") + errorText(e));
    }
}

std::optional<QString> ClientListService::defaultAccountForField() const {
    const std::optional<UserEntity> user = record();
    if (!user || !user->success)
        return std::nullopt;
    return m_s.store->readDefaultAccount(user->username);
}

std::optional<QString> ClientListService::defaultAccountOrSingleCode() const {
    // A default that cannot be read counts as none. With an empty stored default and codes {A1}
    // the result is A1; with {A1, B2} it is nullopt.
    try {
        const auto account = defaultAccountForField();
        if (account && !account->isEmpty())
            return account;
    } catch (const std::exception& e) {
        logMessage(QStringLiteral("TransactionStatement default account ") + errorText(e));
    }
    if (m_last.codes.size() == 1)
        return m_last.codes.first();
    return std::nullopt;
}

} // namespace app::session
