/*
 * Gives each log panel a builder and joins them through one LogContext, copied into builders and
 * callbacks, whose shared anchor remembers the newest body. Plugging first stores recipes for the
 * controllers in the service registry; a panel built later takes its controller from there, so
 * windows under the same tag work over the same one. Controllers reach the screen through
 * callbacks that look up the terminal page at the moment of use. The Message Window's own builder
 * is wrapped, which adds notification loading and a cancel dialog for its cards.
 */
#include "app/desktop/ui/log_panel_bodies.h"

#include "app/connections/live_connections.h"
#include "app/core/app_instance.h"
#include "app/core/connectivity/connectivity_service.h"
#include "app/core/net/logo_image_cache.h"
#include "app/core/registry/service_registry.h"
#include "app/core/registry/service_source.h"
#include "app/desktop/bulk_cancel_port.h"
#include "app/desktop/log_service_rows.h"
#include "app/desktop/order_follow_up_wiring.h"
#include "app/order_status/logs/activity_log_controller.h"
#include "app/order_status/logs/consolidated_log_controller.h"
#include "app/order_status/logs/outstanding_log_controller.h"
#include "app/order_status/logs/trade_log_controller.h"
#include "app/order_status/notifications.h"
#include "app/order_status/order_follow_up.h"
#include "app/order_status/ui/log_window.h"
#include "app/order_status/ui/log_window_extras.h"
#include "app/order_status/ui/logs_tab_strip.h"
#include "app/order_status/ui/message_window_body.h"
#include "app/order_status/ui/notification_card.h"
#include "app/orders/cancel_orders.h"
#include "app/orders/d_cancel_order_controller.h"
#include "app/orders/remembered_pin.h"
#include "app/orders/ui/cancel_order_dialog.h"
#include "app/services/use_cases.h"
#include "app/session/session_context.h"
#include "app/ui_kit/columns/column_prefs.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/desktop/message_panels.h"
#include "app/ui_kit/ui/feedback/confirm_dialogs.h"
#include "app/ui_kit/ui/feedback/modal_route.h"
#include "app/watch/reference_data.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/home_presets.h"
#include "app/workspace/ui/desktop_terminal_page.h"
#include "app/workspace/ui/panel_bodies.h"
#include "app/workspace/ui/terminal_ui.h"

#include <QPointer>
#include <QTimer>

namespace app::desktop::ui {

using namespace app::order_status::ui;
using namespace app::order_status;

namespace {

using app::workspace::DesktopWorkspaceController;
using app::workspace::ui::TerminalWorkspaceUi;

const QString kLogsTag = QLatin1String(desktop::kLogsPageTag);
const QString kCancelPanel = QStringLiteral("16");

// The window's terminal page, found from any widget on it (a log body shown in a panel).
TerminalWorkspaceUi* terminalUiAround(QWidget* w) {
    // Climbs the parent chain starting with w itself. A null w skips the loop, so callers need not
    // test the widget first.
    for (; w; w = w->parentWidget())
        if (auto* page = qobject_cast<app::workspace::ui::DesktopTerminalPage*>(w))
            return &page->workspaceUi();
    // A body that sits on no terminal page ends here, and the callers then drop their toast or
    // dialog.
    return nullptr;
}

// The last log body built: toasts and dialogs of the controllers go to its page.
struct UiAnchor {
    // A QPointer turns null when its widget is deleted, so a controller that outlives its panel
    // finds no page instead of following a dead pointer.
    QPointer<QWidget> widget;
    TerminalWorkspaceUi* ui() const { return terminalUiAround(widget); }
};

// Copied by value into closures that run after addLogPanelBodies has returned. The two shared
// pointers travel with each copy, so the follow-up stays alive and a new anchor widget is seen
// through every copy; app and live are plain pointers and must outlive the closures.
struct LogContext {
    core::AppInstance* app;
    connections::LiveConnections* live;
    std::shared_ptr<OrderFollowUp> followUp;
    std::shared_ptr<UiAnchor> anchor;

