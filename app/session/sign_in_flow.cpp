#include "app/session/sign_in_flow.h"

#include "app/session/session_store.h"
#include "app/session/socket_manager_control.h"

#include <QStringList>

namespace app::session {

int compareVersions(const QString& a, const QString& b) {
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    for (int i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const qlonglong x = i < pa.size() ? pa[i].trimmed().toLongLong() : 0;
        const qlonglong y = i < pb.size() ? pb[i].trimmed().toLongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool SignInFlow::validateSignInInputs(const QString& userId, const QString& password) const {
    if (!m_s.network->isNetworkAvailable()) {
        toast(QLatin1String(signInTexts::noInternet));
        return false;
    }
    if (userId.isEmpty() || password.isEmpty()) {
        toast(QLatin1String(signInTexts::fieldRequired));
        return false;
    }
    return true;
}

QCoro::Task<> SignInFlow::storeSession(UserEntity entity, QString userId, QString password,
                                       bool remember) const {
    const SessionServices s = m_s;
    s.store->saveUserEntity(entity);
    s.sockets->resetSocketTokenCache();
    s.store->saveStoredUserId(userId);
    if (remember) {
        if (!co_await s.store->saveStoredPassword(password))
            s.notifier->showToastDefault(QLatin1String(signInTexts::notRemembered));
    } else {
        co_await s.store->forgetStoredPassword();
    }
    s.store->saveRememberMe(remember);
}

void SignInFlow::toast(const QString& text) const {
    m_s.notifier->showToast(text, 3000, m_tone);
}

} // namespace app::session
