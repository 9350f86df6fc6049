#include "app/page_set/portfolio_liquidation.h"

#include "app/core/format/number_format.h"
#include "app/orders/order_details_controller.h"
#include "app/orders/order_dispatch.h"
#include "app/orders/order_stamp.h"
#include "app/orders/remembered_pin.h"

#include "engine/api/clock.h"

namespace app::page_set {

PortfolioLiquidation::PortfolioLiquidation(Ports ports, QObject* parent)
    : QObject(parent)
    , m_p(std::move(ports)) {
    if (!m_p.pin)
        return;
    // The keyring answers later; its PIN is taken only while the user has typed none.
    m_p.pin->readRememberedPin(m_p.user, this, [this](const std::optional<QString>& stored) {
        if (!stored || stored->isEmpty() || !pinInput.isEmpty())
            return;
        pinInput = *stored;
        rememberPin = true;
        refresh();
    });
}

bool PortfolioLiquidation::showLiquidateOrderDialog(const QString& symbol, double currentQty) {
    const bool future = isFutureSymbol(symbol);
    const QString market = future ? QStringLiteral("FUT") : QStringLiteral("REG");
    const LiquidationBand band = m_p.band ? m_p.band(market, symbol) : LiquidationBand{};
    const portfolio::LiquidationTerms terms =
        portfolio::liquidationTermsFor(currentQty, future, band.upperCap, band.lowerLock);
    if (terms.quantity == u"0") {
        if (m_p.toast)
            m_p.toast(QStringLiteral("Volume cannot be zero"));
        return false;
    }
    const QString account = m_p.account ? m_p.account().trimmed() : QString();
    if (account.isEmpty() || !m_p.isOwnAccount || !m_p.isOwnAccount(account)) {
        if (m_p.toast)
            m_p.toast(QStringLiteral("Please enter account number"));
        return false;
    }
    m_shown = Shown{account.toUpper(), symbol, terms, band.marketCode};
    refresh();
    return true;
}

QList<QPair<QString, QString>> PortfolioLiquidation::contentRows() const {
    if (!m_shown)
        return {};
    const Shown& s = *m_shown;
    return {{QStringLiteral("Clint Id"), s.account},
            {QStringLiteral("Order Type"), s.terms.side},
            {QStringLiteral("Market"), s.terms.market},
            {QStringLiteral("Symbol"), s.symbol},
            {QStringLiteral("Order Qty"), core::formatQuantity(s.terms.quantity)},
            {QStringLiteral("Price"), QStringLiteral("MKT")}};
}

orders::SendOrderEntity PortfolioLiquidation::liquidationOrder() const {
    orders::SendOrderEntity o;
    if (!m_shown)
        return o;
    const Shown& s = *m_shown;
    const engine::Clock& clock = m_p.clock ? *m_p.clock : engine::SystemClock::instance();
    o.clientCode = s.account;
    o.orderQtyCode = s.terms.quantity;
    o.orderTypeCode = QStringLiteral("1");
    o.priceCode = s.terms.price;
    o.orderSideCode = s.terms.sideCode;
    o.scripCode = s.symbol;
    o.timeInForceCode = QStringLiteral("0");
    o.limitPriceCode = QStringLiteral("0");
    o.diskVolumeCode = QStringLiteral("0");
    o.marketCode = s.marketCode;
    o.pinCode = pinInput;
    o.houseOrderSide = s.terms.side;
    o.utcTime = orders::utcEpochSecondsNow(clock);
    o.msd5HasKey = orders::orderHashNow(clock);
    return o;
}

bool PortfolioLiquidation::confirmLiquidateOrder() {
    if (pinInput.isEmpty()) {
        pinError = QStringLiteral("Pin is Required.");
        refresh();
        return false;
    }
    sendLiquidationOrder();
    pinError.clear();
    if (!rememberPin)
        pinInput.clear();
    refresh();
    return true;
}

void PortfolioLiquidation::cancelLiquidateOrder() {
    pinError.clear();
    if (!rememberPin)
        pinInput.clear();
    refresh();
}

void PortfolioLiquidation::sendLiquidationOrder() {
    const QString state = m_p.marketState ? m_p.marketState() : QString();
    if (!orders::OrderDetailsController::isMarketStateOpenForOrders(state)) {
        if (m_p.errorToast)
            m_p.errorToast(QStringLiteral("Error"),
                           orders::OrderDetailsController::marketClosedText(state));
    } else {
        const orders::DispatchResult r =
            orders::dispatchOrder(m_p.sender ? m_p.sender() : nullptr, liquidationOrder(), false);
        // An order the builder refused or the socket did not take must not pass for sent.
        if (!r.sent() && m_p.errorToast)
            m_p.errorToast(QStringLiteral("Error"), r.outcome == orders::DispatchResult::Refused
                                                        ? r.error
                                                        : QStringLiteral("Order not sent"));
    }
    applyRememberRule();
}

void PortfolioLiquidation::applyRememberRule() {
    if (m_p.pin)
        m_p.pin->rememberOrForgetPin(pinInput, rememberPin);
}

void PortfolioLiquidation::toggleRememberPin() {
    rememberPin = !rememberPin;
    if (m_p.pin) {
        if (rememberPin && !pinInput.isEmpty())
            m_p.pin->saveRememberedPin(pinInput, m_p.user);
        else
            m_p.pin->readRememberedPin(m_p.user, this, [this](const std::optional<QString>& s) {
                if (s)
                    m_p.pin->deleteRememberedPin(m_p.user);
            });
    }
    refresh();
}

} // namespace app::page_set