    // The Logs panel's tabs share its one filter state; the single panels hold none.
    LogWindowController::Ports ports(bool tabbed) const {
        // The makers call this while they run, so the user id and the filter state are read when a
        // controller is made, not when the panels are plugged.
        LogWindowController::Ports p;
        p.activity = &followUp->activity();
        p.layouts = &ui_kit::columns::columnPrefsOf(*app);
        p.currentUserId = followUp->currentUserId();
        if (tabbed)
            p.tabFilter = core::findOrNone<OrderLogFilterState>(app->registry(), kLogsTag);
        return p;
    }
    std::function<QStringList()> symbols() const {
        // The registry pointer is captured instead of this, as the LogContext may be gone by the
        // time a window asks for its symbols.
        core::ServiceRegistry* reg = &app->registry();
        return [reg] {
            QStringList out;
            // Looked up on each call: before the master list has loaded the answer is an empty
            // list, and a later call gets the full one.
            auto reference = app::watch::currentReferenceData(*reg);
            if (reference && reference->master().isLoaded())
                for (const auto& s : reference->master().symbolList().symbols)
                    out << s.symbolCode;
            return out;
        };
    }
};

OutstandingLogController::CancelPorts cancelPorts(const LogContext& ctx) {
    OutstandingLogController::CancelPorts c;
    core::AppInstance* a = ctx.app;
    connections::LiveConnections* l = ctx.live;
    c.connected = [a, l] {
        // The sender is fetched for each question and may be null, which counts as not connected.
        app::orders::OrderSender* s = windowOrderSender(*a, *l);
        return s && s->isConnected();
    };
    c.sendBulk = bulkCancelSender(*a, *l);
    core::ServiceRegistry* reg = &a->registry();
    c.applyRemember = [reg](const QString& pin, bool remember) {
        if (auto stored = reg->tryFind<app::orders::RememberedPin>())
            app::orders::applyRememberPinAfterCancel(*stored, pin, remember);
    };
    std::shared_ptr<UiAnchor> anchor = ctx.anchor;
    c.statusToast = [anchor](const QString& text) {
        if (TerminalWorkspaceUi* ui = anchor->ui())
            ui->showStatusToast(text);
    };
    c.confirm = [anchor](int count, std::function<void()> yes) {
        TerminalWorkspaceUi* ui = anchor->ui();
        // With no page to show the question on, yes is not called and nothing is cancelled: an
        // unanswered question counts as "No".
        if (!ui)
            return;
        app::ui_kit::ui::ConfirmDialogOptions o;
        o.title = QStringLiteral("Cancel All");
        // With count 3 the text reads "Cancel 3 selected order(s)?".
        o.message = QStringLiteral("Cancel %1 selected order(s)?").arg(count);
        o.confirmText = QStringLiteral("Yes, Cancel");
        o.cancelText = QStringLiteral("No");
        // yes is held by value because the button may be pressed after the confirm callback has
        // returned. The dialog is told to close before the cancel starts.
        o.onConfirm = [yes](app::ui_kit::ui::ModalRoute& dialog) {
            dialog.close();
            yes();
        };
        app::ui_kit::ui::showConfirmDialog(ui->modalStack(), std::move(o));
    };
    c.openCancelPanel = [reg](const OutstandingOrderRow& row) {
        auto ws = reg->tryFind<DesktopWorkspaceController>();
        if (!ws)
            return;
        ws->showAndFocusPanel(kCancelPanel);
        // The panel's controller is made with its body; fill it once the panel is built.
        QTimer::singleShot(0, ws.get(), [reg, row] {
            // The timer has its own copy of the row, so a change in the log meanwhile cannot alter
            // which order is filled in. With the workspace as context the call is dropped if the
            // workspace goes first, and without a cancel controller there is nothing to fill.
            if (auto cancel = core::findOrNone<app::orders::DCancelOrderController>(*reg))
                cancel->fillCancelOrderFromRow(row);
        });
    };
    return c;
}

auto outstandingMaker(const LogContext& ctx, bool tabbed) {
    // The result is a recipe, not a controller. It holds its own copy of the context because the
    // registry runs it later, on the first request.
    return [ctx, tabbed] {
        auto c = std::make_shared<OutstandingLogController>(ctx.followUp->outstanding(),
                                                            ctx.ports(tabbed), cancelPorts(ctx));
        OutstandingLogController* raw = c.get();
        raw->followOrderAnswers(ctx.followUp->handler());
        // The binding links the controller's PIN field and remember check to the stored PIN. Its
        // accessors use the plain pointer, so they do not become further owners that keep the
        // controller alive. Without a stored PIN the log works unbound.
        if (auto pin = ctx.app->registry().tryFind<app::orders::RememberedPin>())
            new app::orders::PinFieldBinding(*pin,
                                             {[raw] { return raw->pinText(); },
                                              [raw](const QString& t) { raw->setPinText(t); },
                                              [raw](bool on) { raw->setRememberPin(on); }},
                                             raw);
        return c;
    };
}

auto tradeMaker(const LogContext& ctx, bool tabbed) {
    return [ctx, tabbed] {
        return std::make_shared<TradeLogController>(ctx.followUp->activity(), ctx.ports(tabbed));
    };
}

auto activityMaker(const LogContext& ctx, bool tabbed) {
    return [ctx, tabbed] {
        // The status colours follow the theme of the page the logs are on.
        std::shared_ptr<UiAnchor> anchor = ctx.anchor;
        // Evaluated on each call, so a changed palette or a newer anchor widget shows in the next
        // answer. With no widget left the light colours are used.
        auto light = [anchor] {
            QWidget* w = anchor->widget;
            return !w || ui_kit::ui::isLightPalette(w->palette());
        };
        return std::make_shared<ActivityLogController>(ctx.followUp->activity(), ctx.ports(tabbed),
                                                       light);
    };
}

// The registry finds entries by type and tag, and both consolidated kinds are the same controller
// class. Wrapping each in its own Holder type gives them separate entries; without it the two
// kinds would collide under one key.
template <class Holder>
auto consolidatedHolder(const LogContext& ctx, ConsolidatedLogController::Kind kind, bool tabbed) {
    return [ctx, kind, tabbed] {
        return std::make_shared<Holder>(Holder{std::make_shared<ConsolidatedLogController>(
            kind, &ctx.followUp->activity(), &ctx.followUp->outstanding(), ctx.ports(tabbed))});
    };
}

// The controllers are rows of the wiring table. The terminal's log bodies put how each is made
// when they are plugged, so the rows resolve from then on; the two consolidated kinds are entries
// of their own.
QString logTag(bool tabbed) {
    return tabbed ? kLogsTag : QString();
}
void putLogSources(const LogContext& ctx) {
    core::ServiceRegistry& reg = ctx.app->registry();
    using Kind = ConsolidatedLogController::Kind;
    // Five sources are put under each of two tags, ten in all: the plain ones for the single
    // panels and the tagged ones for the Logs panel. A filter set in a tab therefore does not
    // reach the single panel of the same log.
    for (bool tabbed : {false, true}) {
        core::ensureSource<OutstandingLogController>(reg, outstandingMaker(ctx, tabbed),
                                                     logTag(tabbed));
        core::ensureSource<TradeLogController>(reg, tradeMaker(ctx, tabbed), logTag(tabbed));
        core::ensureSource<ActivityLogController>(reg, activityMaker(ctx, tabbed), logTag(tabbed));
        core::ensureSource<desktop::ConsolidatedTradeLogs>(
            reg, consolidatedHolder<desktop::ConsolidatedTradeLogs>(ctx, Kind::Trade, tabbed),
            logTag(tabbed));
        core::ensureSource<desktop::ConsolidatedOutstandingLogs>(
            reg,
            consolidatedHolder<desktop::ConsolidatedOutstandingLogs>(ctx, Kind::Outstanding,
                                                                     tabbed),
            logTag(tabbed));
    }
}

// Made through the sources put when the bodies were plugged.
// Nothing while it is being made: its PIN binding reads the keyring in an event loop.
std::shared_ptr<OutstandingLogController> outstandingOf(const LogContext& ctx, bool tabbed) {
    core::ServiceRegistry& reg = ctx.app->registry();
    // While that event loop runs, another panel build or a card's cancel can ask for the same
    // controller again. Asking the registry then would re-enter the unfinished construction, so
    // callers get null and must handle it.
    if (reg.isBuilding<OutstandingLogController>(logTag(tabbed)))
        return nullptr;
    return reg.find<OutstandingLogController>(logTag(tabbed));
}
// logWindowOf dereferences this result without a test, so putLogSources must have run before any
// body is built. The same holds for the activity and consolidated lookups.
std::shared_ptr<TradeLogController> tradeOf(const LogContext& ctx, bool tabbed) {
    return ctx.app->registry().find<TradeLogController>(logTag(tabbed));
}
std::shared_ptr<ActivityLogController> activityOf(const LogContext& ctx, bool tabbed) {
    return ctx.app->registry().find<ActivityLogController>(logTag(tabbed));
}
std::shared_ptr<ConsolidatedLogController>
consolidatedOf(const LogContext& ctx, ConsolidatedLogController::Kind kind, bool tabbed) {
    core::ServiceRegistry& reg = ctx.app->registry();
    // The holder only serves the lookup; what is handed on is a share in the controller inside it.
    if (kind == ConsolidatedLogController::Kind::Trade)
        return reg.find<desktop::ConsolidatedTradeLogs>(logTag(tabbed))->controller;
    return reg.find<desktop::ConsolidatedOutstandingLogs>(logTag(tabbed))->controller;
}

QWidget* logWindowOf(const LogContext& ctx, int tab, bool tabbed, QWidget* parent) {
    using Kind = ConsolidatedLogController::Kind;
    // Stays null for an unknown tab and for an outstanding log whose controller is still being
    // made; the panel then gets no body from this build.
    QWidget* w = nullptr;
    switch (tab) {
    case 0:
        if (auto outstanding = outstandingOf(ctx, tabbed))
            w = createOutstandingLogWindow(*outstanding, ctx.symbols(), parent);
        break;
    case 1:
        // The window gets a plain reference, and the shared pointer returned here ends with the
        // statement. The registry's own share is what keeps the controller alive under the window.
        w = createTradeLogWindow(*tradeOf(ctx, tabbed), ctx.symbols(), parent);
        break;
    case 2: {
        auto* window = new LogWindow(*activityOf(ctx, tabbed), ctx.symbols(), parent);
        window->setAccessibleName(QStringLiteral("Daily Activity Log"));
        w = window;
        break;
    }
    case 3:
    case 4: {
        // Tab 3 shows trades and tab 4 outstanding orders; the accessible name below is chosen by
        // the same test, so the two must change together.
        const Kind kind = tab == 3 ? Kind::Trade : Kind::Outstanding;
        auto* window = new LogWindow(*consolidatedOf(ctx, kind, tabbed), ctx.symbols(), parent);
        window->setAccessibleName(tab == 3 ? QStringLiteral("Consolidated Trade Logs")
                                           : QStringLiteral("Consolidated Outstanding Logs"));
        w = window;
        break;
    }
    default:
        break;
    }
    // When no body was made the anchor stays on the previous one, so toasts still have a page to
    // go to.
    if (w)
        // The latest body wins: it is on the page the user is working on.
        ctx.anchor->widget = w;
    return w;
}

std::shared_ptr<DesktopNotifications> notificationsOf(const LogContext& ctx) {
    core::ServiceRegistry& reg = ctx.app->registry();
    // One object serves every Message Window of this registry. A window built later finds it here
    // with its last result, and the ports below are set up only the first time.
    if (auto existing = reg.tryFind<DesktopNotifications>())
        return existing;
    core::AppInstance* a = ctx.app;
    DesktopNotifications::Ports p;
    p.online = [a] {
        core::ConnectivityService* c = a->connectivity();
        // Without a connectivity service the network counts as available, so the load is tried and
        // not refused up front.
        return !c || c->networkAvailableNow();
    };
    // Through the window's use case; a window without the desktop table reads over its own.
    if (auto notifications = reg.tryFind<app::services::NotificationsUseCase>()) {
        p.fetch = core::callOf(notifications);
    } else {
        // The fetch function shares ownership of the repository, which nothing else here holds; it
        // lives as long as the port does.
        auto repository = std::make_shared<NotificationsDataRepositoryImpl>(*a);
        p.fetch = [repository](QString clientCode) {
            return repository->requestNotifications(std::move(clientCode));
        };
    }
    if (auto session = reg.tryFind<app::session::SessionContext>()) {
        // Held weakly so that the notifications object does not prolong the session. Once the
        // session has gone, showing and hiding the overlay do nothing; with no session at the
        // start the two ports stay empty.
        std::weak_ptr<app::session::SessionContext> weak = session;
        p.showOverlay = [weak] {
            if (auto s = weak.lock())
                s->notifier().showLoadingOverlay();
        };
        p.hideOverlay = [weak] {
            if (auto s = weak.lock())
                s->notifier().hideLoadingOverlay();
        };
    }
    // The anchor is captured, not the page, so a toast goes to the page of whichever body is
    // newest when it is raised.
    std::shared_ptr<UiAnchor> anchor = ctx.anchor;
    p.statusToast = [anchor](const QString& text) {
        if (TerminalWorkspaceUi* ui = anchor->ui())
            ui->showStatusToast(text);
    };
    p.log = [](const QString& line) { qInfo().noquote() << line; };
    return reg.put<DesktopNotifications>(std::make_shared<DesktopNotifications>(std::move(p)));
}

// A notice card of a working order opens the Cancel Order dialog. The remembered PIN then
// follows the outstanding log's own PIN field and "Remember" check, never the dialog's field.
MessageWindowBody::CancelHooks cancelFromCards(const LogContext& ctx) {
    // A plain pointer into the follow-up. The cancel hook also captures ctx and with it a share in
    // the follow-up, so the store lasts as long as that hook.
    DOutstandingLogsStore* store = &ctx.followUp->outstanding();
    auto rowOf = [store](const QString& id) -> std::optional<OutstandingOrderRow> {
        // Returns a copy of the row, which stays valid when the store changes while the dialog is
        // open. An order that is no longer in the store gives nullopt, and its card then counts as
        // not cancellable.
        for (const OutstandingOrderRow& r : store->rows())
            if (r.exchangeOrderId == id)
                return r;
        return std::nullopt;
    };
    MessageWindowBody::CancelHooks hooks;
    hooks.cancellable = [rowOf](const QString& id) { return rowOf(id).has_value(); };
    hooks.cancel = [ctx, rowOf](const QString& id) {
        // Searched again at the press, since the order may have left the store after the card last
        // asked whether it could be cancelled.
        const std::optional<OutstandingOrderRow> row = rowOf(id);
        TerminalWorkspaceUi* ui = ctx.anchor->ui();
        if (!row || !ui)
            return;
        core::ServiceRegistry* reg = &ctx.app->registry();
        std::shared_ptr<app::orders::RememberedPin> pin =
            reg->tryFind<app::orders::RememberedPin>();
        app::orders::ui::CancelOrderDialogCard::Hooks h;
        if (pin) {
            // Refreshed before it is read, so the dialog starts with the PIN as it is stored now.
            pin->refreshRememberedPin();
            h.startPin = pin->sharedRememberedPin();
        }
        // This makes the plain outstanding controller if it does not exist yet, even when panel
        // "11" was never opened. If it is just being made the pointer is empty, and a sent cancel
        // then leaves the remembered PIN as it is.
        std::weak_ptr<OutstandingLogController> panelPin = outstandingOf(ctx, false);
        QPointer<TerminalWorkspaceUi> guardedUi(ui);
        core::AppInstance* a = ctx.app;
        connections::LiveConnections* l = ctx.live;
        // Runs when the dialog sends, possibly long after it opened, so the sender is looked up
        // anew and the page is held by a guarded pointer.
        h.send = [a, l, reg, panelPin, guardedUi](const OutstandingOrderRow& r, const QString& p) {
            app::orders::OrderSender* s = windowOrderSender(*a, *l);
            // A sender that exists but is not connected is passed on as null, so both cases take
            // the same path through the submit.
            const app::orders::CancelSubmit sent = app::orders::submitCancelOrder(
                r, p, s && s->isConnected() ? s : nullptr, a->clock());
            // A cancel that was not sent ends here with its error as a toast, if there is one; the
            // remembered PIN changes only after a successful send.
            if (!sent.dispatch.sent()) {
                if (guardedUi && !sent.error.isEmpty())
                    guardedUi->showStatusToast(sent.error);
                return;
            }
            auto stored = reg->tryFind<app::orders::RememberedPin>();
            // For example, a dialog sent with one PIN while the log's field holds another stores
            // the log's PIN, or follows the log's unchecked "Remember". The PIN typed in the
            // dialog, p, served the submit alone.
            if (auto c = panelPin.lock(); c && stored)
                app::orders::applyRememberPinAfterCancel(*stored, c->pinText(), c->rememberPin());
        };
        app::orders::ui::openCancelOrderDialog(ui->modalStack(), *row, std::move(h));
    };
    return hooks;
}

// The Message Window's "Get" loads the account's notifications into its second tab.
void plugNotifications(workspace::ui::PanelBodyFactories& bodies, const LogContext& ctx) {
    // The builder of "5" is taken before the new one is added under the same id, so it must be
    // registered earlier than the log panels. Without it there is nothing to wrap and the Message
    // Window stays unplugged.
    workspace::ui::PanelBodyFactories::Builder inner = bodies.builder(QStringLiteral("5"));
    if (!inner)
        return;
    bodies.add(QStringLiteral("5"), [inner, ctx](QWidget* parent) -> QWidget* {
        QWidget* body = inner(parent);
        auto* window = qobject_cast<MessageWindowBody*>(body);
        // A body of another class, or none, is passed through untouched.
        if (!window)
            return body;
        ctx.anchor->widget = window;
        std::shared_ptr<DesktopNotifications> notifications = notificationsOf(ctx);
        ui_kit::ui::MessageWindowPanel* panel = window->panel();
        QPointer<ui_kit::ui::MessageWindowPanel> guarded(panel);
        const order_status::ui::NotificationLogos logos{
            &core::logoImageCacheOf(*ctx.app),
            core::LogoImageCache::folderOf(ctx.app->config().apiOrigin)};
        // The plain n is enough: show runs from a signal of that same object or directly below,
        // while the local share still holds it. A shared pointer here would sit in the object's
        // own connection and keep it alive for as long as the connection lasts.
        auto show = [guarded, n = notifications.get(), logos] {
            if (guarded)
                guarded->setNotifications(notificationCards(n->last().rows, logos));
        };
        QObject::connect(notifications.get(), &DesktopNotifications::notificationsChanged, panel,
                         show);
        // A window built after an earlier successful load shows those cards at once, without
        // another "Get".
        if (notifications->last().success)
            show();
        window->setCancelHooks(cancelFromCards(ctx));
        // The panel's callback holds the object weakly; once the registry has let go of it, "Get"
        // does nothing.
        std::weak_ptr<DesktopNotifications> weak = notifications;
        panel->setOnLoadNotifications([weak](const QString& account) {
            if (auto n = weak.lock())
                n->loadNotificationsDesktop(account);
        });
        return body;
    });
}

} // namespace

void addLogPanelBodies(workspace::ui::PanelBodyFactories& bodies, core::AppInstance& app,
                       connections::LiveConnections& live) {
    LogContext ctx{&app, &live, orderFollowUpOf(app, live), std::make_shared<UiAnchor>()};
    // The sources go in before any builder is added, since a builder looks its controller up and
    // relies on finding one.
    putLogSources(ctx);
    // Pairs panel ids with the tab numbers of logWindowOf: "9" gives tab 1, the trade log, and
    // "18" gives tab 4, the consolidated outstanding log.
    const std::pair<const char*, int> single[] = {
        {"11", 0}, {"9", 1}, {"10", 2}, {"12", 3}, {"18", 4}};
    // The tab number is copied by an init capture, as a structured binding cannot be captured
    // plainly in C++17 and the loop variable is gone when the body is built.
    for (const auto& [id, tab] : single)
        bodies.add(QLatin1String(id), [ctx, tab = tab](QWidget* parent) {
            return logWindowOf(ctx, tab, false, parent);
        });
    plugNotifications(bodies, ctx);
    core::ServiceRegistry* reg = &app.registry();
    bodies.add(QStringLiteral("30"), [ctx, reg](QWidget* parent) -> QWidget* {
        // The panel asks for its tabs through this callback. Passing true selects the tagged
        // controllers, which share one filter state.
        auto* panel = new LogsPanel(
            [ctx](int tab, QWidget* holder) { return logWindowOf(ctx, tab, true, holder); },
            parent);
        auto ws = reg->tryFind<DesktopWorkspaceController>();
        // Without a workspace the panel still works, but its tab is neither restored nor reported
        // back.
        if (!ws)
            return panel;
        // Set before the connections are made, so restoring the tab is not reported back as a
        // user's choice.
        panel->showTab(ws->logsTabIndex());
        QPointer<DesktopWorkspaceController> guarded(ws.get());
        // The panel is the context object, so the connection ends with it and the plain panel
        // pointer is not used after that.
        QObject::connect(ws.get(), &DesktopWorkspaceController::logsTabIndexChanged, panel,
                         [panel, guarded] {
                             if (guarded)
                                 panel->showTab(guarded->logsTabIndex());
                         });
        QObject::connect(panel, &LogsPanel::tabChosen, panel, [guarded](int tab) {
            // The comparison ends the round trip. If the workspace is at 0 and tab 2 is chosen, it
            // is set to 2 and its signal shows tab 2; should the panel report 2 again, both sides
            // agree and nothing more is set.
            if (guarded && guarded->logsTabIndex() != tab)
                guarded->setLogsTabIndex(tab);
        });
        // In a desk's docked tile the panel keeps to its first three tabs.
        const auto followLayout = [panel, guarded] {
            if (guarded)
                panel->setThreeTabs(app::workspace::showsRoleLayout(guarded->currentPage(),
                                                                    guarded->currentHomePreset()));
        };
        // Applied once by hand, because the signals below report only later changes.
        followLayout();
        // The layout depends on both the home preset and the current page, so a change of either
        // has to work it out again.
        QObject::connect(ws.get(), &DesktopWorkspaceController::homePresetChanged, panel,
                         followLayout);
        QObject::connect(ws.get(), &DesktopWorkspaceController::currentPageChanged, panel,
                         followLayout);
        return panel;
    });
}

} // namespace app::desktop::ui
