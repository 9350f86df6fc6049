/*
 * Checks the order ticket, sends it and follows it until it is answered. sendDOrder validates the
 * fields, turns side and order type into wire codes, builds one entity, dispatches it and then
 * records what it awaits. While m_awaited is set, sending stays locked. An accepting event, a
 * refusal or the ack timer ends the wait through endWait, and a refusal also puts volume and price
 * back. The order type must be mapped before the entity is built, because the entity reads the
 * mapped codes.
 */
#include "app/order_status/exchange_codes.h"
#include "app/order_status/order_status_fields.h"
#include "app/orders/d_order_controller.h"
#include "app/orders/number_text.h"
#include "app/orders/order_dispatch.h"
#include "app/orders/order_form_rules.h"
#include "app/orders/order_log.h"
#include "app/orders/order_message_builder.h"
#include "app/orders/order_sender.h"
#include "app/orders/order_stamp.h"
#include "app/orders/remembered_pin.h"
#include "engine/api/clock.h"

#include <QRegularExpression>
#include <cmath>

namespace app::orders {

namespace {
// How the message builder begins a refusal; the error line gives the reason after its own lead.
constexpr const char* kRefusedPrefix = "Order not sent: ";

std::optional<double> decimalOf(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}
} // namespace

// Sets the error line or, with no message, blanks it. The result is true when there was nothing to
// report, so a caller can use it as a passed check.
bool DOrderController::clearDOrderError(const std::optional<QString>& message,
                                        std::optional<OrderFormField> field) {
    setErrorText(message.value_or(QString()), field);
    return !message.has_value();
}

// Builds the focus sequence from the current side, order type and accounts, so it must be asked
// for anew after any of them changes. With exactly one account code, Account is left out; an MKT
// order has no Price stop, and LimitPrice appears for SLO alone.
QList<OrderFormField> DOrderController::dOrderFocusOrder() const {
    QList<OrderFormField> order;
    if (!isLeverageOrShortSide(m_side))
        order << OrderFormField::Market;
    if (allowedOrderTypesForSide(m_side).size() > 1)
        order << OrderFormField::OrderType;
    if (m_scripFirst)
        order << OrderFormField::Scrip << OrderFormField::Volume;
    else
        order << OrderFormField::Volume << OrderFormField::Scrip;
    if (m_orderType != u"MKT")
        order << OrderFormField::Price;
    if (m_orderType == u"SLO")
        order << OrderFormField::LimitPrice;
    if (m_accountCodes.size() != 1)
        order << OrderFormField::Account;
    order << OrderFormField::Pin << OrderFormField::Remember << OrderFormField::Send;
    return order;
}

// Returns false in every case so that validateDOrder can show the error and fail in one statement.
// The text is set even when the field is not in the focus order; only the focus request is skipped
// then, as for an Account error when there is a single account code.
bool DOrderController::showDOrderValidationError(const QString& message, OrderFormField focus) {
    setErrorText(message, focus);
    if (dOrderFocusOrder().contains(focus))
        requestFocus(focus);
    return false;
}

// The list of codes is checked only when there is one: with no codes loaded, any non-empty account
// passes.
std::optional<QString> DOrderController::validateDOrderAccount() const {
    const QString account = orderFormAccountText();
    if (account.isEmpty())
        return QStringLiteral("Account No cannot be empty");
    if (!m_accountCodes.isEmpty() && !m_accountCodes.contains(account))
        return QStringLiteral("Account No is not valid");
    return std::nullopt;
}

std::optional<QString> DOrderController::validateDOrderScrip() const {
    const QString symbol = orderFormSymbolText();
    if (symbol.isEmpty())
        return QStringLiteral("Scrip cannot be empty");
    // Without a symbol directory nothing can be confirmed as listed, so the order is refused here.
    // Later steps of a send can therefore count on the directory being there.
    if (!m_ports.symbols || !m_ports.symbols->isListedSymbol(symbol))
        return symbol + QStringLiteral(" is not a valid symbol");
    if (m_side == u"SSELL" && !m_ports.symbols->isFutureSymbol(symbol))
        return symbol + QStringLiteral(" is not a Future symbol \u2014 Short Sell is only allowed "
                                       "on Future symbols");
    return std::nullopt;
}

std::optional<QString> DOrderController::validateDOrderVolume() const {
    const QString text = m_volume.trimmed();
    if (text.isEmpty())
        return QStringLiteral("Volume cannot be empty");
    // Digits beyond what a whole number holds are still a volume, and one past the bound.
    static const QRegularExpression digits(QStringLiteral("^0*(\\d+)$"));
    // Leading zeros are dropped before the length is judged, so "000500" counts as three digits.
    // Eighteen digits always fit a qint64; longer text would make toLongLong fail and return 0,
    // and the user would be told the volume is 0 instead of too large.
    if (const QRegularExpressionMatch m = digits.match(text); m.hasMatch()) {
        const QString significant = m.captured(1);
        if (significant.size() > 18 || significant.toLongLong() > kMaxOrderVolume)
            return QStringLiteral("Volume cannot be more than ") +
                   formatQuantity(double(kMaxOrderVolume));
    }
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    // Reached by zero, negative numbers and text that is not a whole number, such as "12.5"; all
    // of them get the same message.
    if (!ok || v < 1)
        return QStringLiteral("Volume cannot be 0");
    return std::nullopt;
}

std::optional<QString> DOrderController::priceBandError(const QString& label, double value) const {
    if (!m_ports.symbols)
        return std::nullopt;
    // The band is looked up for the current market and symbol on each call, so a price is judged
    // by the limits in force at that moment.
    const SymbolDirectory::PriceBand band =
        m_ports.symbols->priceBand(m_market, orderFormSymbolText());
    const double lower = decimalOf(band.lower).value_or(0);
    const double upper = decimalOf(band.upper).value_or(0);
    // An upper limit that is missing, unreadable or 0 means no band, and every price passes. Both
    // ends are allowed: with a band of 95.5 to 105.5, 105.5 passes and 105.6 is refused. The
    // message shows the directory's own text, not the parsed numbers.
    if (upper > 0 && (value < lower || value > upper))
        return label + QStringLiteral(" should be between ") + band.lower + QStringLiteral(" - ") +
               band.upper;
    return std::nullopt;
}

std::optional<QString> DOrderController::validateDOrderPrice() const {
    if (m_orderType == u"MKT")
        return std::nullopt;
    // Unreadable text gives nullopt just as empty text does, so both are reported as an empty
    // price.
    const auto v = decimalOf(m_price);
    if (!v)
        return QStringLiteral("Price cannot be empty");
    if (*v <= 0)
        return QStringLiteral("Price cannot be 0");
    if (*v > double(kMaxOrderPrice))
        return QStringLiteral("Price cannot be more than ") + formatAmount(double(kMaxOrderPrice));
    return priceBandError(QStringLiteral("Price"), *v);
}

// Runs the same checks as the price, against the same band, but does not compare the two prices
// with each other.
std::optional<QString> DOrderController::validateDOrderLimitPrice() const {
    if (m_orderType != u"SLO")
        return std::nullopt;
    const auto v = decimalOf(m_limitPrice);
    if (!v)
        return QStringLiteral("Limit Price cannot be empty");
    if (*v <= 0)
        return QStringLiteral("Limit Price cannot be 0");
    if (*v > double(kMaxOrderPrice))
        return QStringLiteral("Limit Price cannot be more than ") +
               formatAmount(double(kMaxOrderPrice));
    return priceBandError(QStringLiteral("Limit Price"), *v);
}

// The first failure wins, so one message is shown at a time. This sequence is fixed and does not
// follow dOrderFocusOrder.
bool DOrderController::validateDOrder() {
    if (const auto e = validateDOrderAccount())
        return showDOrderValidationError(*e, OrderFormField::Account);
    if (m_pin.isEmpty())
        return showDOrderValidationError(QStringLiteral("PIN cannot be empty"),
                                         OrderFormField::Pin);
    if (const auto e = validateDOrderScrip())
        return showDOrderValidationError(*e, OrderFormField::Scrip);
    if (const auto e = validateDOrderVolume())
        return showDOrderValidationError(*e, OrderFormField::Volume);
    if (const auto e = validateDOrderPrice())
        return showDOrderValidationError(*e, OrderFormField::Price);
    if (const auto e = validateDOrderLimitPrice())
        return showDOrderValidationError(*e, OrderFormField::LimitPrice);
    return true;
}

// Writes the members that buildEntity copies. FOK and IOC differ from a plain limit order only in
// time in force: IOC becomes type "2" with "3", while SLO becomes "2" with "0".
void DOrderController::mapDOrderType(const QString& type) {
    m_fixOrderTypeCode = type == u"MKT" ? QStringLiteral("1") : QStringLiteral("2");
    m_fixTimeInForceCode = type == u"FOK"   ? QStringLiteral("4")
                           : type == u"IOC" ? QStringLiteral("3")
                                            : QStringLiteral("0");
    // A limit price left over from an earlier SLO ticket must not travel with another order type,
    // so it is reset to "0" and the form is told.
    if (type != u"SLO") {
        m_limitPrice = QStringLiteral("0");
        Q_EMIT fieldsChanged();
    }
}

// LBUY depends on the symbol: a cotStatus of MTS or BOTH gives "G", anything else "1". Sides
// without a branch of their own also go out as "1".
QString DOrderController::dOrderSideCode() const {
    if (m_side == u"LBUY") {
        const QString cot = m_ports.symbols
                                ? m_ports.symbols->cotStatus(m_market, orderFormSymbolText())
                                : QString();
        return cot == u"MTS" || cot == u"BOTH" ? QStringLiteral("G") : QStringLiteral("1");
    }
    if (m_side == u"SELL" || m_side == u"LSELL")
        return QStringLiteral("2");
    if (m_side == u"SSELL")
        return QStringLiteral("Y");
    return QStringLiteral("1");
}

QString DOrderController::dOrderHouseSide() const {
    if (m_side == u"SSELL")
        return QStringLiteral("SHORT SELL");
    return m_side;
}

QString DOrderController::dOrderEffectivePrice() const {
    if (m_orderType != u"MKT")
        return m_price;
    const SymbolDirectory::PriceBand band =
        m_ports.symbols ? m_ports.symbols->priceBand(m_market, orderFormSymbolText())
                        : SymbolDirectory::PriceBand{};
    return isBuySide(m_side) ? band.upper : band.lower;
}

// Takes a snapshot of the ticket. The type and time in force come from mapDOrderType, so calling
// this first would send the codes of the previous order. The clock port must be set, as it is
// dereferenced for the time and the hash.
SendOrderEntity DOrderController::buildEntity() const {
    SendOrderEntity o;
    o.clientCode = orderFormAccountText();
    o.orderQtyCode = m_volume;
    o.orderTypeCode = m_fixOrderTypeCode;
    o.priceCode = dOrderEffectivePrice();
    o.orderSideCode = dOrderSideCode();
    o.scripCode = orderFormSymbolText();
    o.timeInForceCode = m_fixTimeInForceCode;
    o.limitPriceCode = m_limitPrice.isEmpty() ? QStringLiteral("0") : m_limitPrice;
    o.diskVolumeCode = QStringLiteral("0");
    o.marketCode = m_market;
    o.pinCode = m_pin;
    o.houseOrderSide = dOrderHouseSide();
    o.utcTime = utcEpochSecondsNow(*m_ports.clock);
    o.msd5HasKey = orderHashNow(*m_ports.clock);
    return o;
}

void DOrderController::sendDOrder() {
    // Stays true through the whole wait for an answer, so a second press cannot send the same
    // ticket twice.
    if (m_sending)
        return;
    setErrorText(QString());
    setNoticeText(QString());
    // A failed check leaves the PIN in place for the correction, whereas the refusals below drop
    // it unless it is to be remembered.
    if (!validateDOrder())
        return;
    if (!isMarketOpenForDesktopOrders(m_ports.marketState ? m_ports.marketState() : QString())) {
        setErrorText(QStringLiteral("Order cannot be sent while the market is closed"));
        dropUnrememberedPin();
        return;
    }
    OrderSender* out = sender();
    if (!out) {
        setErrorText(QStringLiteral("Not connected \u2014 order not sent"));
        dropUnrememberedPin();
        return;
    }
    // From here each way out has to release the lock: the failure branch does so itself, and a
    // sent order leaves it to endWait.
    setSending(true);
    mapDOrderType(m_orderType);
    const SendOrderEntity order = buildEntity();
    // Nothing of the order (entity, hash, PIN) goes to the log on this path, not even masked.
    const BuiltMessage built = m_orderType == u"SLO" ? OrderMessageBuilder::stopLimitOrder(order)
                                                     : OrderMessageBuilder::newOrder(order);
    const DispatchResult result = dispatchBuilt(out, built, QString());
    if (!result.sent()) {
        // Nothing went out: every field but an unremembered PIN stays for another try.
        QString reason = result.error;
        // Strips the builder's lead so that "Order not sent: X" is shown as "Order failed: X" and
        // not with two leads.
        if (reason.startsWith(QLatin1String(kRefusedPrefix)))
            reason = reason.mid(int(qstrlen(kRefusedPrefix)));
        qCInfo(lcOrders).noquote() << QStringLiteral("DOrder send ") + reason;
        setErrorText(QStringLiteral("Order failed: ") + reason);
        dropUnrememberedPin();
        setSending(false);
        return;
    }
    // The send action stays disabled until the exchange answers or the wait runs out; the
    // fields are kept with it so that a refusal can give them back.
    m_awaited = AwaitedAnswer{order.clientCode, order.scripCode, m_volume, m_price};
    m_ackTimer = m_ports.clock->singleShot(kAckTimeoutMs, this, [this] {
        // The timer has already fired, so its id is zeroed first and endWait does not try to
        // cancel it.
        m_ackTimer = 0;
        if (!m_awaited)
            return;
        setNoticeText(QStringLiteral("No answer to the order yet \u2014 see the outstanding "
                                     "orders"));
        endWait();
    });
    // Copied because m_pin may be cleared below, before the keyring is handed the PIN.
    const QString pin = m_pin;
    const bool remember = m_rememberPin;
    setErrorText(QString());
    m_volume.clear();
    m_volumeQuickFilled = false;
    m_price.clear();
    if (!remember)
        m_pin.clear();
    Q_EMIT fieldsChanged();
    bumpRevision();
    requestFocus(OrderFormField::Volume);
    // Asked last, once the ticket is clear for the next order: a refusal heard from here on
    // gives the fields back and nothing after it wipes them again. The keyring answers later, or
    // never: the form goes on now and hears it then.
    if (m_ports.rememberedPin)
        m_ports.rememberedPin->rememberOrForgetPin(pin, remember, this, [this](bool remembered) {
            if (!remembered)
                setNoticeText(QStringLiteral("Order sent \u2014 the PIN could not be remembered"));
        });
}

void DOrderController::dropUnrememberedPin() {
    if (m_rememberPin || m_pin.isEmpty())
        return;
    m_pin.clear();
    Q_EMIT fieldsChanged();
}

// The common end of a wait, whether by answer, refusal or timeout. It also discards the saved
// fields, so a caller that needs them must copy them first.
void DOrderController::endWait() {
    if (m_ackTimer)
        m_ports.clock->cancel(m_ackTimer);
    m_ackTimer = 0;
    m_awaited.reset();
    setSending(false);
}

void DOrderController::onOrderEvent(const app::order_status::OrderStatusFields& event) {
    using app::order_status::OrderField;
    if (!m_awaited)
        return;
    // ExecType stands in only when the event carries no order status.
    QString status = event.value(OrderField::OrderStatus);
    if (status.isEmpty())
        status = event.value(OrderField::ExecType);
    const bool answer = status == u"0" || status == u"A" || status == u"M" || status == u"8";
    // Events for other orders arrive here too, so account and symbol must both match the awaited
    // ones. The account is compared without regard to case, the symbol exactly.
    if (!answer ||
        event.value(OrderField::ClientCode).compare(m_awaited->account, Qt::CaseInsensitive) != 0 ||
        event.value(OrderField::Symbol) != m_awaited->symbol)
        return;
    if (status == u"8") {
        const QString code = event.value(OrderField::ErrorCode);
        // An error code takes precedence over the message text, which is used only when there is
        // no code.
        const QString reason = code.isEmpty() ? event.value(OrderField::Msg)
                                              : app::order_status::exchangeRejectReasonText(code);
        refuseAwaitedOrder(QStringLiteral("Order rejected: ") + reason);
        return;
    }
    endWait();
}

void DOrderController::onOrderReply(const QString& kind, const QString& reason) {
    if (!m_awaited)
        return;
    // Refusals name no order: any refusal is the answer to the one awaited.
    refuseAwaitedOrder(reason.isEmpty() ? QStringLiteral("Order rejected (") + kind + u')'
                                        : reason);
}

// Must be called only while an answer is awaited, because m_awaited is dereferenced unchecked;
// both callers test it first.
void DOrderController::refuseAwaitedOrder(const QString& reason) {
    // A copy, not a reference, since endWait resets m_awaited.
    const AwaitedAnswer sent = *m_awaited;
    endWait();
    // The fields come back as they went, unless the user has typed new ones meanwhile.
    if (m_volume.isEmpty())
        m_volume = sent.volume;
    if (m_price.isEmpty())
        m_price = sent.price;
    m_volumeQuickFilled = false;
    // The PIN is cleared even when it is to be remembered, so it has to be entered again before a
    // retry; that is why the focus goes there.
    m_pin.clear();
    Q_EMIT fieldsChanged();
    bumpRevision();
    setErrorText(reason);
    requestFocus(OrderFormField::Pin);
}

} // namespace app::orders
