/*
 * Connects menu entries and symbol links to a link opener that fetches its target from the API,
 * reporting through toasts. An app instance is first reduced to three ports: a launcher, a fetch
 * and a prepare step. The overloads taking ports directly do the real wiring, and those taking an
 * instance only derive the ports and forward them. Each resulting callable shares one opener with
 * the requests it starts, so a request can finish after its callable is gone.
 */
#include "app/workspace/ui/menu_links.h"

#include "app/core/app_instance.h"
#include "app/core/net/api_request.h"
#include "app/core/net/shared_http_client.h"
#include "app/ui_kit/feedback/toast_presenter.h"
#include "app/ui_kit/ui/feedback/toast_host.h"
#include "app/workspace/ui/terminal_ui.h"
#include "engine/api/app_host.h"
#include "engine/api/plugin_registrar.h"
#include "engine/api/plugins/plugin_names.h"
#include "engine/api/plugins/simple_plugins.h"

#include <QPointer>
#include <memory>

namespace app::workspace::ui {

namespace {

// The reply may come after the terminal has closed: its notices then go nowhere.
class TerminalToasts final : public ui_kit::ToastPresenter {
public:
    explicit TerminalToasts(ui_kit::ui::ToastHost& host)
        : m_host(&host) {}
    void showToast(const ui_kit::ToastRequest& request) override {
        if (m_host)
            m_host->showToast(request);
    }
    void closeToast() override {
        if (m_host)
            m_host->closeToast();
    }
    bool isToastShowing() const override { return m_host && m_host->isToastShowing(); }

private:
    // Becomes null when the host is destroyed, which is why each method tests it first;
    // isToastShowing then answers false.
    QPointer<ui_kit::ui::ToastHost> m_host;
};

// The opener is built on *toasts, so toasts must stay declared before it: members are built in
// declaration order and destroyed in reverse.
struct MenuLinks {
    std::shared_ptr<ui_kit::ToastPresenter> toasts;
    ui_kit::LinkOpener opener;
    MenuLinks(std::shared_ptr<ui_kit::ToastPresenter> t, engine::UrlLauncherPlugin* launcher)
        : toasts(std::move(t))
        , opener(launcher, *toasts) {}
};

// A free coroutine that holds its opener, so a click's request outlives nothing it uses.
QCoro::Task<> openMenuLink(std::shared_ptr<MenuLinks> links, ui_kit::LinkOpener::Fetch fetch,
                           std::function<void()> prepare, QString suffix, QString title,
                           QString linkTail = {}) {
    // The arguments are taken by value so that they live in the coroutine frame across this wait;
    // references to the click's strings could dangle by the time the reply comes.
    co_await links->opener.openLinkFromApi(std::move(fetch), std::move(prepare), suffix, title,
                                           linkTail);
}

// The window's URL launcher, and its HTTP client on the signed-in prefix with the sign-in
// cookies copied to the analytics-info path first.
struct LinkPorts {
    engine::UrlLauncherPlugin* launcher = nullptr;
    ui_kit::LinkOpener::Fetch fetch;
    std::function<void()> prepare;
};

// Without a host the launcher is null, while fetch and prepare are still filled in. Both capture
// the instance by pointer, so it must outlive them.
LinkPorts linkPortsOf(core::AppInstance& instance) {
    LinkPorts ports;
    engine::AppHost* host = instance.host();
    ports.launcher = host ? host->registrar().get<engine::UrlLauncherPlugin>(
                                QString(engine::plugins::kUrlLauncher))
                          : nullptr;
    core::AppInstance* app = &instance;
    // Worked out once, here; the sign-in path and the HTTP client are looked up on each call.
    const QString analyticsPath =
        instance.config().privatePath(QString::fromLatin1(ui_kit::analyticsInfoPath()));
    ports.prepare = [app, analyticsPath] {
        app->http().copyCookiesToPath(app->config().publicPath(QStringLiteral("/auth")),
                                      analyticsPath);
    };
    // Not a coroutine itself: it hands back apiGet's task, so its capture is read before it
    // returns.
    ports.fetch = [app](const QString& path) -> QCoro::Task<QJsonObject> {
        core::SharedHttpClient& client = app->http();
        return core::apiGet(client, client.fixedRequestHeaders(), app->config().privatePath(path));
    };
    return ports;
}

} // namespace

void plugMenuLinks(TerminalWorkspaceUi& ui, engine::UrlLauncherPlugin* launcher,
                   ui_kit::LinkOpener::Fetch fetch, std::function<void()> prepare) {
    auto links =
        std::make_shared<MenuLinks>(std::make_shared<TerminalToasts>(ui.toasts()), launcher);
    ui.setLinkOpener([links, fetch = std::move(fetch),
                      prepare = std::move(prepare)](const QString& suffix, const QString& title) {
        // Fetch and prepare are copied for each click, which leaves the stored ones usable for the
        // next. The returned task can be dropped because a QCoro task starts at once and runs on
        // without it.
        openMenuLink(links, fetch, prepare, suffix, title);
    });
}

void plugMenuLinks(TerminalWorkspaceUi& ui, core::AppInstance& instance) {
    LinkPorts ports = linkPortsOf(instance);
    plugMenuLinks(ui, ports.launcher, std::move(ports.fetch), std::move(ports.prepare));
}

SymbolLinkOpener analyticsSymbolOpener(engine::UrlLauncherPlugin* launcher,
                                       ui_kit::LinkOpener::Fetch fetch,
                                       std::function<void()> prepare,
                                       std::shared_ptr<ui_kit::ToastPresenter> toasts) {
    auto links = std::make_shared<MenuLinks>(std::move(toasts), launcher);
    return [links, fetch = std::move(fetch), prepare = std::move(prepare)](const QString& symbol) {
        // The suffix stays empty here: the symbol travels only in the link tail, and the title is
        // the same for every symbol.
        openMenuLink(links, fetch, prepare, QString(), QStringLiteral("Analytics"),
                     ui_kit::analyticsSymbolTail(symbol));
    };
}

SymbolLinkOpener analyticsSymbolOpener(core::AppInstance& instance,
                                       std::shared_ptr<ui_kit::ToastPresenter> toasts) {
    LinkPorts ports = linkPortsOf(instance);
    return analyticsSymbolOpener(ports.launcher, std::move(ports.fetch), std::move(ports.prepare),
                                 std::move(toasts));
}

} // namespace app::workspace::ui
