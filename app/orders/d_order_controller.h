#pragma once

#include "app/order_status/order_status_fields.h"
#include "app/orders/buying_power.h"
#include "app/orders/order_entities.h"
#include "app/orders/order_form_ports.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <utility>

namespace engine {
class Clock;
}

namespace app::orders {

class OrderSender;
class PinFieldBinding;
class RememberedPin;

// The live quote figures the order form reads and shows.
struct OrderFormQuote {
    QString marketCode, symbolCode, lastTradePrice, bidVolume, bidPrice, askPrice, askVolume,
        netChange, volume, lowPrice, highPrice, upperPrice, lowerPrice;
    QString aggregateBuyVol = QStringLiteral("0.00"), aggregateBuyPrice = QStringLiteral("0.00"),
            aggregateSellPrice = QStringLiteral("0.00"), aggregateSellVol = QStringLiteral("0.00");
    // The Detailed window's summary reads these as well.
    QString symbolName, netChangePercentage, openPrice, avgPrice, totalTrades, lastDayClosingPrice,
        lastTradeVolume, lastTradeTime;
    QString key() const { return marketCode + u'_' + symbolCode; }
    bool operator==(const OrderFormQuote&) const = default;
};

// The form's fields and controls, in the order of its focus nodes.
enum class OrderFormField {
    Market,
    OrderType,
    Volume,
    Scrip,
    Price,
    Account,
    Pin,
    LimitPrice,
    Remember,
    Send
};

// The state of the desktop order form (Buy/Sell, Short Sell and the Detailed window's ticket):
// side, market and type with the rules that tie them, the six text fields, the live quote of the
// typed symbol with its feed subscription, the account list, the buying power, and the send
// sequence with its checks.
//
// A send runs once at a time: from the hand-over of the order until the exchange answers it (an
// order event for the same account and symbol, or a refusing reply) or kAckTimeoutMs pass, the
// send action is disabled (`sending`). Only a real hand-over to the open message socket clears
// the volume and price; a text the socket did not take leaves every field and shows "not sent",
// and a refusal gives the cleared fields back.
class DOrderController : public QObject {
    Q_OBJECT
public:
    static constexpr int kSymbolRequeryMs = 300;
    static constexpr int kAccountReloadMs = 600;
    static constexpr int kAckTimeoutMs = 10000;
    // Shown when the keyring did not answer for the remembered PIN; a typed PIN still sends.
    static constexpr auto kKeyringSilentNotice = "The keyring is not answering \u2014 type the PIN";

    struct Ports {
        engine::Clock* clock = nullptr;
        RememberedPin* rememberedPin = nullptr;
        const SymbolDirectory* symbols = nullptr;
        BuyingPowerSource* buyingPower = nullptr;
        // Null while the live connection service does not exist.
        std::function<OrderSender*()> sender;
        std::function<OrderFeed*()> feed;
        std::function<QString()> marketState;
        // Set by an owner that must hold the controller before the PIN field is bound: a store
        // may answer the binding's first read inside the call. The owner then calls
        // startRememberedPinBinding().
        bool deferPinBinding = false;
    };

    DOrderController(Ports ports, const QString& feedId = QStringLiteral("buy"),
                     const std::optional<QString>& fixedSide = std::nullopt,
                     QObject* parent = nullptr);
    ~DOrderController() override;

    // Keeps the PIN field and "Remember" in step with the remembered PIN; once.
    void startRememberedPinBinding();
    // Without "Remember" a typed PIN serves one send attempt, and never outlives the session.
    void dropUnrememberedPin();

