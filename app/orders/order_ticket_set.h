#pragma once

#include "app/orders/d_order_controller.h"
#include "app/orders/order_ticket.h"

#include <QJsonValue>
#include <QObject>
#include <memory>

namespace app::connections {
struct SymbolQuote;
}

namespace app::orders {

// One order ticket as the workspace's order commands see it, over the form's controller.
class ControllerTicket : public OrderTicket {
public:
    explicit ControllerTicket(DOrderController& controller)
        : m_c(controller) {}
    QString side() const override { return m_c.side(); }
    // The workspace opens a ticket for a side: it starts from that side's defaults.
    void applyOrderTicketSide(const QString& side) override { m_c.openTicketForSide(side); }
    QString market() const override { return m_c.market(); }
    void setMarket(const QString& market) override { m_c.setMarket(market); }
    QString symbolText() const override { return m_c.scripText(); }
    void setSymbolText(const QString& symbol) override { m_c.setScripText(symbol); }
    void onOrderTicketSymbolChanged() override { m_c.onOrderTicketSymbolChanged(); }
    // The form moves the focus once the current frame is drawn (or once it is shown).
    void focusTicketVolumeAfterFrame() override {
        m_c.requestFocusAfterFrame(OrderFormField::Volume);
    }

private:
    DOrderController& m_c;
};

// The order tickets of one window: the default one (panels "13" and "19", feed id "buy") and the
// short-sell one (panel "14", feed id "ssell", fixed side "SSELL"), each made at its first use and
// kept for the life of the window so that a hidden panel keeps its values. Incoming quotes and
// the exchange's answers are handed to the tickets that exist.
class OrderTicketSet : public QObject, public OrderTickets {
    Q_OBJECT
public:
    explicit OrderTicketSet(DOrderController::Ports ports, QObject* parent = nullptr);
    ~OrderTicketSet() override;

    OrderTicket& defaultTicket() override;
    OrderTicket& shortSellTicket() override;
    DOrderController& defaultController();
    DOrderController& shortSellController();
    DOrderController* existingDefault() const { return m_default.get(); }
    DOrderController* existingShortSell() const { return m_shortSell.get(); }

    // "mmf" of list "buy" or "ssell": the reply to the ticket's subscription.
    void applyListQuote(const QString& listId, const connections::SymbolQuote& quote);
    // A single tick: every ticket showing that market and symbol takes it.
    void applyTick(const connections::SymbolQuote& quote);
    // "pm" texts and the "mr" / "or" / "br" replies (an order-status text in one is read as such).
    void applyOrderStatusText(const QString& text);
    void applyOrderReply(const QString& kind, const QJsonValue& payload);
    // The feed socket is open again: the tickets subscribe their symbols anew.
    void resubscribeAll();
    // The session ended: a PIN typed without "Remember" goes with it.
    void dropUnrememberedPins();

    static OrderFormQuote toFormQuote(const connections::SymbolQuote& quote);

Q_SIGNALS:
    void ticketCreated(app::orders::DOrderController* controller);

private:
    QList<DOrderController*> controllers() const;
    DOrderController::Ports portsBindingLater() const;

    DOrderController::Ports m_ports;
    std::unique_ptr<DOrderController> m_default;
    std::unique_ptr<DOrderController> m_shortSell;
    std::unique_ptr<ControllerTicket> m_defaultTicket;
    std::unique_ptr<ControllerTicket> m_shortSellTicket;
};

} // namespace app::orders
