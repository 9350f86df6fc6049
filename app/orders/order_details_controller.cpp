/*
 * Keeps the state of one symbol's order ticket and turns it into a sent order. A change of side,
 * kind, type, price or volume is stored first, then the figures are worked out again, then
 * updated() names the parts to redraw. Quotes fill the price, and a recognised account code starts
 * a buying-power request whose reply feeds the same figures. Sending runs from the slide or
 * submit() through validation to building and dispatching the order. The ports are optional
 * callbacks and pointers, checked before use.
 */
#include "app/orders/order_details_controller.h"

#include "app/core/format/number_format.h"
#include "app/orders/order_form_ports.h"
#include "app/orders/order_stamp.h"
#include "engine/api/clock.h"

#include <QPointer>
#include <limits>

namespace app::orders {

namespace {

const QString kViewSlide = QStringLiteral("OrderDetailsCustomSlidableButton");
const QString kViewToggle = QStringLiteral("OrderDetailsCustomToggleButton");
const QString kViewKinds = QStringLiteral("OrderDetailsRadioButton");
const QString kViewPrices = QStringLiteral("OrderDetailsCustomDropdownButton");
const QString kViewPower = QStringLiteral("OrderDetailsBuyingPower");
const QString kViewRemember = QStringLiteral("OrderDetailsIsRememberCheckBox");
const QString kViewQuote = QStringLiteral("OrderDetailsControllerSymbolStream");
// One by-price book feeds both lists: the Sell list redraws on the first id, the Buy list on
// the second.
const QString kViewDepth = QStringLiteral("OrderDetailsControllerMbpList");
const QString kViewBuyDepth = QStringLiteral("OrderDetailsControllerMboList");

const QString kRequired = QStringLiteral("Field is Required");
const QString kError = QStringLiteral("Error");

std::optional<double> numberOf(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

QString twoDecimals(double v) {
    return QString::number(v, 'f', 2);
}

} // namespace

OrderDetailsController::OrderDetailsController(Ports ports, int sideIndex, const QString& symbolKey,
                                               bool leverage, bool slideToSend, QObject* parent)
    : QObject(parent)
    , m_ports(std::move(ports))
    , m_side(sideIndex == 1 ? 1 : 0)
    , m_slideToSend(slideToSend) {
    // The starting kinds are kept apart from the current ones because a change of side goes back
    // to them.
    m_startBuy = leverage ? Kind::LBuy : Kind::Buy;
    m_startSell = leverage ? Kind::LSell : Kind::Sell;
    m_buyKind = m_startBuy;
    m_sellKind = m_startSell;
    // "REG_ABC" gives market REG and symbol ABC; a key without an underscore is used for both.
    // split() returns at least one part even for an empty key, so first() and last() are valid.
    const QStringList parts = symbolKey.split(u'_');
    m_market = parts.first();
    m_symbol = parts.last();
    // setQuote() drops quotes whose key differs from the one held here, so the quote needs its
    // identity before the first one arrives.
    m_quote.marketCode = m_market;
    m_quote.symbolCode = m_symbol;
}

QString OrderDetailsController::kindName(Kind kind) {
    switch (kind) {
    case Kind::Buy:
        return QStringLiteral("BUY");
    case Kind::LBuy:
        return QStringLiteral("LBUY");
    case Kind::Sell:
        return QStringLiteral("SELL");
    case Kind::SSell:
        return QStringLiteral("SSELL");
    case Kind::LSell:
        return QStringLiteral("LSELL");
    }
    return {};
}

// The match is exact and case-sensitive. Any other text counts as closed, including the empty one
// used when there is no marketState port.
bool OrderDetailsController::isMarketStateOpenForOrders(const QString& state) {
    return state == u"PRE-OPEN" || state == u"OPENED" || state == u"POST-CLOSE" || state == u"OHO";
}

QString OrderDetailsController::marketClosedText(const QString& state) {
    return QStringLiteral("Order cannot be send while Market is in ") + state +
           QStringLiteral(" state");
}

// Futures are not offered the leverage kinds; their second choice on the sell side is a short
// sell, where other symbols have LSELL.
QList<OrderDetailsController::Kind> OrderDetailsController::offeredKinds() const {
    if (m_side == 0)
        return isFuture() ? QList<Kind>{Kind::Buy} : QList<Kind>{Kind::Buy, Kind::LBuy};
    return isFuture() ? QList<Kind>{Kind::Sell, Kind::SSell} : QList<Kind>{Kind::Sell, Kind::LSell};
}

QStringList OrderDetailsController::offeredTypes() const {
    static const QStringList all = {QStringLiteral("Limit"), QStringLiteral("SLO"),
                                    QStringLiteral("MKT"), QStringLiteral("FOK"),
                                    QStringLiteral("IOC")};
    const Kind k = kind();
    if (k == Kind::Buy || k == Kind::Sell)
        return all;
    if (k == Kind::LBuy)
        return {QStringLiteral("Limit")};
    // Relies on the order of the list above: the first two entries are Limit and SLO, the types
    // left for short and leverage sells.
    return all.mid(0, 2);
}

// A market order still carries a price: the upper end of the band for a buy, the lower end for a
// sell, whatever the price field holds.
QString OrderDetailsController::effectiveOrderPrice() const {
    if (m_type != u"MKT")
        return price;
    const OrderPriceBand band = m_ports.band ? m_ports.band(m_market, m_symbol) : OrderPriceBand{};
    return m_side == 0 ? band.uval : band.lval;
}

void OrderDetailsController::selectOrderDetailsSideIndex(int index) {
    if (m_ports.hideKeyboard)
        m_ports.hideKeyboard();
    m_side = index == 1 ? 1 : 0;
    // Choices made for the old side do not carry over: the limit price and both kinds return to
    // their starting values, while the order type and volume stay.
    limitPrice = QStringLiteral("0.0");
    m_buyKind = m_startBuy;
    m_sellKind = m_startSell;
    prefillPrice(m_side);
    refreshFigures();
    Q_EMIT updated({kViewToggle, kViewKinds, kViewPrices, kViewPower, kViewSlide});
}

void OrderDetailsController::selectOrderDetailsSide(Kind k) {
    // The kind is stored under its own side and m_side is left alone, so choosing a sell kind does
    // not turn a buy ticket round.
    if (k == Kind::Buy || k == Kind::LBuy)
        m_buyKind = k;
    else
        m_sellKind = k;
    // These kinds do not offer every order type. Limit is the one they all share, so a type such
    // as FOK cannot stay selected behind a list that no longer has it.
    if (k == Kind::LBuy || k == Kind::SSell || k == Kind::LSell)
        m_type = QStringLiteral("Limit");
    refreshFigures();
    Q_EMIT updated({kViewKinds, kViewPrices, kViewPower});
}

void OrderDetailsController::selectOrderDetailsType(const QString& type) {
    m_type = type;
    // Clearing the price here is what lets prefillPrice() fill it again on leaving MKT. Going from
    // Limit to FOK keeps a typed price, because the field is not empty and the side is the same.
    if (type == u"MKT")
        price.clear();
    else
        prefillPrice(m_side);
    refreshFigures();
    Q_EMIT updated({kViewPrices, kViewPower});
}

void OrderDetailsController::prefillPrice(int side) {
    // A price already in the field survives new quotes for the same side. After typing 10.50 on a
    // buy, later quotes leave it, but a switch to sell replaces it with the sell side's best
    // price.
    if (!price.isEmpty() && side == m_lastPrefillSide)
        return;
    // The field is empty on purpose for a market order, and without this test the next quote would
    // fill it.
    if (m_type == u"MKT")
        return;
    // A buy looks at the ask first and a sell at the bid. The opposite price stands in when the
    // preferred one is empty or "0".
    const QString& first = side == 0 ? m_quote.askPrice : m_quote.bidPrice;
    const QString& second = side == 0 ? m_quote.bidPrice : m_quote.askPrice;
    const QString best = (first.isEmpty() || first == u"0") ? second : first;
    if (best.isEmpty())
        return;
    price = connections::formatTwoDecimals(best);
    // Recorded only after a real fill. If the side changes before a price is known, the first
    // usable quote still replaces the old side's price.
    m_lastPrefillSide = side;
}

void OrderDetailsController::stepOrderVolume(int step) {
    // Text that is not a whole number counts as 0, so a step up from an empty field gives "1".
    // Stepping down goes from "1" to "0" and from "0" to an empty field, where it stays.
    const int value = volume.trimmed().toInt();
    if (step > 0)
        volume = QString::number(value + 1);
    else if (!volume.isEmpty())
        volume = value > 0 ? QString::number(value - 1) : QString();
    refreshFigures();
    Q_EMIT updated({kViewPower});
}

namespace {
void stepPriceText(QString& field, int step) {
    const double value = numberOf(field).value_or(0);
    if (step > 0)
        field = twoDecimals(value + 1.0);
    else if (!field.isEmpty())
        field = value >= 1.0 ? twoDecimals(value - 1.0) : QString();
}
} // namespace

void OrderDetailsController::stepOrderPrice(int step) {
    stepPriceText(price, step);
    refreshFigures();
    Q_EMIT updated({kViewPrices, kViewPower});
}

void OrderDetailsController::stepOrderLimitPrice(int step) {
    // The figures are not worked out again because the limit price takes no part in them.
    stepPriceText(limitPrice, step);
    Q_EMIT updated({kViewPrices});
}

void OrderDetailsController::toggleOrderDetailsRemember() {
    remember = !remember;
    // An empty PIN is passed on with the flag off, even when the box has just been ticked.
    if (m_ports.rememberPin)
        m_ports.rememberPin(pin, remember && !pin.isEmpty());
    Q_EMIT updated({kViewRemember});
}

void OrderDetailsController::initOrderDetailsAccountAndPin() {
    if (const auto code = m_ports.defaultAccount ? m_ports.defaultAccount() : std::nullopt) {
        // Goes through setAccountText() so that a default account found in the account list also
        // starts its buying-power request.
        setAccountText(*code);
        if (m_ports.logsAccount)
            m_ports.logsAccount(*code);
    }
    const auto stored = m_ports.readRememberedPin ? m_ports.readRememberedPin() : std::nullopt;
    // A stored but empty PIN counts as none. The PIN field is overwritten in both cases.
    remember = stored && !stored->isEmpty();
    pin = remember ? *stored : QString();
    Q_EMIT updated({kViewRemember});
}

void OrderDetailsController::offerRememberedPin(const QString& stored) {
    // A PIN already in the field wins over the stored one.
    if (stored.isEmpty() || !pin.isEmpty())
        return;
    pin = stored;
    remember = true;
    Q_EMIT updated({kViewRemember});
}

void OrderDetailsController::setQuote(const connections::SymbolQuote& quote) {
    if (quote.key() != m_quote.key())
        return;
    m_quote = quote;
    // The price must be filled before the figures are refreshed, since they are worked out from
    // it.
    prefillPrice(m_side);
    refreshFigures();
    Q_EMIT updated({kViewQuote, kViewPrices, kViewPower});
}

void OrderDetailsController::setDepth(const connections::MarketDepthBook& book) {
    m_depth = book;
    Q_EMIT updated({kViewDepth, kViewBuyDepth});
}

QStringList OrderDetailsController::accountSuggestionSource() const {
    return m_ports.accountCodes ? m_ports.accountCodes() : QStringList();
}

void OrderDetailsController::setAccountText(const QString& text) {
    account = text;
    const QString upper = text.toUpper();
    const QStringList codes = m_ports.accountCodes ? m_ports.accountCodes() : QStringList();
    const bool listed = std::any_of(codes.begin(), codes.end(),
                                    [&](const QString& c) { return c.toUpper() == upper; });
    // Partial codes typed on the way to a full one start no request, nor does the account asked
    // for last in another letter case. The comparison is on upper-case text, so "ab1" matches a
    // listed "AB1".
    if (!listed || upper == m_lastPowerAccount)
        return;
    m_lastPowerAccount = upper;
    loadOrderDetailsBuyingPower();
}

void OrderDetailsController::setPriceText(const QString& text) {
    price = text;
    refreshFigures();
    Q_EMIT updated({kViewPower});
}

void OrderDetailsController::setVolumeText(const QString& text) {
    volume = text;
    refreshFigures();
    Q_EMIT updated({kViewPower});
}

void OrderDetailsController::showPowerNotice(const QString& text) const {
    if (m_ports.powerNotice)
        m_ports.powerNotice(text);
}

void OrderDetailsController::loadOrderDetailsBuyingPower() {
    BuyingPowerSource* source = m_ports.buyingPower;
    if (!source || !source->isNetworkAvailable())
        return;
    // Each request takes the next id. If accounts A and B are asked for as 1 and 2, a late reply
    // to 1 no longer equals m_powerRequest and is dropped.
    BuyingPowerSource::Request request{++m_powerRequest, m_symbol, account.toUpper()};
    // The reply may arrive after the ticket has been closed; the guard is then null and the
    // callback returns without touching the controller.
    QPointer<OrderDetailsController> guard(this);
    source->fetchBuyingPower(request, [guard](const BuyingPowerSource::Request& r,
                                              const std::optional<BuyingPowerEntity>& reply,
                                              const QString& error) {
        // A reply for an account asked before the last one is not what the card shows.
        if (!guard || r.id != guard->m_powerRequest)
            return;
        if (!reply) {
            if (guard->m_ports.log)
                guard->m_ports.log(QStringLiteral("BuyingPowerController ") + error);
            guard->showPowerNotice(error);
            return;
        }
        // A reply can arrive and still be a refusal. Its own message is shown then, and m_power is
        // replaced only by a successful one.
        if (!reply->success) {
            guard->showPowerNotice(reply->msg);
            return;
        }
        guard->m_power = *reply;
        guard->refreshFigures();
        Q_EMIT guard->updated({kViewPower});
    });
}

void OrderDetailsController::refreshFigures() {
    const bool future = isFuture();
    const bool sideSell = m_side == 1;
    // Decides between the leverage and the regular maximum: short sells, leverage buys and all
    // futures buys use the leverage one.
    const bool leverageFigures =
        sideSell ? m_sellKind == Kind::SSell : (m_buyKind == Kind::LBuy || future);
    // The balance is a quantity for a plain or leverage sell and an amount of money otherwise. For
    // futures that amount is lBuyAmt on a buy as well as on a short sell.
    if (sideSell && m_sellKind != Kind::SSell)
        m_balance = m_power.sellQty;
    else
        m_balance = (sideSell ? future : leverageFigures) ? m_power.lBuyAmt : m_power.buyAmt;
    m_available = (m_sellKind == Kind::LSell || future) ? m_power.lSellQty : m_power.sellQty;

    // An empty price is read as "0.0" so that it still parses and the figures follow the other
    // fields. A market order is valued at its band price.
    const QString priceText = m_type == u"MKT" ? effectiveOrderPrice()
                                               : (price.isEmpty() ? QStringLiteral("0.0") : price);
    if (const auto p = core::parseDecimalStrict(priceText)) {
        m_max = computeMaxOrderQuantity(m_power, *p);
        m_amount =
            estimateOrderCost(m_power, m_type == u"MKT" ? effectiveOrderPrice() : price, volume);
    }
    // Set outside the price check, so a change of kind switches between the two maximums even
    // while the price cannot be read.
    m_maxText = QString::number(leverageFigures ? m_max.maxLeverageQty : m_max.maxQty);
}

QString OrderDetailsController::buyingPowerTitle() const {
    return m_side == 0 ? QStringLiteral("Buying Power") : QStringLiteral("Selling Power");
}

QList<QPair<QString, QString>> OrderDetailsController::buyingPowerRows() const {
    // A short sell is shown like a buy, with balance, maximum and estimated cost, because it draws
    // on money rather than on shares held.
    if (m_side == 0 || m_sellKind == Kind::SSell)
        return {{QStringLiteral("Balance"), core::formatAmount(m_balance)},
                {QStringLiteral("Max Qty~"), core::formatQuantity(m_maxText)},
                {QStringLiteral("Order Amount~"), m_amount}};
    QString amount = QStringLiteral("0.00");
    const auto v = core::parseDecimalStrict(volume);
    const auto p = core::parseDecimalStrict(price);
    // The product is shown once both fields parse; until then the row stays at 0.00.
    if (!volume.isEmpty() && !price.isEmpty() && v && p)
        amount = core::formatAmountValue(*v * *p);
    return {{QStringLiteral("Available Qty"), core::formatAmount(m_available)},
            {QStringLiteral("Order Amount~"), amount}};
}

void OrderDetailsController::showError(const QString& title, const QString& text) const {
    if (m_ports.errorToast)
        m_ports.errorToast(title, text);
}

// A band whose upper price is not a positive number is not known for the symbol: the check is
// skipped, as the desktop form does, and the exchange judges the price.
bool OrderDetailsController::bandRefuses(const QString& value, const QString& label) const {
    const OrderPriceBand band = m_ports.band ? m_ports.band(m_market, m_symbol) : OrderPriceBand{};
    const auto upper = numberOf(band.uval);
    const auto lower = numberOf(band.lval);
    if (!upper || *upper <= 0 || !lower)
        return false;
    // Both ends of the band are allowed: with 90 to 110, the prices 90 and 110 pass and 110.01 is
    // refused. Text that is not a number is refused with the same message.
    const auto v = numberOf(value);
    if (v && *lower <= *v && *v <= *upper)
        return false;
    showError(kError, label + QStringLiteral(" Should be Between ") + band.lval +
                          QStringLiteral(" - ") + band.uval);
    return true;
}

// The checks stop at the first failure, so the user sees one message at a time. The price checks
// come last and depend on the order type.
bool OrderDetailsController::validateOrderDetailsForm() {
    const QStringList codes = m_ports.accountCodes ? m_ports.accountCodes() : QStringList();
    if (account.isEmpty()) {
        showError(kRequired, QStringLiteral("Account No Cannot be Empty"));
        return false;
    }
    const QString upper = account.toUpper();
    // Before the account list has arrived the account cannot be judged here: the order goes
    // and the server decides.
    const bool listed =
        codes.isEmpty() || std::any_of(codes.begin(), codes.end(),
                                       [&](const QString& c) { return c.toUpper() == upper; });
    if (!listed) {
        showError(kError, QStringLiteral("Account No is not valid"));
        return false;
    }
    if (pin.isEmpty()) {
        showError(kRequired, QStringLiteral("PIN Cannot be Empty"));
        return false;
    }
    if (volume.isEmpty()) {
        showError(kRequired, QStringLiteral("Volume Cannot be Empty"));
        return false;
    }
    // A market order needs no typed price, since effectiveOrderPrice() takes it from the band.
    const bool market = m_type == u"MKT";
    if (!market && price.isEmpty()) {
        showError(kRequired, QStringLiteral("Price Cannot be Empty"));
        return false;
    }
    if (!market && bandRefuses(price, QStringLiteral("Price")))
        return false;
    if (m_type == u"SLO") {
        if (limitPrice.isEmpty()) {
            showError(kRequired, QStringLiteral("Limit Price Cannot be Empty"));
            return false;
        }
        if (bandRefuses(limitPrice, QStringLiteral("Limit Price")))
            return false;
    }
    return true;
}

DispatchResult::Outcome OrderDetailsController::sendOrderDetailsOrder() {
    // The defaults serve Limit and SLO alike. FOK and IOC keep type "2" and differ by time in
    // force, "4" and "3"; MKT changes the type to "1" instead.
    QString typeCode = QStringLiteral("2");
    QString tif = QStringLiteral("0");
    if (m_type == u"MKT")
        typeCode = QStringLiteral("1");
    else if (m_type == u"FOK")
        tif = QStringLiteral("4");
    else if (m_type == u"IOC")
        tif = QStringLiteral("3");
    // SLO has the same two codes as Limit, so this flag and the limit price are what tell it apart
    // at dispatch. For the other types the field itself is reset to "0", not just the value sent.
    const bool stopLimit = m_type == u"SLO";
    if (!stopLimit)
        limitPrice = QStringLiteral("0");

    QString sideCode, house;
    switch (kind()) {
    case Kind::Buy:
        sideCode = QStringLiteral("1"), house = QStringLiteral("BUY");
        break;
    case Kind::LBuy: {
        // A leverage buy gets side "G" only when the symbol's status is MTS or BOTH; otherwise it
        // goes out with the plain buy's "1". The house side says LBUY either way.
        const QString cot = m_ports.cotStatus ? m_ports.cotStatus(m_symbol) : QString();
        sideCode = (cot == u"MTS" || cot == u"BOTH") ? QStringLiteral("G") : QStringLiteral("1");
        house = QStringLiteral("LBUY");
        break;
    }
    case Kind::Sell:
        sideCode = QStringLiteral("2"), house = QStringLiteral("SELL");
        break;
    case Kind::SSell:
        sideCode = QStringLiteral("Y"), house = QStringLiteral("SHORT SELL");
        break;
    case Kind::LSell:
        // The side code equals that of a plain sell, so the house side is what marks the order as
        // a leverage sell.
        sideCode = QStringLiteral("2"), house = QStringLiteral("LSELL");
        break;
    }

    SendOrderEntity order;
    order.clientCode = account;
    order.orderQtyCode = volume;
    order.orderTypeCode = typeCode;
    order.priceCode = effectiveOrderPrice();
    order.orderSideCode = sideCode;
    order.scripCode = m_symbol;
    order.timeInForceCode = tif;
    order.limitPriceCode = limitPrice;
    order.diskVolumeCode = QStringLiteral("0");
    order.marketCode = m_market;
    order.pinCode = pin;
    order.houseOrderSide = house;
    // One clock serves both the time and the hash, so a clock given through the ports governs
    // both.
    const engine::Clock& clock = m_ports.clock ? *m_ports.clock : engine::SystemClock::instance();
    order.utcTime = utcEpochSecondsNow(clock);
    order.msd5HasKey = orderHashNow(clock);

    // The market state is read at the moment of sending, because it can change while the ticket is
    // open.
    const QString state = m_ports.marketState ? m_ports.marketState() : QString();
    std::optional<DispatchResult::Outcome> outcome;
    if (isMarketStateOpenForOrders(state)) {
        const DispatchResult r =
            dispatchOrder(m_ports.sender ? m_ports.sender() : nullptr, order, stopLimit);
        // The exchange's answer is the order's result; only an order that never left the
        // window is told here, so that it does not pass for one waiting for its answer.
        if (!r.sent())
            showError(kError, QStringLiteral("Order not sent: ") + r.error);
        outcome = r.outcome;
    } else {
        showError(kError, marketClosedText(state));
    }
    // The remember choice is applied whether the order was sent, failed or met a closed market.
    // submit() has already turned away an empty PIN.
    if (m_ports.rememberPin)
        m_ports.rememberPin(pin, remember);
    return outcome.value_or(DispatchResult::NotSent);
}

std::optional<DispatchResult::Outcome> OrderDetailsController::submit() {
    if (m_ports.hideKeyboard)
        m_ports.hideKeyboard();
    // None means the form was refused and no order was built. A closed market comes back as
    // NotSent instead.
    if (!validateOrderDetailsForm())
        return std::nullopt;
    return sendOrderDetailsOrder();
}

void OrderDetailsController::dragSlide(double dx) {
    if (m_completed)
        return;
    // Dragging back cannot move the slide below its start. Passing kSlideEnd only marks it
    // complete; the order goes out on release.
    m_slide = std::max(0.0, m_slide + dx);
    if (m_slide >= kSlideEnd) {
        m_slide = std::numeric_limits<double>::max();
        m_completed = true;
    }
    Q_EMIT updated({kViewSlide});
}

void OrderDetailsController::releaseSlide() {
    if (!m_completed)
        m_slide = 0;
    else
        submit();
    engine::Clock& clock = m_ports.clock ? *m_ports.clock : engine::SystemClock::instance();
    // The slide returns after the delay whether or not an order went out. Until then m_completed
    // stays set after a full slide, so dragSlide() ignores further movement.
    clock.singleShot(kSlideResetMs, this, [this] {
        m_slide = 0;
        m_completed = false;
        Q_EMIT updated({kViewSlide});
    });
    Q_EMIT updated({kViewSlide});
}

} // namespace app::orders
