#include "app/terminal/account_report_states.h"

#include "app/accounts/account_codes.h"
#include "app/accounts/account_insights.h"
#include "app/accounts/profile_viewer.h"
#include "app/core/app_instance.h"
#include "app/core/config/app_config.h"
#include "app/core/net/shared_http_client.h"
#include "app/session/client_list_service.h"

#include <QPointer>

namespace app::terminal {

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

} // namespace

std::unique_ptr<ProfileViewerController> profileViewerOf(core::AppInstance& app,
                                                         session::ClientListService* list,
                                                         const AccountCodeSource& accounts) {
    auto repository = std::make_shared<ProfileRepositoryImpl>(
        core::SharedHttpClientHolder{&app.http()}, app.log());
    const AccountPanelPorts ports = accountPanelPorts(app, list);
    ProfileViewerDeps d;
    d.fetch = [repository](core::ApiRequestParams p) {
        return repository->fetchClientInfo(std::move(p));
    };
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
    auto repository = std::make_shared<InsightsRepositoryImpl>(
        core::SharedHttpClientHolder{&app.http()}, app.log());
    const AccountPanelPorts ports = accountPanelPorts(app, list);
    AccountInsightsDeps d;
    d.fetch = [repository](InsightsSection section, core::ApiRequestParams p) {
        return repository->get(section, std::move(p));
    };
    d.prefix = app.config().privatePath(QString());
    d.copyCookiesTo = ports.copyCookiesTo;
    d.rememberedDefault = ports.rememberedDefault;
    d.accounts = &accounts;
    d.log = app.log();
    return std::make_unique<DAccountInsights>(d);
}

} // namespace app::terminal
