/*
 * Sends one order that liquidates an account's position in a symbol: futures are bought at the
 * upper price of the day's band, other symbols are sold at the lower one. The confirmation object
 * holds the inputs, and its confirm() passes them to liquidatePosition, which checks them, builds
 * the order and dispatches it. The answer is an optional error text, so an empty one means the
 * order was sent. Ports are tested for null before use.
 */
#include "app/orders/liquidation.h"

#include "app/core/format/number_format.h"
#include "app/orders/order_dispatch.h"
#include "app/orders/order_form_ports.h"
#include "app/orders/order_log.h"
#include "app/orders/order_sender.h"
#include "app/orders/order_stamp.h"
#include "app/orders/remembered_pin.h"

#include <QPointer>
#include <cmath>

namespace app::orders {

namespace {

// Without a symbol directory no symbol counts as a future, so the order falls back to the sell
// side and the REG market.
bool isFuture(const LiquidationPorts& ports, const QString& symbol) {
    return ports.symbols && ports.symbols->isFutureSymbol(symbol);
}

// The quantity as whole shares: the exchange takes no fractions, and a fraction of a share
// cannot be sold on its own. None for 0 or a text that is not a number.
std::optional<QString> wholeQuantity(const QString& text) {
    // "-1,250.75" loses its minus and its comma, is read as 1250.75 and comes out as "1250". "0.6"
    // is less than one share and gives none.
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('-')))
        t.remove(0, 1);
    const std::optional<double> v = core::parseDecimalStrict(t.remove(QLatin1Char(',')));
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    const double whole = std::floor(std::abs(*v));
    if (whole < 1)
        return std::nullopt;
    // The integer cast keeps the text in plain digits: QString::number on a double would write
    // 1250000 as "1.25e+06".
    return QString::number(qint64(whole));
}

// The day's band of the symbol, looked up in FUT for a futures symbol, else in REG.
SymbolDirectory::PriceBand liquidationBand(const LiquidationPorts& ports, const QString& symbol) {
    const QString market = isFuture(ports, symbol) ? QStringLiteral("FUT") : QStringLiteral("REG");
    return ports.symbols ? ports.symbols->priceBand(market, symbol) : SymbolDirectory::PriceBand{};
}

} // namespace

QString liquidationMarket(const LiquidationPorts& ports, const QString& symbol) {
    // The market named by the band entry comes first. The FUT or REG choice is used only when that
    // is empty, as it may be without a directory.
    const QString entry = liquidationBand(ports, symbol).market;
    if (!entry.isEmpty())
        return entry;
    return isFuture(ports, symbol) ? QStringLiteral("FUT") : QStringLiteral("REG");
}

QString liquidationSideFor(bool futureSymbol) {
    return futureSymbol ? QStringLiteral("BUY") : QStringLiteral("SELL");
}

// Checks nothing itself; liquidatePosition does that before calling it. The account and PIN are
// tidied here, but the symbol is taken as given, so the caller passes it trimmed and upper-cased,
// as LiquidationConfirmation does.
SendOrderEntity liquidationOrder(const LiquidationPorts& ports, const QString& account,
                                 const QString& quantity, const QString& pin,
                                 const QString& symbol) {
    const bool future = isFuture(ports, symbol);
    const SymbolDirectory::PriceBand band = liquidationBand(ports, symbol);
    SendOrderEntity o;
    o.clientCode = account.trimmed().toUpper();
    // The "0" stands in for a quantity without a whole share; liquidatePosition refuses such a
    // quantity before it gets here.
    o.orderQtyCode = wholeQuantity(quantity).value_or(QStringLiteral("0"));
    o.orderTypeCode = QStringLiteral("1");
    o.priceCode = future ? band.upper : band.lower;
    // This code and houseOrderSide below state the same side and must change together: "1" goes
    // with BUY and "2" with SELL.
    o.orderSideCode = future ? QStringLiteral("1") : QStringLiteral("2");
    o.scripCode = symbol;
    o.timeInForceCode = QStringLiteral("0");
    o.limitPriceCode = QStringLiteral("0");
    o.diskVolumeCode = QStringLiteral("0");
    o.marketCode = liquidationMarket(ports, symbol);
    o.pinCode = pin.trimmed();
    o.houseOrderSide = liquidationSideFor(future);
    // Both stamps are taken when the order is built. Without a clock the two fields keep their
    // initial values.
    if (ports.clock) {
        o.utcTime = utcEpochSecondsNow(*ports.clock);
        o.msd5HasKey = orderHashNow(*ports.clock);
    }
    return o;
}

