#include "app/page_set/profile_controller.h"

#include "app/session/reply_fields.h"

#include <QJsonObject>
#include <QPointer>

namespace app::page_set {

namespace {
void callIf(const std::function<void()>& fn) {
    if (fn)
        fn();
}
} // namespace

ProfileController::ProfileController(Ports ports, QObject* parent)
    : QObject(parent)
    , m_p(std::move(ports)) {}

void ProfileController::startProfileController() {
    prefillProfileAccount();
    loadClientProfile();
}

void ProfileController::prefillProfileAccount() {
    std::optional<session::UserEntity> stored;
    try {
        if (m_p.readSession)
            stored = m_p.readSession();
    } catch (const std::exception& e) {
        if (m_p.log)
            m_p.log(QStringLiteral("ProfileController ") + QString::fromUtf8(e.what()));
        return;
    }
    if (!stored)
        return;
    m_session = *stored;
    m_defaultAccount =
        m_p.readPreference
            ? m_p.readPreference(QStringLiteral("default_Account_") + m_session.username)
            : std::nullopt;
    // As stored: the load's own check decides whether it is one of the user's accounts.
    if (m_session.success && m_defaultAccount)
        accountField = *m_defaultAccount;
}

QCoro::Task<> ProfileController::loadClientProfile() {
    if (m_p.isNetworkAvailable && !m_p.isNetworkAvailable())
        co_return;
    if (accountField.isEmpty()) {
        callIf(m_p.hideOverlay);
        co_return;
    }
    // Only the user's own accounts, compared exactly: another code is not even asked for.
    const QStringList own = m_p.ownAccountCodes ? m_p.ownAccountCodes() : QStringList();
    if (!own.contains(accountField.trimmed())) {
        callIf(m_p.hideOverlay);
        co_return;
    }
    QPointer<ProfileController> self(this);
    const Ports ports = m_p;
    callIf(ports.showOverlay);
    std::optional<QString> failure;
    accounts::ClientInfoResponse reply;
    try {
        // Upper case, not trimmed: the check above already passed on the trimmed code.
        core::ApiRequestParams request{
            ports.path, QJsonObject{{QStringLiteral("clientCode"), accountField.toUpper()}}};
        reply = co_await ports.fetch(std::move(request));
    } catch (const std::exception& e) {
        failure = session::failureText(e);
    }
    callIf(ports.hideOverlay);
    if (failure) {
        const QString text = *failure;
        if (ports.log)
            ports.log(QStringLiteral("ProfileController ") + text);
        if (ports.toast)
            ports.toast(QStringLiteral("Profile ") + text);
        co_return;
    }
    if (!self)
        co_return;
    if (reply.success) {
        m_reply = reply;
        Q_EMIT updated(QStringLiteral("ProfilePage"));
    } else if (ports.toast) {
        ports.toast(QStringLiteral("Profile ") + reply.msg);
    }
}

} // namespace app::page_set
