#include "app/terminal/info_page_rows.h"

#include "app/accounts/account_codes.h"
#include "app/accounts/brokerage_info_pages.h"
#include "app/cash_reports/fund_deposit.h"
#include "app/core/app_instance.h"
#include "app/core/connectivity/connectivity_service.h"
#include "app/core/log/dev_log.h"
#include "app/core/net/api_request.h"
#include "app/order_status/app_notification_controller.h"
#include "app/page_set/page_set_home.h"
#include "app/services/brokerage_info_fetch.h"
#include "app/services/cash_panels_context.h"
#include "app/services/use_cases.h"
#include "app/services/window_use_case.h"
#include "app/session/client_list_service.h"
#include "app/session/session_context.h"

namespace app::terminal {

using core::ServiceRegistry;

namespace {

// The window's toast and loading overlay, for as long as the session lives.
struct SessionFeedback {
    std::weak_ptr<session::SessionContext> session;

    void toast(const QString& text) const {
        if (auto s = session.lock())
            s->notifier().showPlainToast(text);
    }
    void overlay(bool shown) const {
        if (auto s = session.lock()) {
            if (shown)
                s->notifier().showLoadingOverlay();
            else
                s->notifier().hideLoadingOverlay();
        }
    }
};

std::function<bool()> onlineCheck(core::AppInstance& app) {
    core::AppInstance* instance = &app;
    return [instance] {
        core::ConnectivityService* c = instance->connectivity();
        return !c || c->networkAvailableNow();
    };
}

accounts::BrokerageInfoPagePorts brokerageInfoPorts(ServiceRegistry& r,
                                                    accounts::BrokerageInfoLoader::Fetch fetch) {
    auto session = r.find<session::SessionContext>();
    core::AppInstance& app = session->instance();
    core::AppInstance* instance = &app;
    const SessionFeedback feedback{session};
    accounts::BrokerageInfoPagePorts ports;
    // The texts are public: they are read under the public prefix with the session's cookies.
    ports.copyCookiesTo = [instance](const QString& path) {
        instance->copySignInCookiesTo(instance->config().publicPath(path));
    };
    ports.fetch = std::move(fetch);
    ports.networkAvailable = onlineCheck(app);
    ports.toast = [feedback](const QString& text) { feedback.toast(text); };
    const core::DevLog log = app.log();
    ports.log = [log](const QString& text) { core::logMessage(log, text); };
    return ports;
}

// The page's controller over the text's use case U, the desktop dialog's, kept for the route.
template <class C, class U>
core::ServiceRow brokerageInfoRow(const char* name, QCoro::Task<> (C::*load)()) {
    return core::wiredRow<C>(
        0, core::ServiceKind::Controller, QLatin1String(name), QString(),
        core::RegistrationMode::Lazy, [load](ServiceRegistry& r) {
            core::AppInstance& app = r.find<session::SessionContext>()->instance();
            auto c = std::make_shared<C>(brokerageInfoPorts(
                r, services::brokerageInfoFetch(app, services::routeUseCase<U>(app))));
            ((*c).*load)();
            return c;
        });
}

} // namespace

core::ServiceRow aboutUsRow() {
    return brokerageInfoRow<accounts::AboutUsController, services::AboutUsUseCase>(
        "AboutUsController", &accounts::AboutUsController::loadAboutUs);
}

core::ServiceRow contactUsRow() {
    return brokerageInfoRow<accounts::ContactUsController, services::ContactUsUseCase>(
        "ContactUsController", &accounts::ContactUsController::loadContactUs);
}

core::ServiceRow appNotificationRow() {
    using order_status::AppNotificationController;
    return core::wiredRow<AppNotificationController>(
        0, core::ServiceKind::Controller, QStringLiteral("AppNotificationController"), QString(),
        core::RegistrationMode::Lazy, [](ServiceRegistry& r) {
            auto session = r.find<session::SessionContext>();
            core::AppInstance& app = session->instance();
            std::weak_ptr<page_set::PageSetHome> home = r.tryFind<page_set::PageSetHome>();
            const SessionFeedback feedback{session};
            auto repository = std::make_shared<order_status::NotificationsDataRepositoryImpl>(app);
            order_status::AppNotificationPorts ports;
            ports.networkAvailable = onlineCheck(app);
            // The home's account list; without one nothing is the user's (fails closed).
            ports.isOwnClientCode = [home](const QString& account) {
                auto h = home.lock();
                if (!h)
                    return false;
                const QStringList& codes = h->clientList().lastReply().codes;
                return !account.isEmpty() && codes.contains(account);
            };
            ports.fetch = [repository](QString clientCode) {
                return repository->requestNotifications(std::move(clientCode));
            };
            ports.storedDefaultAccount = services::storedDefaultAccount(app);
            ports.showOverlay = [feedback] { feedback.overlay(true); };
            ports.hideOverlay = [feedback] { feedback.overlay(false); };
            ports.toast = [feedback](const QString& text) { feedback.toast(text); };
            const core::DevLog log = app.log();
            ports.log = [log](const QString& text) { core::logMessage(log, text); };
            auto c = std::make_shared<AppNotificationController>(std::move(ports));
            c->startNotificationsPage();
            return c;
        });
}

core::ServiceRow fundDepositPageRow() {
    return core::wiredRow<cash_reports::FundDepositController>(
        0, core::ServiceKind::Controller, QStringLiteral("FundDepositController"), QString(),
        core::RegistrationMode::Lazy, [](ServiceRegistry& r) {
            auto session = r.find<session::SessionContext>();
            const SessionFeedback feedback{session};
            return services::makeFundDepositController(
                session->instance(), [feedback](const QString& text) { feedback.toast(text); });
        });
}

} // namespace app::terminal
