/*
 * Registers the factories for panels "33" and "36" and wires the controllers behind them. Nothing
 * is built at registration: when a panel is created, its factory asks the registry for the
 * controller and passes along a recipe for making it. Both recipes take the account panels context
 * for saved layouts and share one helper for the connection check and the sign-in cookies, so the
 * two panels treat these alike.
 */
#include "app/desktop/ui/risk_panel_bodies.h"

#include "app/core/app_instance.h"
#include "app/core/config/app_config.h"
#include "app/core/connectivity/connectivity_service.h"
#include "app/core/registry/service_registry.h"
#include "app/core/registry/service_source.h"
#include "app/portfolio/future_expire.h"
#include "app/portfolio/risk_summary.h"
#include "app/portfolio/ui/future_expire_panel.h"
#include "app/portfolio/ui/risk_summary_panel.h"
#include "app/services/account_panels_context.h"
#include "app/services/use_cases.h"
#include "app/services/window_use_case.h"
#include "app/workspace/ui/panel_bodies.h"

namespace app::desktop::ui {

using namespace app::portfolio::ui;
using namespace app::portfolio;

namespace {

// What both controllers take from the window: the sign-in cookies for their path and the
// connection check.
struct WindowRest {
    std::function<bool()> online;
    std::function<void(const QString&)> copyCookiesTo;
};

// The auth path is worked out once, while the target path is left to the caller, so both
// controllers can use the same function for different endpoints. The app is captured by reference
// and must outlive the callbacks.
WindowRest windowRest(core::AppInstance& app) {
    core::SharedHttpClient& http = app.http();
    const QString authPath = app.config().publicPath(QStringLiteral("/auth"));
    return {[&app] {
                core::ConnectivityService* c = app.connectivity();
                // A missing connectivity service counts as online, so requests aren't held back
                // for want of a check.
                return !c || c->networkAvailableNow();
            },
            [&http, authPath](const QString& path) { http.copyCookiesToPath(authPath, path); }};
}

std::shared_ptr<RiskSummaryController> riskSummaryOf(core::AppInstance& app,
                                                     connections::LiveConnections& live) {
    return core::findThroughSource<RiskSummaryController>(app.registry(), [&app, &live] {
        auto context = services::accountPanelsContextOf(app, live);
        const WindowRest rest = windowRest(app);
        RiskSummaryDeps d;
        d.fetch = core::callOf(services::windowUseCase<services::RiskSummaryUseCase>(app));
        d.path = app.config().privatePath(QStringLiteral("/client/risk-summary"));
        d.networkAvailable = rest.online;
        d.copyCookiesTo = rest.copyCookiesTo;
        // The summary depends on the window's account codes. The expiry controller below gets no
        // such list.
        d.accounts = &context->accountCodes();
        d.layouts = &context->layouts();
        d.log = app.log();
        return std::make_shared<RiskSummaryController>(d);
    });
}

std::shared_ptr<FutureExpireController> futureExpireOf(core::AppInstance& app,
                                                       connections::LiveConnections& live) {
    // Same wiring as the risk summary, with its own use case and endpoint.
    return core::findThroughSource<FutureExpireController>(app.registry(), [&app, &live] {
        auto context = services::accountPanelsContextOf(app, live);
        const WindowRest rest = windowRest(app);
        FutureExpireDeps d;
        d.fetch = core::callOf(services::windowUseCase<services::FutureExpireUseCase>(app));
        d.path = app.config().privatePath(QStringLiteral("/exchange/item-fut-expire"));
        d.networkAvailable = rest.online;
        d.copyCookiesTo = rest.copyCookiesTo;
        d.layouts = &context->layouts();
        d.log = app.log();
        return std::make_shared<FutureExpireController>(d);
    });
}

} // namespace

void addRiskPanelBodies(workspace::ui::PanelBodyFactories& bodies, core::AppInstance& app,
                        connections::LiveConnections& live) {
    // App and live connections are captured by reference, so they must outlive the factories. The
    // panel receives a plain pointer and doesn't itself keep the controller alive.
    bodies.add(QStringLiteral("33"), [&app, &live](QWidget* parent) -> QWidget* {
        return new RiskSummaryPanel(riskSummaryOf(app, live).get(), parent);
    });
    bodies.add(QStringLiteral("36"), [&app, &live](QWidget* parent) -> QWidget* {
        return new FutureExpirePanel(futureExpireOf(app, live).get(), parent);
    });
}

} // namespace app::desktop::ui
