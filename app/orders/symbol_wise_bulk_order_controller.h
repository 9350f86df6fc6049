#pragma once

#include "app/core/net/api_request.h"
#include "app/orders/symbol_wise_position.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace engine {
class Clock;
}
namespace app::ui_kit {
class ToastPresenter;
}
namespace app::ui_kit::columns {
class ColumnLayoutStore;
}
namespace app::watch {
class WatchApi;
struct SymbolEntity;
} // namespace app::watch
namespace app::order_status {
class DesktopOrderStatusHandler;
class OrderStatusFields;
} // namespace app::order_status

namespace app::orders {

class OrderSender;
class PinFieldBinding;
class RememberedPin;

// One entry of the symbol field's list.
struct SymbolSuggestion {
    QString code;
    QString name;
};

// What the dealer's Take Up / Liquidation tool reaches. A null pointer or an empty function is
// "not there": no api means no connection, no sender means not connected, no phase reads as "no
// status received yet", which lets orders through as the exchange decides.
struct SymbolWiseBulkPorts {
    watch::WatchApi* api = nullptr;
    QString privatePrefix;
    // The holdings load through the window's use case (the request's path carries the query);
    // none sends it as a GET of the api.
    std::function<QCoro::Task<SymbolWisePositionResponse>(core::ApiRequestParams)> fetchInventory;
    std::function<QList<watch::SymbolEntity>()> symbols;
    // The day's band of a symbol in a market: (lower lock, upper cap), empty when unknown.
    std::function<std::pair<QString, QString>(const QString& market, const QString& symbol)> band;
    std::function<QString()> marketPhase;
    std::function<OrderSender*()> sender;
    RememberedPin* rememberedPin = nullptr;
    engine::Clock* clock = nullptr;
    ui_kit::ToastPresenter* toasts = nullptr;
    ui_kit::columns::ColumnLayoutStore* columns = nullptr;
    order_status::DesktopOrderStatusHandler* orderEvents = nullptr;
    std::function<void(const QString&)> log;
};

// The state and rules of the dealer's bulk Take Up (buy for many clients) and Liquidation (sell
// for many clients) of one symbol at one price.
class SymbolWiseBulkOrderController : public QObject {
    Q_OBJECT
public:
    static constexpr int kSendGapMs = 150;
    static constexpr int kToastMs = 4000;
    static constexpr double kMinColumnWidth = 50;
    static constexpr double kMaxColumnWidth = 400;
    static inline const QString kColumnsKey = QStringLiteral("symbolWisePosition.v2");

    // What became of one client's order in the last send.
    struct Outcome {
        enum Kind { Sent, Accepted, Refused, NotSent };
        Kind kind = Sent;
        QString reason;
    };
    enum class Focus { Symbol, UptoPrice, VolPercent };

    explicit SymbolWiseBulkOrderController(SymbolWiseBulkPorts ports, QObject* parent = nullptr);
    ~SymbolWiseBulkOrderController() override;

    // Reads the saved column widths and binds the PIN field to the remembered PIN.
    void start();

    // Rules.
    QString operationSide() const { return m_side; }
    bool isTakeUpSelected() const { return m_side == QLatin1String("BUY"); }
    std::optional<double> uptoPriceValue() const;
    double bulkOrderPriceForClient(const SymbolWisePositionRow& row) const;
    qint64 maximumBulkVolumeForClient(const SymbolWisePositionRow& row) const;
    qint64 bulkOrderVolumeForClient(const SymbolWisePositionRow& row) const;
    double bulkOrderValueForClient(const SymbolWisePositionRow& row) const;
    QList<SymbolWisePositionRow> tickedClientsWithVolume() const;
    bool areAllClientsTicked() const;
    QString marketOfSymbol(const QString& symbol) const;
    std::pair<QString, QString> priceBandOfSymbol(const QString& symbol) const;
    bool isMarketOpenForDesktopOrders() const;
    QString bulkMaximumLabel() const;
    QString bulkVolumeLabel() const;
    QString bulkValueLabel() const;
    QString bulkPercentLabel() const;
    double totalNetQty() const;
    // The symbol field's suggestions from the session's master list.
    QList<SymbolSuggestion> symbolSuggestions(const QString& typed) const;
    // Over every row, or over the ticked ones once a client is ticked.
    double summaryValue() const;