std::optional<QString> liquidatePosition(const LiquidationPorts& ports, const QString& account,
                                         const QString& quantity, const QString& pin,
                                         const QString& symbol) {
    // The checks run in a fixed order and the first failure is the one reported. Nothing is built
    // or sent until all of them pass.
    if (account.trimmed().isEmpty())
        return LiquidationConfirmation::kAccountMissing;
    // The length is counted after trimming, which matches what liquidationOrder sends: " 1234 "
    // passes and goes out as "1234".
    if (pin.trimmed().size() != 4)
        return LiquidationConfirmation::kPinMissing;
    if (!wholeQuantity(quantity))
        return LiquidationConfirmation::kVolumeZero;
    // The sender is asked for at the moment of sending, because the port may give null once the
    // connections have ended.
    OrderSender* sender = ports.sender ? ports.sender() : nullptr;
    if (!sender)
        return LiquidationConfirmation::kNotConnected;
    const SendOrderEntity order = liquidationOrder(ports, account, quantity, pin, symbol);
    const DispatchResult result = dispatchOrder(sender, order, false);
    if (result.sent())
        return std::nullopt;
    // The failure text never quotes the PIN (the builder's refusals name the field only).
    qCInfo(lcOrders).noquote() << QStringLiteral("DAccountPosition liquidate ") + result.error;
    return LiquidationConfirmation::kFailed + result.error;
}

LiquidationConfirmation::LiquidationConfirmation(LiquidationPorts ports, const QString& symbol,
                                                 const QString& quantity, const QString& account,
                                                 QObject* parent)
    : QObject(parent)
    , m_ports(std::move(ports))
    , m_symbol(symbol.trimmed().toUpper())
    , m_quantity(quantity)
    , m_account(account.trimmed().toUpper()) {
    if (m_ports.rememberedPin) {
        m_ports.rememberedPin->refreshRememberedPin();
        const QString stored = m_ports.rememberedPin->sharedRememberedPin();
        // A stored PIN fills the field and turns the remember choice on, so that confirming
        // unchanged keeps it stored.
        if (!stored.isEmpty()) {
            m_pin = stored;
            m_remember = true;
        }
    }
}

bool LiquidationConfirmation::isFuture() const {
    // The full qualification is needed: inside the class the plain name finds this member, not the
    // free function.
    return app::orders::isFuture(m_ports, m_symbol);
}

QString LiquidationConfirmation::market() const {
    return liquidationMarket(m_ports, m_symbol);
}

void LiquidationConfirmation::confirm() {
    // Stops a second order. confirm() clears the flag only after a refusal, so once an order has
    // gone out a further call returns here.
    if (m_busy)
        return;
    m_busy = true;
    m_error.clear();
    // Signalled before the dispatch, so listeners can show the busy state and the cleared error
    // first.
    Q_EMIT changed();
    const std::optional<QString> refused =
        liquidatePosition(m_ports, m_account, m_quantity, m_pin, m_symbol);
    if (refused) {
        // Both members are set before the signal, so a listener that reads them sees the final
        // state and the user can try again.
        m_busy = false;
        m_error = *refused;
        Q_EMIT changed();
        return;
    }
    // Reached only after the order was sent, so a refused attempt neither stores nor forgets a
    // PIN.
    if (m_ports.rememberedPin)
        m_ports.rememberedPin->rememberOrForgetPin(m_pin.trimmed(), m_remember);
    Q_EMIT sent();
}

} // namespace app::orders