    // Observables.
    QString side() const { return m_side; }
    QString market() const { return m_market; }
    QString orderType() const { return m_orderType; }
    bool rememberPin() const { return m_rememberPin; }
    bool sending() const { return m_sending; }
    QString errorText() const { return m_errorText; }
    // Told apart from errors: an order that went out but whose PIN could not be remembered, or
    // that has had no answer within the wait.
    QString noticeText() const { return m_noticeText; }
    OrderFormQuote quote() const { return m_quote; }
    QStringList accountCodes() const { return m_accountCodes; }
    bool accountCodesLoaded() const { return m_accountCodesLoaded; }
    BuyingPowerEntity buyingPower() const { return m_buyingPower; }
    int revision() const { return m_revision; }
    QString feedId() const { return m_feedId; }
    std::optional<QString> feedKey() const { return m_feedKey; }
    std::optional<QString> pendingFillKey() const { return m_pendingFillKey; }
    QString fixOrderTypeCode() const { return m_fixOrderTypeCode; }
    QString fixTimeInForceCode() const { return m_fixTimeInForceCode; }

    // Fields. Setters are the edits of the view (which applies the input filters of
    // order_form_rules.h as the user types); each runs the field's listeners.
    QString volumeText() const { return m_volume; }
    QString scripText() const { return m_scrip; }
    QString priceText() const { return m_price; }
    QString limitPriceText() const { return m_limitPrice; }
    QString accountText() const { return m_account; }
    QString pinText() const { return m_pin; }
    void setVolumeText(const QString& text);
    // A volume worked out from the side's buying power (the Detailed window's quick fill): a
    // change of side drops it, since the other side's figures do not back it.
    void setQuickFillVolume(qint64 volume);
    bool isVolumeQuickFilled() const { return m_volumeQuickFilled; }
    void setScripText(const QString& text);
    void setPriceText(const QString& text);
    void setLimitPriceText(const QString& text);
    void setAccountText(const QString& text);
    void setPinText(const QString& text);
    void setRememberPin(bool on);
    void setMarket(const QString& market); // none chosen: "REG"; then the symbol is re-queried
    void setOrderType(const QString& type);
    void setScripFirst(bool on) { m_scripFirst = on; }
    // Focus changes reported by the view.
    void setFieldFocus(OrderFormField field, bool hasFocus);
    std::optional<OrderFormField> lastFocused() const { return m_lastFocused; }
    // A focus move asked for while the form may not be on screen yet (the order keys open the
    // panel after filling the ticket): the form takes it up when it is shown.
    void requestFocusAfterFrame(OrderFormField field) {
        m_pendingFocus = field;
        Q_EMIT focusRequested(field);
    }
    std::optional<OrderFormField> takePendingFocus() { return std::exchange(m_pendingFocus, {}); }

    // The form's symbol and account: trimmed and upper-cased.
    QString orderFormSymbolText() const;
    QString orderFormAccountText() const;

    // Side, market and type rules. A side switch within the ticket keeps the type where the side
    // allows it; a ticket opened for a side (the order keys and menus) starts from that side's
    // defaults, so a market sell never turns the next buy into a market buy.
    void applyOrderTicketSide(const QString& requestedSide);
    void openTicketForSide(const QString& requestedSide);
    void pickDefaultTicketSymbol();

    // The symbol's feed subscription and quote.
    void onOrderTicketSymbolChanged();
    void unsubscribeOrderTicketSymbol();
    void resubscribeOrderTicketSymbol();
    // The forms that show this ticket (its panel, the Detailed window) say when they show and
    // hide: the symbol stays subscribed while any of them is shown, and a hidden ticket asks
    // nothing of the feed until it shows again.
    void setFormShown(bool shown);
    int shownForms() const { return m_shownForms; }
    OrderFormQuote blankQuoteFor(const QString& market, const QString& symbol) const;
    void applyTickToOrderForm(const OrderFormQuote& tick);
    void applySubscriptionReply(const OrderFormQuote& firstRow);
    void requestOrderPriceFill();
    void applyPendingPriceFill();
    bool setOrderPriceFromQuote(const QString& key);

    // Loads.
    void loadOrderWindowClients();
    void loadDOrderBuyingPower();