    // State.
    QString symbolText() const { return m_symbolText; }
    void setSymbolText(const QString& text);
    QString uptoPriceText() const { return m_uptoPrice; }
    // Every change of the price moves the computed volumes.
    void setUptoPriceText(const QString& text);
    QString volPercentText() const { return m_volPercent; }
    void setVolPercentText(const QString& text) { m_volPercent = text; }
    double appliedPercent() const { return m_appliedPercent; }
    QString pinText() const { return m_pin; }
    void setPinText(const QString& text);
    bool rememberPin() const { return m_rememberPin; }
    void setRememberPin(bool on);
    bool isLoading() const { return m_loading; }
    bool isLoaded() const { return m_loaded; }
    bool isSending() const { return m_sending; }
    int sentCount() const { return m_sentCount; }
    int sendTotal() const { return m_sendTotal; }
    QString loadedSymbol() const { return m_loadedSymbol; }
    QString errorText() const { return m_error; }
    const SymbolWisePositionResponse& positionReply() const { return m_reply; }
    const QSet<QString>& tickedClients() const { return m_ticked; }
    const QHash<QString, qint64>& volumeOverrides() const { return m_overrides; }
    std::optional<Outcome> outcomeOf(const QString& clientCode) const;
    static QString outcomeText(const Outcome& o);
    int dataRevision() const { return m_dataRevision; }
    int recalcRevision() const { return m_recalcRevision; }

    // Commands.
    void selectOperationMode(const QString& side);
    void applyVolumePercent();
    qint64 setBulkVolumeOverride(const SymbolWisePositionRow& row, qint64 typed);
    void bumpBulkRecalc();
    void toggleClientTick(const QString& clientCode);
    void toggleAllClientTicks();
    QCoro::Task<> loadSymbolWisePosition();
    // One order per ticked client with a volume, kSendGapMs apart; the task ends after the last.
    QCoro::Task<> sendSymbolWiseBulkOrders();

    double bulkColumnWidth(const QString& key, double fallback) const;
    void setBulkColumnWidth(const QString& key, double width);

Q_SIGNALS:
    // Rows replaced or the operation changed (dataRevision).
    void rowsChanged();
    // Volumes, maxima, values, ticks or outcomes moved; the rows stay.
    void figuresChanged();
    // Busy flags, counts, error line, PIN fields, column widths.
    void stateChanged();
    void focusRequested(app::orders::SymbolWiseBulkOrderController::Focus focus);

private:
    std::optional<watch::SymbolEntity> masterRow(const QString& symbol) const;
    bool priceOutsideBand(const std::pair<QString, QString>& band, double price) const;
    void setError(const QString& text);
    void log(const QString& line) const;
    void onOrderEvent(const order_status::OrderStatusFields& event);
    QCoro::Task<> waitMs(int ms);

    SymbolWiseBulkPorts m_ports;
    QString m_side = QStringLiteral("BUY");
    QString m_symbolText;
    bool m_loading = false;
    bool m_loaded = false;
    QString m_loadedSymbol;
    SymbolWisePositionResponse m_reply;
    int m_dataRevision = 0;
    QString m_uptoPrice;
    QString m_volPercent = QStringLiteral("100");
    double m_appliedPercent = 100;
    int m_recalcRevision = 0;
    QHash<QString, qint64> m_overrides;
    QSet<QString> m_ticked;
    QHash<QString, double> m_widths;
    QString m_pin;
    bool m_rememberPin = false;
    PinFieldBinding* m_pinBinding = nullptr;
    bool m_sending = false;
    int m_sentCount = 0;
    int m_sendTotal = 0;
    QString m_error;
    QHash<QString, Outcome> m_outcomes;
    // Orders of the last send still waiting for the exchange's first answer, by client code
    // (upper case), with the symbol they were for.
    QHash<QString, QString> m_awaiting;
};

// The symbol field's list: code matches before name matches, at most 40.
QList<SymbolSuggestion> symbolSuggestionsFor(const QList<watch::SymbolEntity>& master,
                                             const QString& typed);
inline constexpr int kMaxSymbolSuggestions = 40;

// The nearest whole number (halves away from zero), grouped "#,##0".
QString formatWholeNumber(double value);
// Commas removed, then a number; 0 when it is none.
double parseAmountIgnoringCommas(const QString& text);

} // namespace app::orders
