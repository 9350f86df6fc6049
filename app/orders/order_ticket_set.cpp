#include "app/orders/order_ticket_set.h"

#include "app/connections/symbol_quote.h"
#include "app/order_status/desktop_order_status_handler.h"
#include "app/order_status/exchange_codes.h"
#include "app/order_status/order_status_parser.h"

namespace app::orders {

OrderTicketSet::OrderTicketSet(DOrderController::Ports ports, QObject* parent)
    : QObject(parent)
    , m_ports(std::move(ports)) {}

OrderTicketSet::~OrderTicketSet() {
    // The tickets refer to their controllers: they go first.
    m_defaultTicket.reset();
    m_shortSellTicket.reset();
}

// Each ticket is stored before its PIN field is bound: a store may answer the binding's first
// read inside the call, in which the same ticket may be asked for again (a panel being built,
// an order key) and must be this one, not a second that replaces it.
DOrderController::Ports OrderTicketSet::portsBindingLater() const {
    DOrderController::Ports ports = m_ports;
    ports.deferPinBinding = true;
    return ports;
}

DOrderController& OrderTicketSet::defaultController() {
    if (!m_default) {
        // "BUY" is where the ticket starts, not a fixed side: the menu turns it.
        m_default = std::make_unique<DOrderController>(portsBindingLater(), QStringLiteral("buy"));
        m_defaultTicket = std::make_unique<ControllerTicket>(*m_default);
        Q_EMIT ticketCreated(m_default.get());
        m_default->startRememberedPinBinding();
    }
    return *m_default;
}

DOrderController& OrderTicketSet::shortSellController() {
    if (!m_shortSell) {
        m_shortSell = std::make_unique<DOrderController>(
            portsBindingLater(), QStringLiteral("ssell"), QStringLiteral("SSELL"));
        m_shortSellTicket = std::make_unique<ControllerTicket>(*m_shortSell);
        Q_EMIT ticketCreated(m_shortSell.get());
        m_shortSell->startRememberedPinBinding();
    }
    return *m_shortSell;
}

OrderTicket& OrderTicketSet::defaultTicket() {
    defaultController();
    return *m_defaultTicket;
}

OrderTicket& OrderTicketSet::shortSellTicket() {
    shortSellController();
    return *m_shortSellTicket;
}

QList<DOrderController*> OrderTicketSet::controllers() const {
    QList<DOrderController*> out;
    if (m_default)
        out << m_default.get();
    if (m_shortSell)
        out << m_shortSell.get();
    return out;
}

OrderFormQuote OrderTicketSet::toFormQuote(const connections::SymbolQuote& q) {
    OrderFormQuote f;
    f.marketCode = q.marketCode;
    f.symbolCode = q.symbolCode;
    f.lastTradePrice = q.lastTradePrice;
    f.bidVolume = q.bidVolume;
    f.bidPrice = q.bidPrice;
    f.askPrice = q.askPrice;
    f.askVolume = q.askVolume;
    f.netChange = q.netChange;
    f.volume = q.volume;
    f.lowPrice = q.lowPrice;
    f.highPrice = q.highPrice;
    f.upperPrice = q.upperPrice;
    f.lowerPrice = q.lowerPrice;
    f.symbolName = q.symbolName;
    f.netChangePercentage = q.netChangePercentage;
    f.openPrice = q.openPrice;
    f.avgPrice = q.avgPrice;
    f.totalTrades = q.totalTrades;
    f.lastDayClosingPrice = q.lastDayClosingPrice;
    f.lastTradeVolume = q.lastTradeVolume;
    f.lastTradeTime = q.lastTradeTime;
    // Absent aggregates stay "0.00", as the form shows them.
    if (!q.aggregateBuyVol.isEmpty())
        f.aggregateBuyVol = q.aggregateBuyVol;
    if (!q.aggregateBuyPrice.isEmpty())
        f.aggregateBuyPrice = q.aggregateBuyPrice;
    if (!q.aggregateSellPrice.isEmpty())
        f.aggregateSellPrice = q.aggregateSellPrice;
    if (!q.aggregateSellVol.isEmpty())
        f.aggregateSellVol = q.aggregateSellVol;
    return f;
}

void OrderTicketSet::applyListQuote(const QString& listId, const connections::SymbolQuote& quote) {
    for (DOrderController* c : controllers()) {
        // Only the reply for the symbol the ticket subscribes now: an old list reply that
        // arrives after the symbol changed is not this ticket's quote.
        if (c->feedId() == listId && c->feedKey() && *c->feedKey() == quote.key())
            c->applySubscriptionReply(toFormQuote(quote));
    }
}

void OrderTicketSet::applyTick(const connections::SymbolQuote& quote) {
    const OrderFormQuote f = toFormQuote(quote);
    for (DOrderController* c : controllers())
        c->applyTickToOrderForm(f);
}

void OrderTicketSet::applyOrderStatusText(const QString& text) {
    const QList<DOrderController*> list = controllers();
    if (list.isEmpty())
        return;
    const order_status::OrderStatusFields fields =
        order_status::parseTagValueOrderMessage(QStringView(text));
    for (DOrderController* c : list)
        c->onOrderEvent(fields);
}

void OrderTicketSet::applyOrderReply(const QString& kind, const QJsonValue& payload) {
    if (order_status::isTagValueOrderMessage(payload)) {
        applyOrderStatusText(payload.toString());
        return;
    }
    const std::optional<QString> line = order_status::desktopOrderReplyLine(kind, payload);
    if (!line)
        return;
    for (DOrderController* c : controllers())
        c->onOrderReply(kind, *line);
}

void OrderTicketSet::resubscribeAll() {
    for (DOrderController* c : controllers())
        c->resubscribeOrderTicketSymbol();
}

void OrderTicketSet::dropUnrememberedPins() {
    for (DOrderController* c : controllers())
        c->dropUnrememberedPin();
}

} // namespace app::orders