    // Checks and sending.
    void sendDOrder();
    bool validateDOrder();
    std::optional<QString> validateDOrderAccount() const;
    std::optional<QString> validateDOrderScrip() const;
    std::optional<QString> validateDOrderVolume() const;
    std::optional<QString> validateDOrderPrice() const;
    std::optional<QString> validateDOrderLimitPrice() const;
    std::optional<QString> priceBandError(const QString& label, double value) const;
    // The error line belongs to the field it names: a later edit of that field checks it again
    // and clears the line once the field passes.
    bool clearDOrderError(const std::optional<QString>& message,
                          std::optional<OrderFormField> field = std::nullopt);
    QList<OrderFormField> dOrderFocusOrder() const;
    void mapDOrderType(const QString& type);
    QString dOrderSideCode() const;
    QString dOrderHouseSide() const;
    QString dOrderEffectivePrice() const;
    // The exchange's answers, from the order-status handler.
    // A refusal (a reply that names no order, or a reject of the awaited one) keeps the order's
    // fields for another try, clears the PIN, puts the focus on it and shows the reason.
    void onOrderEvent(const app::order_status::OrderStatusFields& event);
    void onOrderReply(const QString& kind, const QString& reason = QString());

Q_SIGNALS:
    void sideChanged();
    void marketChanged();
    void orderTypeChanged();
    void fieldsChanged();
    void rememberPinChanged();
    void sendingChanged(bool sending);
    void errorTextChanged();
    void noticeTextChanged();
    void quoteChanged();
    void accountCodesChanged();
    void buyingPowerChanged();
    void revisionChanged(int revision);
    // The price field was written from the quote (the price fill-in), not typed.
    void priceFilled();
    // The view moves the keyboard focus (after the current frame) and, for the volume field,
    // selects its whole text.
    void focusRequested(app::orders::OrderFormField field);

private:
    bool showDOrderValidationError(const QString& message, OrderFormField focus);
    void setErrorText(const QString& text, std::optional<OrderFormField> field = std::nullopt);
    void recheckErrorOf(OrderFormField field);
    std::optional<QString> checkOf(OrderFormField field) const;
    void setNoticeText(const QString& text);
    void setSending(bool on);
    void bumpRevision();
    void requestFocus(OrderFormField field);
    void endWait();
    void refuseAwaitedOrder(const QString& reason);
    void dropBuyingPowerOfAnotherOrder();
    QString currentKey() const;
    OrderSender* sender() const;
    OrderFeed* feed() const;
    SendOrderEntity buildEntity() const;

    Ports m_ports;
    QString m_feedId;
    std::optional<QString> m_fixedSide;
    QString m_side = QStringLiteral("BUY");
    QString m_market = QStringLiteral("REG");
    QString m_orderType = QStringLiteral("Limit");
    QString m_volume, m_scrip, m_price, m_limitPrice, m_account, m_pin;
    bool m_rememberPin = false;
    bool m_sending = false;
    bool m_scripFirst = false;
    QString m_errorText;
    std::optional<OrderFormField> m_errorField;
    bool m_volumeQuickFilled = false;
    QString m_noticeText;
    OrderFormQuote m_quote;
    std::optional<QString> m_feedKey;
    QStringList m_accountCodes;
    bool m_accountCodesLoaded = false;
    PinFieldBinding* m_pinBinding = nullptr;
    std::optional<QString> m_pendingFillKey;
    QString m_priceTextAtFillRequest;
    quint64 m_symbolTimer = 0;
    quint64 m_accountTimer = 0;
    quint64 m_ackTimer = 0;
    BuyingPowerEntity m_buyingPower;
    // The symbol and account the shown buying power was loaded for.
    std::pair<QString, QString> m_buyingPowerFor;
    quint64 m_lastBuyingPowerRequest = 0;
    int m_revision = 0;
    int m_shownForms = 0;
    bool m_formsReported = false; // no form said anything yet: the ticket follows its symbol
    QString m_fixOrderTypeCode = QStringLiteral("2");
    QString m_fixTimeInForceCode = QStringLiteral("0");
    std::optional<OrderFormField> m_lastFocused;
    std::optional<OrderFormField> m_pendingFocus;
    struct AwaitedAnswer {
        QString account;
        QString symbol;
        // What the hand-over cleared, given back when the order is refused.
        QString volume;
        QString price;
    };
    std::optional<AwaitedAnswer> m_awaited;
};

} // namespace app::orders
