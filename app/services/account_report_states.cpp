#include "app/services/account_report_states.h"

#include "app/accounts/account_codes.h"
#include "app/accounts/account_insights.h"
#include "app/accounts/profile_viewer.h"
#include "app/core/app_instance.h"
#include "app/core/config/app_config.h"
#include "app/core/net/shared_http_client.h"
#include "app/services/use_cases.h"
#include "app/services/window_use_case.h"
#include "app/session/client_list_service.h"

#include <QPointer>

namespace app::services {

using namespace app::accounts;

namespace {

// What the account states take from the window: the sign-in cookies for their paths and the
// user's remembered default account.
struct AccountPanelPorts {
    std::function<void(const QString&)> copyCookiesTo;
    std::function<std::optional<QString>()> rememberedDefault;
};

AccountPanelPorts accountPanelPorts(core::AppInstance& app, session::ClientListService* service) {
    core::SharedHttpClient& http = app.http();
    const QString authPath = app.config().publicPath(QStringLiteral("/auth"));
    QPointer<session::ClientListService> list(service);
    return {[&http, authPath](const QString& path) { http.copyCookiesToPath(authPath, path); },
            [list]() -> std::optional<QString> {
                return list ? list->defaultAccountForField() : std::nullopt;
            }};
}

// The four reports through the window's use cases, looked up in the order of the controller
// (capital gains, trading history, markup, funds in and out).
std::function<QCoro::Task<InsightsReply>(InsightsSection, core::ApiRequestParams)>
insightsFetch(core::AppInstance& app) {
    auto cgt = windowUseCase<ClientCgtUseCase>(app);
    auto history = windowUseCase<TradingHistoryUseCase>(app);
    auto markup = windowUseCase<ClientMarkupUseCase>(app);
    auto funds = windowUseCase<FundsInOutUseCase>(app);
    return [cgt, history, markup, funds](InsightsSection section, core::ApiRequestParams p) {
        switch (section) {
        case InsightsSection::cgt:
            return (*cgt)(std::move(p));
        case InsightsSection::tradingHistory:
            return (*history)(std::move(p));
        case InsightsSection::markup:
            return (*markup)(std::move(p));
        case InsightsSection::fundsInOut:
            break;
        }
        return (*funds)(std::move(p));
    };
}

} // namespace

std::unique_ptr<ProfileViewerController> profileViewerOf(core::AppInstance& app,
                                                         session::ClientListService* list,
                                                         const AccountCodeSource& accounts) {
    const AccountPanelPorts ports = accountPanelPorts(app, list);
    ProfileViewerDeps d;
    d.fetch = core::callOf(windowUseCase<ProfileUseCase>(app));
    d.path = app.config().privatePath(QStringLiteral("/client/info"));
    d.copyCookiesTo = ports.copyCookiesTo;
    d.rememberedDefault = ports.rememberedDefault;
    d.accounts = &accounts;
    d.log = app.log();
    return std::make_unique<ProfileViewerController>(d);
}

std::unique_ptr<DAccountInsights> accountInsightsOf(core::AppInstance& app,
                                                    session::ClientListService* list,
                                                    const AccountCodeSource& accounts) {
    const AccountPanelPorts ports = accountPanelPorts(app, list);
    AccountInsightsDeps d;
    d.fetch = insightsFetch(app);
    d.prefix = app.config().privatePath(QString());
    d.copyCookiesTo = ports.copyCookiesTo;
    d.rememberedDefault = ports.rememberedDefault;
    d.accounts = &accounts;
    d.log = app.log();
    return std::make_unique<DAccountInsights>(d);
}

} // namespace app::services
