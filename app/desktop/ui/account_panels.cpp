#include "app/desktop/ui/account_panels.h"

#include "app/accounts/account_insights.h"
#include "app/accounts/profile_viewer.h"
#include "app/accounts/ui/account_insights_panel.h"
#include "app/accounts/ui/account_list_window.h"
#include "app/accounts/ui/client_profile_viewer.h"
#include "app/core/app_instance.h"
#include "app/core/config/app_config.h"
#include "app/core/registry/service_registry.h"
#include "app/core/registry/service_source.h"
#include "app/orders/desktop_order_entry.h"
#include "app/orders/liquidation.h"
#include "app/orders/message_socket_order_sender.h"
#include "app/orders/ui/liquidate_dialog.h"
#include "app/portfolio/portfolio_item_details.h"
#include "app/portfolio/ui/account_position_panel.h"
#include "app/portfolio/ui/symbol_position_dialog.h"
#include "app/research/index_chart_feed.h"
#include "app/services/account_panels_context.h"
#include "app/services/account_report_states.h"
#include "app/services/ui/accounts_loading.h"
#include "app/session/client_list_service.h"
#include "app/session/session_context.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/order_opening.h"
#include "app/workspace/ui/panel_bodies.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

namespace app::desktop::ui {

using namespace app::accounts::ui;
using namespace app::accounts;

namespace {

// The symbols of the market watch's rows, read when the position panel releases its own.
services::LiveFeedSender::OtherSymbols watchRowSymbols(core::AppInstance& app) {
    return [&app]() {
        QSet<QString> out;
        try {
            // Only a watch that exists: releasing the panel never builds one.
            core::ServiceRegistry& registry = app.registry();
            if (registry.isBuilt<workspace::MarketWatchSelection>())
                for (const auto& row :
                     registry.find<workspace::MarketWatchSelection>()->quoteRows())
                    out.insert(row.symbolCode.trimmed().toUpper());
        } catch (const std::exception& e) {
            qWarning().noquote() << "market watch rows not read: " << e.what();
        }
        return out;
    };
}

} // namespace

namespace {

// The window's order entry as the liquidation reaches it: a registered set of ports (tests), else
// the window's order entry (its message socket, price bands and remembered PIN).
std::optional<orders::LiquidationPorts> liquidationPortsOf(core::ServiceRegistry& registry,
                                                           engine::Clock* clock) {
    if (auto ports = registry.tryFind<orders::LiquidationPorts>())
        return *ports;
    auto entry = registry.tryFind<orders::DesktopOrderEntry>();
    if (!entry)
        return std::nullopt;
    orders::LiquidationPorts ports;
    std::weak_ptr<orders::DesktopOrderEntry> weak = entry;
    ports.sender = [weak]() -> orders::OrderSender* {
        auto e = weak.lock();
        return e ? &e->sender() : nullptr;
    };
    ports.symbols = &entry->symbols();
    ports.rememberedPin = &entry->rememberedPin();
    ports.clock = clock;
    return ports;
}

} // namespace

// The grid rows' "Order", "Liquidate" and row opening over the window's tickets, order entry and
// item details, looked up when chosen: they are registered after these bodies.
portfolio::ui::PositionRowActions positionRowActions(core::ServiceRegistry& registry,
                                                     engine::Clock* clock) {
    portfolio::ui::PositionRowActions actions;
    actions.order = [&registry](const QString& market, const QString& symbol) {
        auto workspace = registry.tryFind<workspace::DesktopWorkspaceController>();
        auto tickets = registry.tryFind<workspace::OrderTickets>();
        if (!workspace || !tickets)
            return;
        workspace::OrderContext context;
        context.tickets = tickets.get();
        workspace::openOrderEntryPanel(*workspace, context, QStringLiteral("BUY"),
                                       QStringLiteral("Buy"));
        workspace::setOrderEntryInstrument(tickets->defaultTicket(), market, symbol);
    };
    // The confirmation of a market order that closes the position; once sent, the panel loads
    // the account again.
    actions.liquidate = [&registry, clock](const QString&, const QString& symbol,
                                           const QString& quantity, const QString& account,
                                           QWidget* anchor) {
        const std::optional<orders::LiquidationPorts> ports = liquidationPortsOf(registry, clock);
        if (!ports) {
            qWarning().noquote() << "liquidation not offered: no order entry in this window";
            return;
        }
        auto* state = new orders::LiquidationConfirmation(*ports, symbol, quantity, account);
        auto* dialog = new orders::ui::LiquidateDialog(state, anchor);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(state, &orders::LiquidationConfirmation::sent, dialog, [&registry] {
            if (auto positions = registry.tryFind<portfolio::DAccountPosition>())
                positions->fetchAccountPosition();
        });
        dialog->show();
    };
    actions.open = [&registry](const portfolio::PositionRow& row, const QString& account,
                               QWidget* anchor) {
        auto details = core::findOrNone<portfolio::DPortfolioDetails>(registry);
        const QString symbol = row.value(QStringLiteral("symbol")).trimmed();
        if (!details || symbol.isEmpty() || account.trimmed().isEmpty())
            return;
        details->prepareSymbolPositionDetails(account, symbol);
        auto* dialog = new portfolio::ui::SymbolPositionDialog(details.get(), anchor);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    };
    return actions;
}

void addAccountPanelBodies(workspace::ui::PanelBodyFactories& bodies, core::AppInstance& app,
                           connections::LiveConnections& live) {
    // The index chart's bars and the market rows follow the same sockets from now on; the
    // Index Chart panel finds them in the registry.
    research::indexChartFeedOf(app, live);
    std::weak_ptr<services::AccountPanelsContext> context =
        services::accountPanelsContextOf(app, live, watchRowSymbols(app));
    bodies.add(QStringLiteral("17"), [context, &app](QWidget* parent) -> QWidget* {
        auto c = context.lock();
        if (!c)
            return nullptr;
        auto* panel = new portfolio::ui::AccountPositionPanel(
            &c->positions(), &c->layouts(), positionRowActions(app.registry(), &app.clock()),
            parent);
        // A single account fills the field once the list has come.
        services::ui::noteAccountsLoading(panel->accountField(), c->clientList());
        return panel;
    });
    bodies.add(QStringLiteral("31"), [context, &app](QWidget* parent) -> QWidget* {
        auto c = context.lock();
        if (!c)
            return nullptr;
        auto* list = new AccountListWindow(&c->directory(), false, parent);
        // After the press: docking out hides the panel, and with it this window.
        if (auto workspace = app.registry().tryFind<workspace::DesktopWorkspaceController>()) {
            QPointer<workspace::DesktopWorkspaceController> ws(workspace.get());
            QObject::connect(
                list, &AccountListWindow::dockRequested, ws.data(),
                [ws] {
                    if (ws)
                        ws->dockOutAccountList();
                },
                Qt::QueuedConnection);
        }
        return list;
    });
    bodies.add(QStringLiteral("21"), [context, &app](QWidget* parent) -> QWidget* {
        auto c = context.lock();
        if (!c)
            return nullptr;
        // The user's one Account Insights state, route-owned in the registry, which builds the
        // desktop variant for this window.
        std::shared_ptr<AccountInsightsController> state =
            core::findThroughSource<AccountInsightsController>(
                app.registry(), [&app, c]() -> std::shared_ptr<AccountInsightsController> {
                    return services::accountInsightsOf(app, c->clientList(), c->accountCodes());
                });
        auto* insights = qobject_cast<DAccountInsights*>(state.get());
        if (!insights)
            return nullptr;
        auto* panel = new AccountInsightsPanel(insights, parent);
        // The panel's state lives at least as long as the panel.
        QObject::connect(panel, &QObject::destroyed, [state] {});
        // The default account and the first report, once the panel is built.
        QTimer::singleShot(0, insights, [insights] { insights->start(); });
        return panel;
    });
    bodies.add(QStringLiteral("22"), [context, &app](QWidget* parent) -> QWidget* {
        auto c = context.lock();
        if (!c)
            return nullptr;
        std::unique_ptr<ProfileViewerController> state =
            services::profileViewerOf(app, c->clientList(), c->accountCodes());
        std::function<void(const QString&)> toast = [&app](const QString& text) {
            if (auto session = app.registry().tryFind<session::SessionContext>())
                session->notifier().showToastDefault(text);
        };
        auto* viewer = new ClientProfileViewer(state.get(), std::move(toast), parent);
        // The state lives as long as the panel's content.
        state.release()->setParent(viewer);
        return viewer;
    });
}

} // namespace app::desktop::ui
