#pragma once

#include "app/connections/symbol_quote.h"
#include "app/orders/buying_power.h"
#include "app/orders/order_dispatch.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

namespace engine {
class Clock;
}

namespace app::orders {

class BuyingPowerSource;
class OrderSender;

// The price band of one symbol as the day's table holds it (texts, possibly empty).
struct OrderPriceBand {
    QString lval;
    QString uval;
};

// The page-set order form: side, kind and type, the five inputs, the send checks and the
// slide-to-send state. Sending goes through the one message builder and sender of order entry.
class OrderDetailsController : public QObject {
    Q_OBJECT
public:
    enum class Kind { Buy, LBuy, Sell, SSell, LSell };

    struct Ports {
        std::function<QStringList()> accountCodes;
        std::function<QString()> marketState;
        std::function<OrderPriceBand(const QString& market, const QString& symbol)> band;
        std::function<QString(const QString& symbol)> cotStatus;
        std::function<OrderSender*()> sender;
        std::function<void(const QString& title, const QString& text)> errorToast;
        // Stores (remember on) or forgets (off) the PIN of the signed-in user.
        std::function<void(const QString& pin, bool remember)> rememberPin;
        std::function<void()> hideKeyboard;
        engine::Clock* clock = nullptr;
        // "/client/power"; without one the card keeps its start figures.
        BuyingPowerSource* buyingPower = nullptr;
        // A 3-second toast without title: the buying power's refusal or failure.
        std::function<void(const QString& text)> powerNotice;
        std::function<void(const QString& line)> log;
        // The start-up prefill: the stored default account (none when the session record is
        // missing or unsuccessful) and the PIN remembered for the session user.
        std::function<std::optional<QString>()> defaultAccount;
        std::function<std::optional<QString>()> readRememberedPin;
        // The order logs shown under the form start with the same account.
        std::function<void(const QString& account)> logsAccount;
    };

    OrderDetailsController(Ports ports, int sideIndex, const QString& symbolKey, bool leverage,
                           bool slideToSend, QObject* parent = nullptr);

    static inline const QStringList kSideNames = {QStringLiteral("Buy"), QStringLiteral("Sell")};
    static QString kindName(Kind kind);
    static bool isMarketStateOpenForOrders(const QString& state);
    static QString marketClosedText(const QString& state);

    int sideIndex() const { return m_side; }
    Kind kind() const { return m_side == 0 ? m_buyKind : m_sellKind; }
    QString orderType() const { return m_type; }
    QString symbolCode() const { return m_symbol; }
    QString marketCode() const { return m_market; }
    bool isFuture() const { return m_market == u"FUT"; }
    bool slideToSend() const { return m_slideToSend; }
    QList<Kind> offeredKinds() const;
    QStringList offeredTypes() const;
    // The price that goes out: the field, or the band limit of the side for a market order.
    QString effectiveOrderPrice() const;

    void selectOrderDetailsSideIndex(int index);
    void selectOrderDetailsSide(Kind kind);
    void selectOrderDetailsType(const QString& type);
    void stepOrderVolume(int step);
    void stepOrderPrice(int step);
    void stepOrderLimitPrice(int step);
    void toggleOrderDetailsRemember();
    // The default account into the form and the logs under it (when one is stored), and the
    // remembered PIN with its box (both cleared when none is remembered).
    void initOrderDetailsAccountAndPin();
    // A remembered PIN that arrived after the form opened; taken only while no PIN is typed.
    void offerRememberedPin(const QString& stored);
    void setQuote(const connections::SymbolQuote& quote);
    const connections::SymbolQuote& quote() const { return m_quote; }
    // The by-price book of the symbol, shown beside the form: its buy side in the Buy list, its
    // sell side in the Sell list, each redrawn on its own id.
    void setDepth(const connections::MarketDepthBook& book);
    const connections::MarketDepthBook& depth() const { return m_depth; }

    // The typed fields. An account of the user's list that differs from the last one asked for
    // loads its buying power; price and volume recompute the figures.
    void setAccountText(const QString& text);
    // What the account field suggests: the signed-in user's accounts in the server's order.
    QStringList accountSuggestionSource() const;
    void setPriceText(const QString& text);
    void setVolumeText(const QString& text);
    // Asks "/client/power" for the symbol and the account field (upper case), when online.
    void loadOrderDetailsBuyingPower();

    // The buying-power card: its title and its (label, value) rows as shown.
    QString buyingPowerTitle() const;
    QList<QPair<QString, QString>> buyingPowerRows() const;
    const BuyingPowerEntity& buyingPower() const { return m_power; }
    const MaxOrderQuantity& maxOrderQuantity() const { return m_max; }
    QString balanceFigure() const { return m_balance; }
    QString maxQuantityText() const { return m_maxText; }
    QString orderAmountEstimate() const { return m_amount; }
    QString availableQuantity() const { return m_available; }

    // The first failing check shows its toast; true when all pass.
    bool validateOrderDetailsForm();
    // Validates, then sends; the outcome of the send, or nullopt when a check failed.
    std::optional<DispatchResult::Outcome> submit();

    double slidePosition() const { return m_slide; }
    bool slideCompleted() const { return m_completed; }
    void dragSlide(double dx);
    void releaseSlide();

    static constexpr double kSlideEnd = 150.0;
    static constexpr int kSlideResetMs = 300;

    QString volume, price, limitPrice, account, pin;
    bool remember = false;

Q_SIGNALS:
    void updated(const QStringList& ids);

private:
    void prefillPrice(int side);
    DispatchResult::Outcome sendOrderDetailsOrder();
    void showError(const QString& title, const QString& text) const;
    bool bandRefuses(const QString& value, const QString& label) const;
    // Every figure of the card from the held reply and the fields; a price that is not a
    // number leaves the price-dependent figures as they were.
    void refreshFigures();
    void showPowerNotice(const QString& text) const;

    Ports m_ports;
    int m_side = 0;
    Kind m_buyKind = Kind::Buy;
    Kind m_sellKind = Kind::Sell;
    Kind m_startBuy = Kind::Buy;
    Kind m_startSell = Kind::Sell;
    QString m_type = QStringLiteral("Limit");
    QString m_symbol;
    QString m_market;
    bool m_slideToSend = true;
    connections::SymbolQuote m_quote;
    int m_lastPrefillSide = -1;
    double m_slide = 0;
    bool m_completed = false;
    connections::MarketDepthBook m_depth;
    BuyingPowerEntity m_power;
    MaxOrderQuantity m_max;
    QString m_balance = QStringLiteral("0.00");
    QString m_maxText = QStringLiteral("0");
    QString m_amount = QStringLiteral("0.00");
    QString m_available = QStringLiteral("0.00");
    QString m_lastPowerAccount;
    quint64 m_powerRequest = 0;
};

} // namespace app::orders
