/*
 * Turns edits, focus changes, ticks and service replies into one consistent ticket state, and
 * signals each change to the view. Symbol and account edits go through short restartable timers; a
 * settled symbol reaches onOrderTicketSymbolChanged, which swaps the feed subscription, blanks the
 * quote and loads the buying power. The key "market_symbol" ties these steps together: m_feedKey
 * holds what is subscribed, and ticks and price fills are matched against the form's current
 * market and symbol. Asynchronous replies are checked on arrival, because the controller may be
 * gone or the form may show another order by then.
 */
#include "app/orders/d_order_controller.h"

#include "app/connections/socket_messages.h"
#include "app/orders/number_text.h"
#include "app/orders/order_form_rules.h"
#include "app/orders/order_log.h"
#include "app/orders/remembered_pin.h"
#include "engine/api/clock.h"

#include <algorithm>

namespace app::orders {

namespace sm = app::connections::socket_messages;

// The fixed side is stored as given and replaces the "BUY" default before anything is loaded. The
// account list is requested here already, so a reply can fill the account field without any call
// from the view.
DOrderController::DOrderController(Ports ports, const QString& feedId,
                                   const std::optional<QString>& fixedSide, QObject* parent)
    : QObject(parent)
    , m_ports(std::move(ports))
    , m_feedId(feedId)
    , m_fixedSide(fixedSide) {
    // The field setters cancel and start timers on the clock without a null check, so an owner
    // must supply one.
    Q_ASSERT(m_ports.clock);
    if (m_fixedSide)
        m_side = *m_fixedSide;
    loadOrderWindowClients();
    if (!m_ports.deferPinBinding)
        startRememberedPinBinding();
}

void DOrderController::startRememberedPinBinding() {
    // A second call returns here, so the PIN field never gets two bindings writing to it. Without
    // a remembered PIN port the field simply stays unbound.
    if (m_pinBinding || !m_ports.rememberedPin)
        return;
    m_pinBinding =
        new PinFieldBinding(*m_ports.rememberedPin,
                            {[this] { return m_pin; }, [this](const QString& t) { setPinText(t); },
                             [this](bool on) { setRememberPin(on); },
                             [this](bool silent) {
                                 if (silent)
                                     setNoticeText(QString::fromUtf8(kKeyringSilentNotice));
                             }},
                            this);
}

DOrderController::~DOrderController() {
    // The timer callbacks capture this, so a pending one must be cancelled before the object goes.
    // A handle of 0 means that no timer is pending, which is why each callback zeroes its own
    // handle first.
    for (quint64 t : {m_symbolTimer, m_accountTimer, m_ackTimer}) {
        if (t)
            m_ports.clock->cancel(t);
    }
}

// The port is asked on every use and the pointer is not kept, since the connection service may
// appear or vanish between two calls. Callers must handle null.
OrderSender* DOrderController::sender() const {
    return m_ports.sender ? m_ports.sender() : nullptr;
}

OrderFeed* DOrderController::feed() const {
    return m_ports.feed ? m_ports.feed() : nullptr;
}

QString DOrderController::orderFormSymbolText() const {
    return m_scrip.trimmed().toUpper();
}

QString DOrderController::orderFormAccountText() const {
    return m_account.trimmed().toUpper();
}

// Market "REG" and the typed text " abc " give "REG_ABC". It must be built the same way as
// OrderFormQuote::key(), because the two are compared in setOrderPriceFromQuote. With no symbol
// the result is "REG_", not an empty string.
QString DOrderController::currentKey() const {
    return m_market + u'_' + orderFormSymbolText();
}

void DOrderController::bumpRevision() {
    ++m_revision;
    Q_EMIT revisionChanged(m_revision);
}

void DOrderController::requestFocus(OrderFormField field) {
    Q_EMIT focusRequested(field);
}

void DOrderController::setErrorText(const QString& text, std::optional<OrderFormField> field) {
    // The owning field is updated before the equality check, so the same text can pass to another
    // field without a signal. An empty text has no owner, whatever field was passed.
    m_errorField = text.isEmpty() ? std::nullopt : field;
    if (text == m_errorText)
        return;
    m_errorText = text;
    Q_EMIT errorTextChanged();
}

std::optional<QString> DOrderController::checkOf(OrderFormField field) const {
    switch (field) {
    case OrderFormField::Account:
        return validateDOrderAccount();
    case OrderFormField::Pin:
        if (m_pin.isEmpty())
            return QStringLiteral("PIN cannot be empty");
        return std::nullopt;
    case OrderFormField::Scrip:
        return validateDOrderScrip();
    case OrderFormField::Volume:
        return validateDOrderVolume();
    case OrderFormField::Price:
        return validateDOrderPrice();
    case OrderFormField::LimitPrice:
        return validateDOrderLimitPrice();
    // These controls have no check of their own and count as passing.
    case OrderFormField::Market:
    case OrderFormField::OrderType:
    case OrderFormField::Remember:
    case OrderFormField::Send:
        break;
    }
    return std::nullopt;
}

void DOrderController::recheckErrorOf(OrderFormField field) {
    // Only the field that owns the shown error is checked again. Editing any other field neither
    // raises an error nor clears the line, so a half-typed form is not flagged while the user
    // works through it.
    if (m_errorField != field)
        return;
    const std::optional<QString> message = checkOf(field);
    // A passing check yields an empty text, which clears the line; a different failure replaces
    // the message and keeps the same owner.
    setErrorText(message.value_or(QString()), field);
}

void DOrderController::setNoticeText(const QString& text) {
    if (text == m_noticeText)
        return;
    m_noticeText = text;
    Q_EMIT noticeTextChanged();
}

void DOrderController::setSending(bool on) {
    if (on == m_sending)
        return;
    m_sending = on;
    Q_EMIT sendingChanged(on);
}

void DOrderController::setVolumeText(const QString& text) {
    m_volume = text;
    // A volume set through here counts as typed, so a later change of side keeps it.
    m_volumeQuickFilled = false;
    Q_EMIT fieldsChanged();
    bumpRevision();
    recheckErrorOf(OrderFormField::Volume);
}

void DOrderController::setQuickFillVolume(qint64 volume) {
    setVolumeText(QString::number(volume));
    // Must come after setVolumeText, which resets the flag.
    m_volumeQuickFilled = true;
}

void DOrderController::setPriceText(const QString& text) {
    m_price = text;
    Q_EMIT fieldsChanged();
    bumpRevision();
    recheckErrorOf(OrderFormField::Price);
}

void DOrderController::setLimitPriceText(const QString& text) {
    m_limitPrice = text;
    Q_EMIT fieldsChanged();
    recheckErrorOf(OrderFormField::LimitPrice);
}

void DOrderController::setPinText(const QString& text) {
    m_pin = text;
    Q_EMIT fieldsChanged();
    recheckErrorOf(OrderFormField::Pin);
}

void DOrderController::setRememberPin(bool on) {
    if (on == m_rememberPin)
        return;
    m_rememberPin = on;
    Q_EMIT rememberPinChanged();
}

void DOrderController::setAccountText(const QString& text) {
    m_account = text.toUpper();
    // Runs after the new text is stored, because it compares the loaded figures with what the form
    // now shows.
    dropBuyingPowerOfAnotherOrder();
    Q_EMIT fieldsChanged();
    bumpRevision();
    recheckErrorOf(OrderFormField::Account);
    // Each edit restarts the 600 ms wait, so typing a code quickly leads to one buying power load
    // after the last key instead of one per letter.
    m_ports.clock->cancel(m_accountTimer);
    m_accountTimer = m_ports.clock->singleShot(kAccountReloadMs, this, [this] {
        m_accountTimer = 0;
        loadDOrderBuyingPower();
    });
}

void DOrderController::setScripText(const QString& text) {
    m_scrip = text.toUpper();
    dropBuyingPowerOfAnotherOrder();
    Q_EMIT fieldsChanged();
    recheckErrorOf(OrderFormField::Scrip);
    m_ports.clock->cancel(m_symbolTimer);
    m_symbolTimer = 0;
    const QString symbol = orderFormSymbolText();
    // Partial or unknown symbols start no query. An earlier subscription stays in place meanwhile,
    // and its ticks are dropped by applyTickToOrderForm because the symbol no longer matches.
    if (symbol.isEmpty() || !m_ports.symbols || !m_ports.symbols->isListedSymbol(symbol))
        return;
    // Typing back to the symbol that is still subscribed needs no new query.
    if (m_feedKey && *m_feedKey == currentKey())
        return;
    m_symbolTimer = m_ports.clock->singleShot(kSymbolRequeryMs, this, [this] {
        m_symbolTimer = 0;
        onOrderTicketSymbolChanged();
    });
}

void DOrderController::setFieldFocus(OrderFormField field, bool hasFocus) {
    if (hasFocus) {
        m_lastFocused = field;
        return;
    }
    // Only leaving the symbol field has an effect: it replaces the remaining 300 ms wait with an
    // immediate query. The timer is cancelled first so that the same symbol is not queried twice.
    if (field != OrderFormField::Scrip)
        return;
    m_ports.clock->cancel(m_symbolTimer);
    m_symbolTimer = 0;
    const QString symbol = orderFormSymbolText();
    if (!symbol.isEmpty() && m_ports.symbols && m_ports.symbols->isListedSymbol(symbol))
        onOrderTicketSymbolChanged();
}

void DOrderController::setMarket(const QString& market) {
    const QString m = market.isEmpty() ? QStringLiteral("REG") : market;
    if (m != m_market) {
        m_market = m;
        Q_EMIT marketChanged();
    }
    // Called even when the market did not change; a key that is already subscribed ends the call
    // early there.
    onOrderTicketSymbolChanged();
}

void DOrderController::setOrderType(const QString& type) {
    const QString t = type.isEmpty() ? QStringLiteral("Limit") : type;
    // A type the side does not allow is ignored without an error, and the current type stays.
    if (!allowedOrderTypesForSide(m_side).contains(t) || t == m_orderType)
        return;
    m_orderType = t;
    Q_EMIT orderTypeChanged();
}

// Applies the rules in dependency order: the side first, then the type it allows, then a default
// symbol if none is typed, and last the market a leverage or short side demands. A fixed side
// overrides the request, and an unknown side becomes "BUY".
void DOrderController::applyOrderTicketSide(const QString& requestedSide) {
    const QString asked = m_fixedSide ? *m_fixedSide : requestedSide;
    const QString side = kOrderSides.contains(asked) ? asked : QStringLiteral("BUY");
    if (side != m_side) {
        m_side = side;
        if (m_volumeQuickFilled) {
            m_volume.clear();
            m_volumeQuickFilled = false;
            Q_EMIT fieldsChanged();
            bumpRevision();
        }
        Q_EMIT sideChanged();
    }
    const QStringList allowed = allowedOrderTypesForSide(m_side);
    // The type is replaced only when the new side forbids it, so switching sides inside an open
    // ticket keeps the user's choice where possible.
    if (!allowed.contains(m_orderType)) {
        m_orderType = allowed.first();
        Q_EMIT orderTypeChanged();
    }
    if (orderFormSymbolText().isEmpty())
        pickDefaultTicketSymbol();
    if (isLeverageOrShortSide(m_side)) {
        const QString market = leverageMarketForSide(m_side);
        if (market != m_market) {
            m_market = market;
            Q_EMIT marketChanged();
        }
    }
    requestFocus(OrderFormField::Volume);
}

void DOrderController::openTicketForSide(const QString& requestedSide) {
    applyOrderTicketSide(requestedSide);
    // applyOrderTicketSide keeps any type that is still allowed, so the reset to the side's first
    // type has to follow it.
    const QString first = allowedOrderTypesForSide(m_side).first();
    if (m_orderType != first) {
        m_orderType = first;
        Q_EMIT orderTypeChanged();
    }
}

void DOrderController::pickDefaultTicketSymbol() {
    // Short Sell gets no default, since onOrderTicketSymbolChanged accepts only future symbols for
    // that side and the first watchlist entry need not be one.
    if (!m_ports.symbols || m_side == u"SSELL")
        return;
    const auto first = m_ports.symbols->firstWatchlistSymbol();
    if (!first)
        return;
    QString market = first->first;
    if (isLeverageOrShortSide(m_side))
        market = leverageMarketForSide(m_side);
    else if (!kOrderMarkets.contains(market))
        market = QStringLiteral("REG");
    if (market != m_market) {
        m_market = market;
        Q_EMIT marketChanged();
    }
    // Written directly instead of through setScripText, so no timer starts; the query follows at
    // once below, after the market has been settled.
    m_scrip = first->second.trimmed().toUpper();
    dropBuyingPowerOfAnotherOrder();
    Q_EMIT fieldsChanged();
    onOrderTicketSymbolChanged();
}

// The single place where the ticket moves to another key. An empty symbol returns early and leaves
// the current subscription and quote alone.
void DOrderController::onOrderTicketSymbolChanged() {
    m_ports.clock->cancel(m_symbolTimer);
    m_symbolTimer = 0;
    const QString symbol = orderFormSymbolText();
    if (symbol.isEmpty())
        return;
    // The future check only sets or clears the error line; the symbol is still subscribed and
    // quoted below. Without a symbol directory every symbol counts as not a future.
    if (m_side == u"SSELL") {
        if (m_ports.symbols && m_ports.symbols->isFutureSymbol(symbol))
            setErrorText(QString());
        else
            setErrorText(symbol + QStringLiteral(" is not a Future symbol \u2014 Short Sell is "
                                                 "only allowed on Future symbols"),
                         OrderFormField::Scrip);
    }
    OrderFeed* f = feed();
    if (!f)
        return;
    const QString key = currentKey();
    // Same market and symbol as subscribed: the quote on show stays, instead of being blanked
    // until the next tick.
    if (m_feedKey && *m_feedKey == key)
        return;
    // The old key must be released before m_feedKey is overwritten, because the release reads it
    // from there. The quote is then blanked so the previous symbol's prices do not stand under the
    // new name.
    unsubscribeOrderTicketSymbol();
    m_quote = blankQuoteFor(m_market, symbol);
    Q_EMIT quoteChanged();
    // Leaves m_feedKey empty, so the equality check above cannot stop the query when setFormShown
    // calls again. A ticket whose forms never reported does not stop here.
    if (m_formsReported && m_shownForms == 0)
        return; // its form is closed: the symbol is asked for when the form shows again
    m_feedKey = key;
    if (!key.isEmpty())
        f->subscribeTicketKey(m_feedId, key);
    loadDOrderBuyingPower();
}

void DOrderController::unsubscribeOrderTicketSymbol() {
    if (m_feedKey && !m_feedKey->isEmpty()) {
        if (OrderFeed* f = feed())
            f->releaseTicketKey(m_feedId, *m_feedKey);
    }
    // The key is forgotten even when no feed exists to send the release to.
    m_feedKey.reset();
}

void DOrderController::setFormShown(bool shown) {
    m_formsReported = true;
    const int before = m_shownForms;
    // Only the steps between 0 and 1 act. With two forms shown the count is 2, and hiding one
    // leaves 1 and the subscription intact. The floor of 0 keeps a surplus hide from cancelling
    // out a later show.
    m_shownForms = std::max(0, m_shownForms + (shown ? 1 : -1));
    if (before == 0 && m_shownForms > 0)
        onOrderTicketSymbolChanged(); // nothing is sent when the key is still subscribed
    else if (before > 0 && m_shownForms == 0)
        unsubscribeOrderTicketSymbol();
}

void OrderFeed::subscribeTicketKey(const QString& listId, const QString& key) {
    const QString text = sm::subscribeKeysFeed({key}, listId);
    if (!text.isEmpty())
        sendFeedText(text);
}

// The list id is not used: the release message names the key alone.
void OrderFeed::releaseTicketKey(const QString&, const QString& key) {
    const QString text = sm::unsubscribeMarketFeed({key});
    if (!text.isEmpty())
        sendFeedText(text);
}

void DOrderController::resubscribeOrderTicketSymbol() {
    if (orderFormSymbolText().isEmpty())
        return;
    // Dropping the key makes the same symbol look new, so it is subscribed again. No release is
    // sent, as unsubscribeOrderTicketSymbol finds no key. The quote is blanked and the buying
    // power reloaded on the way.
    m_feedKey.reset();
    onOrderTicketSymbolChanged();
}

// Carries the market and symbol codes, so its key() already matches the form, while the last price
// of "0" keeps setOrderPriceFromQuote from using it. The price band comes from the directory, with
// "0" for a missing limit.
OrderFormQuote DOrderController::blankQuoteFor(const QString& market, const QString& symbol) const {
    OrderFormQuote q;
    q.marketCode = market;
    q.symbolCode = symbol;
    for (QString* figure : {&q.lastTradePrice, &q.bidVolume, &q.bidPrice, &q.askPrice, &q.askVolume,
                            &q.netChange, &q.volume, &q.lowPrice, &q.highPrice})
        *figure = QStringLiteral("0");
    const SymbolDirectory::PriceBand band =
        m_ports.symbols ? m_ports.symbols->priceBand(market, symbol) : SymbolDirectory::PriceBand{};
    q.upperPrice = band.upper.isEmpty() ? QStringLiteral("0") : band.upper;
    q.lowerPrice = band.lower.isEmpty() ? QStringLiteral("0") : band.lower;
    return q;
}

void DOrderController::applyTickToOrderForm(const OrderFormQuote& tick) {
    // Late ticks of a symbol or market the form has left end here.
    if (tick.marketCode != m_market || tick.symbolCode != orderFormSymbolText())
        return;
    m_quote = tick;
    Q_EMIT quoteChanged();
    applyPendingPriceFill();
}

void DOrderController::applySubscriptionReply(const OrderFormQuote& firstRow) {
    m_quote = firstRow;
    Q_EMIT quoteChanged();
    applyPendingPriceFill();
}

void DOrderController::requestOrderPriceFill() {
    // A market order takes no price from the quote, and without a symbol there is no key to wait
    // for.
    if (m_orderType == u"MKT" || orderFormSymbolText().isEmpty())
        return;
    if (setOrderPriceFromQuote(currentKey()))
        return;
    // No usable price yet, so the request is parked. Its key and the price text of this moment let
    // applyPendingPriceFill notice a changed symbol or a typed price.
    m_pendingFillKey = currentKey();
    m_priceTextAtFillRequest = m_price;
}

void DOrderController::applyPendingPriceFill() {
    if (!m_pendingFillKey)
        return;
    if (*m_pendingFillKey != currentKey()) {
        m_pendingFillKey.reset();
        return;
    }
    if (m_price != m_priceTextAtFillRequest) {
        m_pendingFillKey.reset(); // the user typed a price meanwhile
        return;
    }
    // A quote without a positive last price leaves the request pending, so a later tick can still
    // fill it.
    if (setOrderPriceFromQuote(*m_pendingFillKey))
        m_pendingFillKey.reset();
}

bool DOrderController::setOrderPriceFromQuote(const QString& key) {
    if (m_quote.key() != key)
        return false;
    const auto last = readNumber(m_quote.lastTradePrice);
    // Rejects unreadable, zero and negative prices. A last price of "101.5" passes and is written
    // as "101.50".
    if (!last || *last <= 0)
        return false;
    setPriceText(QString::number(*last, 'f', 2));
    Q_EMIT priceFilled();
    return true;
}

void DOrderController::loadOrderWindowClients() {
    BuyingPowerSource* source = m_ports.buyingPower;
    if (!source || !source->isNetworkAvailable())
        return;
    // The reply may arrive after the window is closed; the guarded pointer is then null and the
    // callback returns.
    QPointer<DOrderController> self(this);
    source->fetchAccountCodes(
        [self](const std::optional<QStringList>& codes, const QString& error) {
            if (!self)
                return;
            if (!codes) {
                qCInfo(lcOrders).noquote() << QStringLiteral("DOrder clientList ") + error;
                return;
            }
            self->m_accountCodes = *codes;
            self->m_accountCodesLoaded = true;
            Q_EMIT self->accountCodesChanged();
            // A sole account is filled in only while the field is empty, so a code typed before
            // the reply is kept. setAccountText then starts the delayed buying power load.
            if (codes->size() == 1 && self->m_account.isEmpty())
                self->setAccountText(codes->first());
        });
}

// The figures of one account and symbol never stand beside another's (an account that is not
// valid, a symbol typed over): they go at once, not when a later load answers or fails.
void DOrderController::dropBuyingPowerOfAnotherOrder() {
    // Blank figures belong to no order, so there is nothing to drop and no signal is sent.
    if (m_buyingPower == BuyingPowerEntity{})
        return;
    // Compares trimmed, upper-cased texts, so adding a trailing space to the account keeps the
    // figures.
    if (m_buyingPowerFor == std::pair{orderFormSymbolText(), orderFormAccountText()})
        return;
    m_buyingPower = BuyingPowerEntity{};
    m_buyingPowerFor = {};
    Q_EMIT buyingPowerChanged();
}

void DOrderController::loadDOrderBuyingPower() {
    const QString symbol = orderFormSymbolText();
    const QString account = orderFormAccountText();
    BuyingPowerSource* source = m_ports.buyingPower;
    if (symbol.isEmpty() || account.isEmpty() || !source || !source->isNetworkAvailable())
        return;
    // The id grows with every request. If request 1 asks for ABC and request 2 for XYZ, a late
    // reply to 1 fails the id check below. Symbol and account are compared as well, because the
    // text can change without a new request being sent.
    const BuyingPowerSource::Request request{++m_lastBuyingPowerRequest, symbol, account};
    QPointer<DOrderController> self(this);
    source->fetchBuyingPower(request, [self](const BuyingPowerSource::Request& asked,
                                             const std::optional<BuyingPowerEntity>& reply,
                                             const QString& error) {
        if (!self)
            return;
        // Replies can overtake each other; only the answer to the latest request for what the
        // form still shows is applied.
        if (asked.id != self->m_lastBuyingPowerRequest ||
            asked.symbol != self->orderFormSymbolText() ||
            asked.account != self->orderFormAccountText()) {
            qCInfo(lcOrders).noquote() << QStringLiteral("DOrder buyingPower stale reply dropped");
            return;
        }
        // A failed load is only logged. Figures still on show were loaded for this same symbol and
        // account, since every edit to another pair drops them.
        if (!reply) {
            qCInfo(lcOrders).noquote() << QStringLiteral("DOrder buyingPower ") + error;
            return;
        }
        if (!reply->success) {
            qCInfo(lcOrders).noquote() << QStringLiteral("DOrder buyingPower ") + reply->msg;
            return;
        }
        self->m_buyingPower = *reply;
        // Stored with the figures so that dropBuyingPowerOfAnotherOrder can tell later whether
        // they still fit the form.
        self->m_buyingPowerFor = {asked.symbol, asked.account};
        Q_EMIT self->buyingPowerChanged();
    });
}

} // namespace app::orders
