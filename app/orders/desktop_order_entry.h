#pragma once

#include "app/orders/credential_store.h"
#include "app/orders/order_form_ports.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>

namespace app::core {
class AppInstance;
}
namespace app::connections {
class LiveConnections;
}
namespace app::watch {
class RestWatchApi;
}

namespace app::orders {

class MessageSocketOrderSender;
class OrderReferenceData;
class OrderTicketSet;
class RememberedPin;
class RestBuyingPowerSource;

// The feed socket as the order forms subscribe on it. A ticket's symbol is held in the
// connections' subscription registry under the ticket's list id, so that lists there keep it
// while the ticket shows it, and a ticket letting it go keeps what another screen still shows.
class FeedSocketOrderFeed : public OrderFeed {
public:
    // Symbol codes (upper case) that screens outside the registry show now.
    using ShownSymbols = std::function<QSet<QString>()>;
    explicit FeedSocketOrderFeed(connections::LiveConnections& live, ShownSymbols shown = {});
    void sendFeedText(const QString& text) override;
    void subscribeTicketKey(const QString& listId, const QString& key) override;
    void releaseTicketKey(const QString& listId, const QString& key) override;
    void setShownElsewhere(ShownSymbols shown) { m_shown = std::move(shown); }

private:
    QPointer<connections::LiveConnections> m_live;
    ShownSymbols m_shown;
};

// The order entry of one desktop window over its live connections: the order tickets with the
// real ports (the message-socket sender, the feed subscriptions, "/client/power" and
// "/client/list", the session's symbol master and price bands, the remembered PIN in the
// keyring), and the incoming quotes and exchange answers routed to the tickets. Made once per
// window and kept in its registry; it stops listening when the connections go first.
class DesktopOrderEntry : public QObject {
    Q_OBJECT
public:
    // `pinStore` defaults to the platform keyring.
    DesktopOrderEntry(core::AppInstance& app, connections::LiveConnections& live,
                      std::unique_ptr<CredentialStore> pinStore = nullptr,
                      QObject* parent = nullptr);
    ~DesktopOrderEntry() override;

    OrderTicketSet& tickets() { return *m_tickets; }
    std::shared_ptr<OrderTicketSet> ticketsShared() const { return m_tickets; }
    OrderReferenceData& reference() { return *m_reference; }
    const SymbolDirectory& symbols() const;
    RememberedPin& rememberedPin() { return *m_pin; }
    MessageSocketOrderSender& sender() { return *m_sender; }
    RestBuyingPowerSource& buyingPower();
    // The market watch and other screens outside the subscription registry: a ticket that lets
    // its symbol go keeps the ones they show.
    void setShownElsewhere(FeedSocketOrderFeed::ShownSymbols shown) {
        m_feed->setShownElsewhere(std::move(shown));
    }

private:
    core::AppInstance& m_app;
    QPointer<connections::LiveConnections> m_live;
    std::unique_ptr<watch::RestWatchApi> m_api;
    std::unique_ptr<OrderReferenceData> m_reference;
    std::unique_ptr<RestBuyingPowerSource> m_power;
    std::unique_ptr<MessageSocketOrderSender> m_sender;
    std::unique_ptr<FeedSocketOrderFeed> m_feed;
    std::unique_ptr<CredentialStore> m_pinStore;
    std::unique_ptr<RememberedPin> m_pin;
    std::shared_ptr<OrderTicketSet> m_tickets;
    int m_sink = 0;
    int m_resubscriber = 0;
};

} // namespace app::orders
