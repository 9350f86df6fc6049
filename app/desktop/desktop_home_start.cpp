/*
 * Assembles the steps that a terminal's home start runs and registers the finished object, so
 * later calls get the same one. The steps reach the session's tables, logs and accounts through
 * weak references and skip their work once those are gone. Accepting a session stores the parsed
 * user in a slot that the socket step reads, so the session has to be accepted before the sockets
 * can start.
 */
#include "app/desktop/desktop_home_start.h"

#include "app/connections/live_connections.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/home_start.h"
#include "app/desktop/order_follow_up_wiring.h"
#include "app/order_status/order_follow_up.h"
#include "app/services/account_panels_context.h"
#include "app/session/live_socket_control.h"
#include "app/session/user_entity.h"
#include "app/watch/reference_data.h"

namespace app::desktop {

namespace {

using watch::ReferenceData;

// Free coroutines: their arguments live in the frame. A sign-out while a reply is awaited ends
// the tables; the load then finds nothing to fill.
QCoro::Task<> loadMarketTypes(std::weak_ptr<ReferenceData> weak) {
    // The locked pointer stays in the coroutine's frame across the await, so the tables cannot be
    // destroyed under a running load. If they are already gone, the coroutine ends without
    // loading.
    if (auto data = weak.lock())
        co_await data->loader().loadMarketTypes();
}

QCoro::Task<> loadSymbolList(std::weak_ptr<ReferenceData> weak) {
    if (auto data = weak.lock())
        co_await data->loader().loadSymbolList();
}

QCoro::Task<> loadCapLockRates(std::weak_ptr<ReferenceData> weak) {
    if (auto data = weak.lock())
        co_await data->loader().loadCapLockRates();
}

// The user is taken by value because the coroutine can outlast its caller: the socket step drops
// the returned task, and the connection attempt goes on without it.
QCoro::Task<> connectLive(QPointer<connections::LiveConnections> live, session::UserEntity user) {
    if (live)
        co_await live->connectAfterSignIn(session::socketSessionInfoFrom(user), user.username);
}

} // namespace

std::shared_ptr<core::DesktopHomeStart> makeTerminalHomeStart(core::AppInstance& app,
                                                              connections::LiveConnections& live,
                                                              TerminalHomeStartPorts ports) {
    core::ServiceRegistry& registry = app.registry();
    // When a start is already registered, the `ports` of this call are ignored: its overlay, toast
    // and socket callbacks are not wired to anything.
    if (auto existing = registry.tryFind<core::DesktopHomeStart>())
        return existing;
    std::shared_ptr<ReferenceData> reference = watch::sessionReferenceData(app);
    // The tables are both sender and context, so the toast connection lasts as long as they do.
    if (ports.statusToast)
        QObject::connect(reference.get(), &ReferenceData::toast, reference.get(),
                         ports.statusToast);
    // The registered start keeps these closures. A shared pointer in them would keep the tables
    // alive for as long as the start exists.
    std::weak_ptr<ReferenceData> weak = reference;
    const core::DevLog log = app.log();
    QPointer<connections::LiveConnections> liveGuard(&live);
    // Shared by the accept and socket closures, which outlive this function. It stays empty until
    // a session is accepted.
    auto user = std::make_shared<std::optional<session::UserEntity>>();

    core::DesktopHomeStart::Steps steps;
    steps.showOverlay = ports.showOverlay;
    steps.hideOverlay = ports.hideOverlay;
    steps.loadMarketTypes = [weak] { return loadMarketTypes(weak); };
    steps.loadSymbolList = [weak] { return loadSymbolList(weak); };
    steps.loadCapLockRates = [weak] { return loadCapLockRates(weak); };
    // The order logs' stores take their first snapshot once per session, whoever asks first.
    std::weak_ptr<order_status::OrderFollowUp> followUp = orderFollowUpOf(app, live);
    steps.activityLogsInitialLoad = [followUp] {
        if (auto f = followUp.lock())
            f->activity().activityLogsInitialLoad();
    };
    steps.outstandingInitialLoad = [followUp] {
        if (auto f = followUp.lock())
            f->outstanding().outstandingLogsInitialLoad();
    };
    std::weak_ptr<services::AccountPanelsContext> accounts =
        services::accountPanelsContextOf(app, live);
    steps.loadAccountDirectory = [accounts] {
        if (auto a = accounts.lock())
            a->start();
    };
    auto connectSockets = ports.connectSockets;
    // Does nothing before a session is accepted or when the live connections are gone or already
    // signed in. These checks come before a custom `connectSockets` too, so a repeated step does
    // not call it for a signed-in window.
    steps.startSocketManager = [user, liveGuard, connectSockets] {
        if (!user->has_value() || !liveGuard || liveGuard->isSignedIn())
            return;
        if (connectSockets)
            connectSockets(**user);
        else
            connectLive(liveGuard, **user);
    };
    // The user is stored first, then its listener ports are returned as port and server code pairs
    // in their original order.
    steps.acceptSession = [user](const QJsonObject& stored) {
        *user = session::parseUserEntity(stored);
        QList<core::ListenerPortEntry> entries;
        for (const session::ListenerPort& p : (*user)->listenerPorts)
            entries.append({p.port, p.serverCode});
        return entries;
    };
    steps.log = [log](const QString& line) { log.write(core::DevLogChannel::developer, line); };
    return registry.put<core::DesktopHomeStart>(
        std::make_shared<core::DesktopHomeStart>(std::move(steps)));
}

} // namespace app::desktop
