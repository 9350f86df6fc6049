#include "app/workspace/ui/terminal_frame_bars.h"

#include "app/connections/desktop_feed_router.h"
#include "app/connections/live_connections.h"
#include "app/connections/server_links.h"
#include "app/connections/socket_connection_manager.h"
#include "app/connections/ui/connection_status_bar.h"
#include "app/connections/ui/socket_log_page.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/market/market_feed_state.h"
#include "app/market/ui/index_statistics_strip.h"
#include "app/research/index_chart_feed.h"
#include "app/research/ui/index_header.h"
#include "app/session/desktop_session_controller.h"
#include "app/session/session_context.h"
#include "app/session/session_store.h"
#include "app/ui_kit/ui/common/window_scale.h"
#include "app/watch/watch_appearance.h"
#include "app/workspace/home_preset_apply.h"
#include "app/workspace/ui/desktop_terminal_page.h"
#include "app/workspace/ui/menu_links.h"
#include "app/workspace/ui/preferences_dialog.h"
#include "app/workspace/ui/secondary_windows_host.h"
#include "app/workspace/ui/terminal_ui.h"
#include "app/workspace/ui/workspace_canvas.h"
#include "engine/api/app_host.h"
#include "engine/api/preference_store.h"

#include <QEvent>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

namespace app::workspace::ui {

SocketLogOpener::SocketLogOpener(QWidget* bar, app::connections::SocketLog& log)
    : QObject(bar)
    , m_log(log) {
    bar->installEventFilter(this);
    bar->setToolTip(QStringLiteral("Double-click for the socket log"));
}

SocketLogOpener::~SocketLogOpener() {
    if (m_window)
        m_window->close();
}

bool SocketLogOpener::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    if (!m_window) {
        m_window = new app::connections::SocketLogPage(m_log);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        m_window->setWindowTitle(QStringLiteral("Socket Log"));
        m_window->resize(900, 600);
    }
    m_window->show();
    m_window->raise();
    return true;
}

void installTerminalFrameBars(DesktopTerminalPage& page, app::core::AppInstance& instance,
                              app::connections::LiveConnections& live) {
    app::core::ServiceRegistry& registry = instance.registry();
    auto market = app::research::marketFeedStateOf(instance, live);
    auto* strip = new app::market::IndexStatisticsStrip(*market, &page);
    // The strip's index part is the window's index header: its own index choice over the shared
    // index chart feed, next to the breadth.
    std::shared_ptr<app::research::IndexChartFeed> feed =
        app::research::indexChartFeedOf(instance, live);
    strip->setIndexHeader(new app::research::ui::IndexHeader(feed->chart(), feed->market(), strip));
    page.setIndicesStrip(strip);

    auto* status = new app::connections::ConnectionStatusBar(live.manager().links(), &page);
    status->setUserId(instance.preferences()
                          .getString(QLatin1String(app::session::keys::userId))
                          .value_or(QString()));
    page.setStatusBar(status);
    // What the sockets have to tell the user (a refused token, say) shows on this page.
    TerminalWorkspaceUi* ui = &page.workspaceUi();
    QObject::connect(&live, &app::connections::LiveConnections::toast, &page,
                     [ui](const QString& text) { ui->showStatusToast(text); });
    if (instance.config().developerTools)
        new SocketLogOpener(status, live.manager().log());

    // Preferences: the order panel mode goes through the workspace, so an open ticket follows.
    DesktopTerminalPage* p = &page;
    engine::PreferenceStore* prefs = &instance.preferences();
    app::core::ServiceRegistry* reg = &registry;
    page.workspaceUi().setDialogOpener(WorkspaceDialog::preferences, [p, prefs, reg] {
        DesktopPreferencesDialog::Hooks hooks;
        hooks.switchOrderPanelMode = [p](bool detailed) {
            switchOrderPanelMode(p->workspace(), p->commands().orders(), detailed);
        };
        hooks.glassModeChanged = [p](bool glass) { p->setGlassMode(glass); };
        // Schemes go through the window's shared look when there is one, so open watches follow.
        if (auto look = reg->tryFind<app::watch::WatchAppearance>())
            hooks.appearance = look.get();
        auto* dialog =
            new DesktopPreferencesDialog(*prefs, hooks, app::ui_kit::ui::windowScale(p), p);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });

    // Panels taken out into windows of their own (the main window only).
    installSecondaryWindowsHost(page, instance);

    // The research links of the main menu, in the system browser.
    plugMenuLinks(page.workspaceUi(), instance);

    // Sign-out and session loss: the session side of this "/DBase" (it ends with the route),
    // logging the window's life cycle and watching the internet connection every 5 seconds.
    // The watch starts once the home has drawn its first frame: a probe or a lost-session notice
    // before the window is on screen would have nothing to show over.
    if (registry.isRegistered<app::session::SessionContext>()) {
        app::core::ServiceRegistry* reg = &registry;
        std::weak_ptr<app::session::DesktopSessionController> weak =
            app::session::desktopSessionFor(registry);
        auto startHome = [weak] {
            if (auto session = weak.lock())
                session->startDesktopHome();
        };
        if (engine::AppHost* host = instance.host())
            host->addNextFrameCallback(startHome);
        else
            QTimer::singleShot(0, &page, startHome);
        page.workspaceUi().setLogoutAction([reg] {
            std::shared_ptr<app::session::DesktopSessionController> session =
                app::session::desktopSessionFor(*reg);
            session->logoutDesktop();
        });
    }
}

} // namespace app::workspace::ui
