#include "app/accounts/kyc_update.h"

#include "app/ui_kit/links/web_origin_policy.h"

namespace app::accounts {

UpdateKycController::UpdateKycController(QUrl pageAddress, QObject* parent)
    : QObject(parent)
    , m_address(std::move(pageAddress)) {}

void UpdateKycController::setStoredLogin(const QString& id, const QString& password) {
    m_id = id;
    m_password = password;
    Q_EMIT changed();
}

QString UpdateKycController::loginScript() const {
    // Answers whether the call went through, so a failing call is tried again at the next load.
    return QStringLiteral("(function(){try{loginFromWebView(") +
           ui_kit::javaScriptStringLiteral(m_id) + QStringLiteral(", ") +
           ui_kit::javaScriptStringLiteral(m_password) +
           QStringLiteral(");return true;}catch(e){return false;}})()");
}

QString UpdateKycController::scriptForLoad(bool mayFill) const {
    return m_pending && mayFill ? loginScript() : QString();
}

} // namespace app::accounts
