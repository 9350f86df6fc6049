#include "app/accounts/ui/account_panels.h"

#include "app/accounts/account_panels_context.h"
#include "app/accounts/ui/account_list_window.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/portfolio/ui/account_position_panel.h"
#include "app/research/index_chart_feed.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/order_opening.h"
#include "app/workspace/ui/panel_bodies.h"

#include <QDebug>
#include <QPointer>

namespace app::accounts::ui {

namespace {

// The symbols of the market watch's rows, read when the position panel releases its own.
LiveFeedSender::OtherSymbols watchRowSymbols(core::AppInstance& app) {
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

// The grid rows' "Order" and "Liquidate" over the window's tickets, looked up when chosen: the
// tickets are registered after these bodies.
portfolio::ui::PositionRowActions positionRowActions(core::ServiceRegistry& registry) {
    const auto withTicket = [&registry](const QString& side, const QString& title,
                                        const QString& market, const QString& symbol) {
        auto workspace = registry.tryFind<workspace::DesktopWorkspaceController>();
        auto tickets = registry.tryFind<workspace::OrderTickets>();
        if (!workspace || !tickets)
            return;
        workspace::OrderContext context;
        context.tickets = tickets.get();
        workspace::openOrderEntryPanel(*workspace, context, side, title);
        workspace::setOrderEntryInstrument(tickets->defaultTicket(), market, symbol);
    };
    portfolio::ui::PositionRowActions actions;
    actions.order = [withTicket](const QString& market, const QString& symbol) {
        withTicket(QStringLiteral("BUY"), QStringLiteral("Buy"), market, symbol);
    };
    // Until the confirmation dialog exists, the sell ticket for the symbol; the user enters the
    // volume and PIN there.
    actions.liquidate = [withTicket](const QString& market, const QString& symbol, const QString&,
                                     const QString&) {
        withTicket(QStringLiteral("SELL"), QStringLiteral("Sell"), market, symbol);
    };
    return actions;
}

void addAccountPanelBodies(workspace::ui::PanelBodyFactories& bodies, core::AppInstance& app,
                           connections::LiveConnections& live) {
    // The index chart's bars and the market rows follow the same sockets from now on; the
    // Index Chart panel finds them in the registry.
    research::indexChartFeedOf(app, live);
    std::weak_ptr<AccountPanelsContext> context =
        accountPanelsContextOf(app, live, watchRowSymbols(app));
    bodies.add(QStringLiteral("17"), [context, &app](QWidget* parent) -> QWidget* {
        auto c = context.lock();
        if (!c)
            return nullptr;
        return new portfolio::ui::AccountPositionPanel(&c->positions(), &c->layouts(),
                                                       positionRowActions(app.registry()), parent);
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
}

} // namespace app::accounts::ui
