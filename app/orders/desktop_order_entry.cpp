/*
 * Builds the helpers an order ticket needs, hands them to one ticket set as ports, and joins that
 * set to the live connections in both directions. Going out, a ticket reaches the sender and the
 * feed through functions that give null once the connections object is gone. Coming in, router
 * signals, batched ticks and the feed's resubscribe callback call the ticket set. Two of those
 * registrations are not Qt connections, so their ids are kept and the destructor hands them back.
 */
#include "app/orders/desktop_order_entry.h"

#include "app/connections/desktop_feed_router.h"
#include "app/connections/live_connections.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/order_status/exchange_codes.h"
#include "app/orders/keyring_pin_store.h"
#include "app/orders/message_socket_order_sender.h"
#include "app/orders/order_log.h"
#include "app/orders/order_reference_data.h"
#include "app/orders/order_ticket_set.h"
#include "app/orders/remembered_pin.h"
#include "app/orders/rest_buying_power_source.h"
#include "app/session/keychain_credential_store.h"
#include "app/watch/live_watch_adapters.h"
#include "app/watch/reference_data.h"

namespace app::orders {

DesktopOrderEntry::DesktopOrderEntry(core::AppInstance& app, connections::LiveConnections& live,
                                     std::unique_ptr<CredentialStore> pinStore, QObject* parent)
    : QObject(parent)
    , m_app(app)
    , m_live(&live)
    , m_api(std::make_unique<watch::RestWatchApi>(app))
    , m_pinStore(std::move(pinStore)) {
    const core::AppConfig& config = app.config();
    core::ServiceRegistry* registry = &app.registry();
    // The source is passed as a lookup, not as a value: each call goes to the registry again, so
    // reference data that is replaced there is picked up without rebuilding this object.
    m_reference = std::make_unique<OrderReferenceData>(
        [registry]() -> std::shared_ptr<const watch::ReferenceData> {
            return watch::currentReferenceData(*registry);
        });
    m_power = std::make_unique<RestBuyingPowerSource>(*m_api, config.apiPrivatePrefix);
    m_sender = std::make_unique<MessageSocketOrderSender>(live.manager(), config.apiOrigin);
    QPointer<connections::LiveConnections> liveGuard(&live);
    // No shown-symbols function is given yet, so until setShownElsewhere is called a release
    // passes an empty set.
    m_feed = std::make_unique<FeedSocketOrderFeed>(live);
    // A store given by the caller wins. This must be settled before m_pin is built below, because
    // that dereferences m_pinStore.
    if (!m_pinStore)
        m_pinStore =
            std::make_unique<KeyringPinStore>(std::make_unique<session::KeychainCredentialStore>());
    engine::PreferenceStore* prefs = &app.preferences();
    // The user id is read from the preferences at each call, not captured here, so a later change
    // of user is seen. It is empty when none is stored.
    m_pin = std::make_unique<RememberedPin>(*m_pinStore, [prefs] {
        return prefs->getString(QStringLiteral("user_id")).value_or(QString()).trimmed();
    });

    DOrderController::Ports ports;
    ports.clock = &app.clock();
    ports.rememberedPin = m_pin.get();
    ports.symbols = m_reference.get();
    ports.buyingPower = m_power.get();
    MessageSocketOrderSender* sender = m_sender.get();
    FeedSocketOrderFeed* feed = m_feed.get();
    // No live service (the window's connections ended): "Not connected".
    ports.sender = [liveGuard, sender]() -> OrderSender* { return liveGuard ? sender : nullptr; };
    ports.feed = [liveGuard, feed]() -> OrderFeed* { return liveGuard ? feed : nullptr; };
    ports.marketState = [liveGuard] {
        // The links keep the regular market's phase by name ("OPENED").
        return liveGuard ? liveGuard->manager().links().marketPhase() : QString();
    };
    // The ports are moved away here, so each one must be filled in above this line.
    m_tickets = std::make_shared<OrderTicketSet>(std::move(ports));

    OrderTicketSet* tickets = m_tickets.get();
    connections::DesktopFeedRouter& router = live.router();
    // The ticket set is the receiver of these connections, so Qt drops them when either end is
    // destroyed and the destructor need not undo them.
    connect(&router, &connections::DesktopFeedRouter::orderTicketQuote, tickets,
            &OrderTicketSet::applyListQuote);
    connect(&router, &connections::DesktopFeedRouter::orderStatus, tickets,
            &OrderTicketSet::applyOrderStatusText);
    connect(&router, &connections::DesktopFeedRouter::orderReply, tickets,
            &OrderTicketSet::applyOrderReply);
    // The sink and the resubscriber are plain callbacks that Qt does not disconnect. The guard
    // makes them do nothing once the ticket set is gone.
    QPointer<OrderTicketSet> ticketGuard(tickets);
    m_sink = router.ticks().addSink(connections::TickBatcher::Receiver::OrderWindows,
                                    [ticketGuard](const connections::SymbolQuoteTick& q) {
                                        if (ticketGuard)
                                            ticketGuard->applyTick(q);
                                    });
    connect(&live, &connections::LiveConnections::closedAll, tickets,
            &OrderTicketSet::dropUnrememberedPins);
    m_resubscriber = live.manager().addResubscriber(connections::ServerKind::Feed, [ticketGuard] {
        if (ticketGuard)
            ticketGuard->resubscribeAll();
    });
}

FeedSocketOrderFeed::FeedSocketOrderFeed(connections::LiveConnections& live, ShownSymbols shown)
    : m_live(&live)
    , m_shown(std::move(shown)) {}

void FeedSocketOrderFeed::sendFeedText(const QString& text) {
    if (m_live)
        m_live->manager().sendOnFeedServer(text);
}

void FeedSocketOrderFeed::subscribeTicketKey(const QString& listId, const QString& key) {
    if (m_live)
        m_live->subscriptions().subscribe(listId, {key});
}

// The release goes by list id, so the key is not used. The symbols shown elsewhere are asked for
// at this moment, since they may have changed since the subscription.
void FeedSocketOrderFeed::releaseTicketKey(const QString& listId, const QString&) {
    if (m_live)
        m_live->subscriptions().release(listId, m_shown ? m_shown() : QSet<QString>());
}

RestBuyingPowerSource& DesktopOrderEntry::buyingPower() {
    return *m_power;
}

// The ids mean something only to the router and manager that gave them out, so they are handed
// back only while the connections still exist.
DesktopOrderEntry::~DesktopOrderEntry() {
    if (m_live) {
        m_live->router().ticks().removeSink(m_sink);
        m_live->manager().removeResubscriber(m_resubscriber);
    }
}

// Defined here because turning the reference into its base class needs the full
// OrderReferenceData, which the header only forward-declares.
const SymbolDirectory& DesktopOrderEntry::symbols() const {
    return *m_reference;
}

} // namespace app::orders
