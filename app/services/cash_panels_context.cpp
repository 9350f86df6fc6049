#include "app/services/cash_panels_context.h"

#include "app/cash_reports/account_statement_controller.h"
#include "app/cash_reports/cash_withdrawal_controller.h"
#include "app/cash_reports/fund_deposit.h"
#include "app/cash_reports/report_generator_controller.h"
#include "app/cash_reports/transaction_statement_controller.h"
#include "app/core/app_instance.h"
#include "app/core/connectivity/connectivity_service.h"
#include "app/core/net/shared_http_client.h"
#include "app/core/registry/service_registry.h"
#include "app/orders/desktop_order_entry.h"
#include "app/orders/remembered_pin.h"
#include "app/services/account_panels_context.h"
#include "app/services/symbol_master_directory.h"
#include "app/services/use_case_services.h"
#include "app/session/session_context.h"
#include "app/ui_kit/columns/column_prefs.h"
#include "app/ui_kit/links/web_origin_policy.h"

#include <QTimer>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>

namespace app::services {

using namespace app::cash_reports;

std::function<std::optional<QString>()> storedDefaultAccount(core::AppInstance& app) {
    std::weak_ptr<session::SessionContext> weak = app.registry().tryFind<session::SessionContext>();
    return [weak]() -> std::optional<QString> {
        auto session = weak.lock();
        if (!session)
            return std::nullopt;
        const std::optional<session::UserEntity> user = session->store().readUserEntity();
        if (!user || !user->success)
            return std::nullopt;
        return session->store().readDefaultAccount(user->username);
    };
}

namespace {

// Copies the session cookies stored for "/auth" to the path a call is about to use.
std::function<void(const QString&)> sessionCookiesCopier(core::AppInstance& app) {
    core::SharedHttpClient* http = &app.http();
    const QString authPath = app.config().publicPath(QStringLiteral("/auth"));
    return [http, authPath](const QString& path) { http->copyCookiesToPath(authPath, path); };
}

std::function<bool()> networkCheck(core::AppInstance& app) {
    return [&app] {
        core::ConnectivityService* c = app.connectivity();
        return !c || c->networkAvailableNow();
    };
}

QList<SymbolChoice> symbolChoices(const watch::SymbolMaster& master) {
    QList<SymbolChoice> out;
    if (!master.isLoaded())
        return out;
    QSet<QString> seen;
    for (const watch::SymbolEntity& s : master.symbolList().symbols) {
        // A symbol listed in several markets is proposed once.
        if (seen.contains(s.symbolCode))
            continue;
        seen.insert(s.symbolCode);
        out.append({s.symbolCode, s.symbolName});
    }
    return out;
}

} // namespace

CashPanelsContext::CashPanelsContext(core::AppInstance& app, connections::LiveConnections& live,
                                     Toast toast)
    : m_app(app) {
    // The account panels' context owns the account list and the master: held while we live.
    m_accountsContext = accountPanelsContextOf(app, live);
    m_accounts = &m_accountsContext->accountCodes();
    const watch::SymbolMaster* master = &m_accountsContext->master();
    m_symbols = std::make_unique<SymbolMasterDirectory>(master);

    const core::AppConfig& config = app.config();
    const core::DevLog log = app.log();
    const auto copyCookies = sessionCookiesCopier(app);
    const auto online = networkCheck(app);
    // Each controller over its use cases, looked up in the order of the controllers.
    AccountStatementDeps sd;
    sd.service = std::make_shared<services::LedgerUseCaseService>(app);
    sd.accounts = m_accounts;
    sd.layouts = &ui_kit::columns::columnPrefsOf(app);
    sd.log = log;
    sd.path = config.privatePath(QStringLiteral("/client/ledger-nature-rs"));
    sd.networkAvailable = online;
    sd.copyCookiesTo = copyCookies;
    sd.storedDefaultAccount = storedDefaultAccount(app);
    m_statement = std::make_shared<AccountStatementController>(sd);
    m_statement->startAccountStatement();

    CashWithdrawalDeps wd;
    wd.service = std::make_shared<services::WithdrawalUseCaseService>(app);
    wd.accounts = m_accounts;
    wd.log = log;
    wd.paths = {config.privatePath(QStringLiteral("/account/balance/available-cash")),
                config.privatePath(QStringLiteral("/account/balance/pending-withdrawal-request")),
                config.privatePath(QStringLiteral("/account/balance/pay-request")),
                config.privatePath(QStringLiteral("/account/balance/cancel-pay-request"))};
    wd.toast = toast;
    wd.copyCookiesTo = copyCookies;
    m_withdrawal = std::make_shared<DCashWithdrawal>(wd);
    m_withdrawal->onStart();

    ReportGeneratorDeps rd;
    rd.service = std::make_shared<services::ReportsUseCaseService>(app);
    rd.accounts = m_accounts;
    rd.symbols = m_symbols.get();
    rd.symbolList = [master] { return symbolChoices(*master); };
    rd.log = log;
    rd.path = config.privatePath(QStringLiteral("/third-party/eapi"));
    rd.copyCookiesTo = copyCookies;
    rd.storedDefaultAccount = storedDefaultAccount(app);
    m_reports = std::make_shared<DMiscReports>(rd);
    m_reports->loadDefaultReportAccount();

    TransactionStatementDeps td;
    td.service = std::make_shared<services::TransactionStatementUseCaseService>(app);
    td.accounts = m_accounts;
    td.layouts = &ui_kit::columns::columnPrefsOf(app);
    td.symbolList = [master] { return symbolChoices(*master); };
    td.log = log;
    td.path = config.privatePath(QStringLiteral("/exchange/trade-detail"));
    td.networkAvailable = online;
    td.copyCookiesTo = copyCookies;
    td.storedDefaultAccount = storedDefaultAccount(app);
    m_trades = std::make_shared<TransactionStatementController>(td);
    m_trades->startTransactionStatement();

    m_firmOrigins = firmWebOrigins(config);
    m_toast = toast;

    // The list may arrive after the window opened: the withdrawal's only account then fills in.
    connect(m_accounts, &accounts::AccountCodeSource::changed, this, [this] {
        if (m_withdrawal && !m_closed)
            m_withdrawal->onStart();
        if (m_reports && !m_closed && m_reports->account().trimmed().isEmpty())
            m_reports->loadDefaultReportAccount();
    });
}

CashPanelsContext::~CashPanelsContext() {
    onClose();
}

void CashPanelsContext::onClose() {
    if (m_closed)
        return;
    m_closed = true;
    if (m_withdrawal)
        m_withdrawal->onClose();
}

FundDepositController& CashPanelsContext::deposit() {
    if (!m_deposit)
        m_deposit = makeFundDepositController(m_app, m_toast);
    return *m_deposit;
}

QStringList firmWebOrigins(const core::AppConfig& config) {
    QStringList out;
    for (const QString& origin : {config.firmWebOrigin, config.apiOrigin}) {
        if (!origin.isEmpty())
            out.append(origin);
    }
    return out;
}

std::shared_ptr<FundDepositController>
makeFundDepositController(core::AppInstance& app, std::function<void(const QString&)> toast) {
    const core::AppConfig& config = app.config();
    FundDepositDeps d;
    d.service = std::make_shared<services::FundDepositUseCaseService>(app);
    d.prefs = &app.preferences();
    d.log = app.log();
    d.path = config.privatePath(QStringLiteral("/common/fds-url"));
    d.networkAvailable = networkCheck(app);
    d.copyCookiesTo = sessionCookiesCopier(app);
    d.toast = std::move(toast);
    std::weak_ptr<session::SessionContext> weak = app.registry().tryFind<session::SessionContext>();
    d.userId = [weak] {
        auto session = weak.lock();
        return session && session->store().readRememberMe() ? session->store().currentUserIdText()
                                                            : QString();
    };
    d.storedPassword = [weak]() -> QCoro::Task<std::optional<QString>> {
        auto session = weak.lock();
        if (!session)
            co_return std::nullopt;
        co_return co_await session->store().readStoredPassword();
    };
    const ui_kit::WebOriginPolicy policy(firmWebOrigins(config));
    d.mayFillCredentials = [policy](const QUrl& page) { return policy.isFirmOrigin(page); };
    d.urlFileFolder = fundDepositUrlFileFolder(qEnvironmentVariable("LOCALAPPDATA"));
    d.pause = [](int ms) -> QCoro::Task<> {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(ms);
        co_await qCoro(&timer, &QTimer::timeout);
    };
    auto controller = std::make_shared<FundDepositController>(d);
    controller->start();
    return controller;
}

QString CashPanelsContext::rememberedPin() const {
    auto entry = m_app.registry().tryFind<orders::DesktopOrderEntry>();
    if (!entry)
        return {};
    entry->rememberedPin().refreshRememberedPin();
    return entry->rememberedPin().sharedRememberedPin();
}

std::shared_ptr<CashPanelsContext> cashPanelsContextOf(core::AppInstance& app,
                                                       connections::LiveConnections& live,
                                                       CashPanelsContext::Toast toast) {
    core::ServiceRegistry& registry = app.registry();
    if (!registry.isRegistered<CashPanelsContext>())
        registry.lazyPut<CashPanelsContext>(
            [&app, &live, toast] { return std::make_shared<CashPanelsContext>(app, live, toast); });
    return registry.find<CashPanelsContext>();
}

} // namespace app::services
