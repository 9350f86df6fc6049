#include "app/terminal/cash_withdrawal_page_row.h"

#include "app/accounts/account_codes.h"
#include "app/cash_reports/cash_withdrawal_controller.h"
#include "app/core/app_instance.h"
#include "app/core/connectivity/connectivity_service.h"
#include "app/core/net/shared_http_client.h"
#include "app/orders/keyring_pin_store.h"
#include "app/orders/remembered_pin.h"
#include "app/page_set/page_set_home.h"
#include "app/session/keychain_credential_store.h"
#include "app/session/session_context.h"

namespace app::terminal {

using cash_reports::CashWithdrawalController;
using core::ServiceRegistry;

namespace {

// The default account and remembered PIN of the stored session record's user.
CashWithdrawalController::Start pageStart(session::SessionContext& session) {
    CashWithdrawalController::Start start;
    const std::optional<session::UserEntity> user = session.store().readUserEntity();
    if (!user)
        return start;
    if (user->success)
        start.defaultAccount = session.store().readDefaultAccount(user->username);
    return start;
}

// The remembered PIN comes from the keyring later; the page takes it while none is typed.
void offerRememberedPin(session::SessionContext& session, CashWithdrawalController& c) {
    const std::optional<session::UserEntity> user = session.store().readUserEntity();
    if (!user)
        return;
    auto store = std::make_shared<orders::KeyringPinStore>(
        std::make_unique<session::KeychainCredentialStore>());
    const QString name = user->username;
    auto* pin = new orders::RememberedPin(
        *store, [name] { return name; }, &c);
    // The store lives as long as the reader that asks it.
    QObject::connect(pin, &QObject::destroyed, [store] {});
    pin->readRememberedPin(name, &c, [&c](const std::optional<QString>& stored) {
        if (stored)
            c.offerRememberedPin(*stored);
    });
}

} // namespace

core::ServiceRow cashWithdrawalPageRow() {
    return core::wiredRow<CashWithdrawalController>(
        0, core::ServiceKind::Controller, QStringLiteral("CashWithdrawalController"), QString(),
        core::RegistrationMode::Lazy, [](ServiceRegistry& r) {
            auto session = r.find<session::SessionContext>();
            core::AppInstance& app = session->instance();
            const core::AppConfig& config = app.config();
            core::SharedHttpClient* http = &app.http();
            auto home = r.tryFind<page_set::PageSetHome>();
            // The home's account list; an absent home reads as a list not loaded (fails closed).
            auto* accounts =
                new accounts::ClientListAccountSource(home ? &home->clientList() : nullptr);
            cash_reports::CashWithdrawalDeps d;
            d.service = std::make_shared<cash_reports::WithdrawalServiceImpl>(
                core::SharedHttpClientHolder{http}, app.log());
            d.accounts = accounts;
            d.log = app.log();
            d.paths = {
                config.privatePath(QStringLiteral("/account/balance/available-cash")),
                config.privatePath(QStringLiteral("/account/balance/pending-withdrawal-request")),
                config.privatePath(QStringLiteral("/account/balance/pay-request")),
                config.privatePath(QStringLiteral("/account/balance/cancel-pay-request"))};
            std::weak_ptr<session::SessionContext> weak = session;
            d.toast = [weak](const QString& text) {
                if (auto s = weak.lock())
                    s->notifier().showPlainToast(text);
            };
            const QString authPath = config.publicPath(QStringLiteral("/auth"));
            d.copyCookiesTo = [http, authPath](const QString& path) {
                http->copyCookiesToPath(authPath, path);
            };
            core::AppInstance* instance = &app;
            d.networkAvailable = [instance] {
                core::ConnectivityService* c = instance->connectivity();
                return !c || c->networkAvailableNow();
            };
            auto c = std::make_shared<CashWithdrawalController>(std::move(d));
            accounts->setParent(c.get());
            c->startCashWithdrawalPage(pageStart(*session));
            offerRememberedPin(*session, *c);
            return c;
        });
}

} // namespace app::terminal
