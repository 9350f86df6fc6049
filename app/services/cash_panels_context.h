#pragma once

#include "app/portfolio/portfolio_ports.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace app::core {
class AppConfig;
class AppInstance;
} // namespace app::core
namespace app::connections {
class LiveConnections;
}
namespace app::accounts {
class AccountCodeSource;
} // namespace app::accounts
namespace app::cash_reports {
class AccountStatementController;
class DCashWithdrawal;
class DMiscReports;
class FundDepositController;
class TransactionStatementController;
} // namespace app::cash_reports

namespace app::session {
class ClientListService;
}

namespace app::services {
class AccountPanelsContext;

// The cash and report controllers of one signed-in window, over the window's REST client, the
// user's account codes and the session's symbol master. Registered by the signed-in route and
// closed with it, so a second user of the window starts from nothing.
class CashPanelsContext : public QObject {
    Q_OBJECT
public:
    using Toast = std::function<void(const QString& message)>;

    CashPanelsContext(core::AppInstance& app, connections::LiveConnections& live, Toast toast = {});
    ~CashPanelsContext() override;

    // Registry hook: forgets the PIN, accounts and replies of the user.
    void onClose();

    cash_reports::AccountStatementController& statement() { return *m_statement; }
    cash_reports::DCashWithdrawal& withdrawal() { return *m_withdrawal; }
    cash_reports::DMiscReports& reports() { return *m_reports; }
    cash_reports::TransactionStatementController& trades() { return *m_trades; }
    // Built, and its page address asked for, when the deposit page is first shown.
    cash_reports::FundDepositController& deposit();
    const QStringList& firmOrigins() const { return m_firmOrigins; }
    std::shared_ptr<cash_reports::DCashWithdrawal> withdrawalPtr() const { return m_withdrawal; }
    accounts::AccountCodeSource* accounts() const { return m_accounts; }
    // The signed-in user's account list behind accounts(): whether it is still loading.
    session::ClientListService* clientList() const;
    // The user's remembered order PIN, brought up to date; "" without one.
    QString rememberedPin() const;

private:
    core::AppInstance& m_app;
    std::shared_ptr<AccountPanelsContext> m_accountsContext;
    QPointer<accounts::AccountCodeSource> m_accounts;
    std::unique_ptr<portfolio::SymbolDirectory> m_symbols;
    std::shared_ptr<cash_reports::AccountStatementController> m_statement;
    std::shared_ptr<cash_reports::DCashWithdrawal> m_withdrawal;
    std::shared_ptr<cash_reports::DMiscReports> m_reports;
    std::shared_ptr<cash_reports::TransactionStatementController> m_trades;
    std::shared_ptr<cash_reports::FundDepositController> m_deposit;
    QStringList m_firmOrigins;
    Toast m_toast;
    bool m_closed = false;
};

// The stored default account of the signed-in user, when the stored session record allows one.
std::function<std::optional<QString>()> storedDefaultAccount(core::AppInstance& app);

// The firm's own web origins (web pages and API), the hosts whose pages may be signed in.
QStringList firmWebOrigins(const core::AppConfig& config);

// The deposit page's controller over the window's REST client, preferences and session, started
// (its page address asked for). The desktop panels and the page set's "/FundDeposit" both make
// theirs here, so the two screen sets sign in on the page alike.
std::shared_ptr<cash_reports::FundDepositController>
makeFundDepositController(core::AppInstance& app, std::function<void(const QString&)> toast);

// The window's context, made and registered (owned by the current route) at the first call. The
// desktop service rows hand out its controllers (cash_service_rows.h).
std::shared_ptr<CashPanelsContext> cashPanelsContextOf(core::AppInstance& app,
                                                       connections::LiveConnections& live,
                                                       CashPanelsContext::Toast toast = {});

} // namespace app::services
