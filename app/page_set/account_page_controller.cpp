/*
 * Loads one account's summary for the Account tab and turns two of its amounts into chart shares.
 * A refresh hides the keyboard and starts the load, which tests its conditions, waits for the
 * reply and only then replaces the stored summary and names the views to rebuild. A flag held
 * across the wait keeps a second load from starting. The controller can be destroyed during the
 * wait, so the code after it tests for that before it touches members.
 */
#include "app/page_set/account_page_controller.h"

#include "app/accounts/account_lookup.h"
#include "app/core/format/number_format.h"

#include <QJsonObject>
#include <QPointer>
#include <exception>
#include <stdexcept>

namespace app::page_set {

namespace {
QJsonObject clientCodeBody(const QString& account) {
    return QJsonObject{{QStringLiteral("clientCode"), account}};
}
} // namespace

double holdingsBarFill(const QString& part, const QString& total) {
    // 25 of 200 is a share of 12.5 and fills the bar to 0.125; 300 of 200 is 150 and stops at 1.
    const double share = accounts::percentOfTotalText(part, total);
    if (share >= 100)
        return 1;
    return share > 0 ? share / 100 : 0; // NaN fails both tests
}

AccountPageController::AccountPageController(Deps deps, QObject* parent)
    : QObject(parent)
    , m_d(std::move(deps)) {
    m_summary.data = portfolio::emptyAccountSummary();
}

void AccountPageController::refreshAccountPage() {
    if (m_d.hideKeyboard)
        m_d.hideKeyboard();
    loadAccountPageSummary();
}

QCoro::Task<> AccountPageController::loadAccountPageSummary() {
    const QString account = accountInput.toUpper();
    // An unset isOnline port counts as online.
    if (m_loading || (m_d.isOnline && !m_d.isOnline()) || account.isEmpty())
        co_return;
    // With the port unset the list is empty, so no account passes the test below.
    const QStringList codes = m_d.accountCodes ? m_d.accountCodes() : QStringList();
    if (!codes.contains(account))
        co_return;
    QPointer<AccountPageController> self(this);
    // The catch block can run after the controller is gone, so the ports are called through this
    // copy in the coroutine's own frame.
    const Deps d = m_d;
    m_loading = true;
    try {
        core::ApiRequestParams request{d.summaryPath, clientCodeBody(account)};
        const portfolio::AccountSummaryResponse reply = co_await d.fetch(std::move(request));
        if (!self)
            co_return;
        if (reply.success) {
            // Both amounts must read as numbers; a reply that does not is a failure.
            const std::optional<double> cdc = core::parseDecimalStrict(reply.data.cdcAmt);
            const std::optional<double> realized =
                core::parseDecimalStrict(reply.data.realizedPlAmt);
            // Throwing sends the bad reply to the catch block below, where it is logged and shown
            // like a failed fetch, and m_summary keeps its old value.
            if (!cdc || !realized)
                throw std::runtime_error(
                    QStringLiteral("AccountSummary amounts are not numbers: %1, %2")
                        .arg(reply.data.cdcAmt, reply.data.realizedPlAmt)
                        .toStdString());
            m_summary = reply;
            // 300 and 100 give shares of 0.75 and 0.25. The test also keeps the division away from
            // a zero total.
            if (const double total = *cdc + *realized; total > 0) {
                m_cdcShare = *cdc / total;
                m_realizedShare = *realized / total;
            }
            Q_EMIT updateRequested(QStringLiteral("AccountPageAccountSummary"));
            Q_EMIT updateRequested(QStringLiteral("PortfolioPagePositionsTabs"));
            Q_EMIT updateRequested(QStringLiteral("PortfolioPageAnalysisChart"));
        } else if (d.toast) {
            d.toast(QStringLiteral("Account Summary ") + reply.msg);
        }
    } catch (const std::exception& e) {
        const QString text = QStringLiteral("Account Summary ") + QString::fromUtf8(e.what());
        if (d.log)
            d.log(text);
        if (d.toast)
            d.toast(text);
    }
    // Success, a refused reply and an exception all end here; without the reset no later load
    // could start.
    if (self)
        m_loading = false;
}

} // namespace app::page_set
