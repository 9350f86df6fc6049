#include "app/page_set/page_set_logs.h"

#include "app/connections/page_set_connections.h"
#include "app/core/app_instance.h"
#include "app/order_status/logs/order_log_repository.h"
#include "app/orders/keyring_pin_store.h"
#include "app/orders/message_socket_order_sender.h"
#include "app/orders/remembered_pin.h"
#include "app/page_set/logs_page_controller.h"
#include "app/page_set/page_set_home.h"
#include "app/session/client_list_service.h"
#include "app/session/keychain_credential_store.h"
#include "app/session/session_context.h"
#include "app/session/session_log.h"
#include "app/session/session_ports.h"
#include "app/watch/reference_data.h"

namespace app::page_set {

namespace {

// What the controller's ports hold; it goes with the last port.
struct LogsPageHeld {
    std::unique_ptr<order_status::OrderLogsRepositoryImpl> repository;
    std::unique_ptr<orders::KeyringPinStore> store;
    std::unique_ptr<orders::RememberedPin> pin;
    std::unique_ptr<orders::MessageSocketOrderSender> sender;
};

} // namespace

std::unique_ptr<LogsPageController> makePageSetLogs(PageSetHome& home) {
    core::AppInstance& app = home.app();
    auto held = std::make_shared<LogsPageHeld>();
    held->repository = std::make_unique<order_status::OrderLogsRepositoryImpl>(app);
    held->store = std::make_unique<orders::KeyringPinStore>(
        std::make_unique<session::KeychainCredentialStore>());
    const QString user = home.record().username;
    held->pin = std::make_unique<orders::RememberedPin>(*held->store, [user] { return user; });
    held->sender = std::make_unique<orders::MessageSocketOrderSender>(home.connections().manager(),
                                                                      app.config().apiOrigin);
    std::shared_ptr<session::SessionContext> session = home.session();
    PageSetHome* h = &home;

    LogsPageController::Ports p;
    order_status::OrderLogsRepositoryImpl* repo = held->repository.get();
    p.fetchOutstanding = [held, repo](order_status::LogQuery q) {
        return repo->fetchOutstandingLogs(std::move(q));
    };
    p.fetchTrades = [repo](order_status::LogQuery q) { return repo->fetchTradeLogs(std::move(q)); };
    p.fetchActivity = [repo](order_status::LogQuery q) {
        return repo->fetchActivityLogs(std::move(q));
    };
    p.fetchConsolidated = [repo](order_status::LogQuery q) {
        return repo->fetchConsolidatedTradeLogs(std::move(q));
    };
    p.isNetworkAvailable = [session] { return session->services().network->isNetworkAvailable(); };
    p.accountCodes = [h] { return h->clientList().lastReply().codes; };
    p.severalAccounts = [h] { return h->clientList().hasSeveralAccounts(); };
    p.master = [h]() -> const watch::SymbolMaster* {
        const auto reference = h->referenceData();
        return reference ? &reference->master() : nullptr;
    };
    p.showLoading = [session] { session->notifier().showLoadingOverlay(); };
    p.hideLoading = [session] { session->notifier().hideLoadingOverlay(); };
    p.toast = [session](const QString& t) { session->notifier().showPlainToast(t); };
    p.log = [](const QString& t) { session::logMessage(t); };
    p.marketState = [h] { return h->connections().links().marketPhase(); };
    orders::MessageSocketOrderSender* sender = held->sender.get();
    p.sender = [sender]() -> orders::OrderSender* { return sender; };
    orders::RememberedPin* pin = held->pin.get();
    p.readRememberedPin = [pin] { return pin->rememberedPinSoFar(); };
    p.rememberPin = [pin](const QString& typed, bool on) { pin->rememberOrForgetPin(typed, on); };
    p.defaultAccount = [h] { return h->clientList().defaultAccountForField().value_or(QString()); };
    p.clock = &app.clock();
    return std::make_unique<LogsPageController>(std::move(p));
}

} // namespace app::page_set
