#pragma once

#include <QHash>
#include <QMetaType>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <array>
#include <optional>

namespace app::order_status {

// The fields of an order event.
enum class OrderField : quint8 {
    HouseOrderId,
    CumQty,
    TicketNo,
    LastPrice,
    FilledQty,
    ExchOrderId,
    OrderedQty,
    OrderStatus,
    OrderType,
    OrigHouseOrderId,
    Price,
    Side,
    Symbol,
    Msg,
    Time,
    StopPrice,
    ErrorCode,
    ExecType,
    RemainingQty,
    DisclosedVolume,
    MarketType,
    TerminalNo,
    ClientCode,
};
inline constexpr int kOrderFieldCount = int(OrderField::ClientCode) + 1;

// Their names, as the field map and the notices spell them.
namespace fields {
inline const QString kHouseOrderId = QStringLiteral("HOUSE_ORDER_ID");
inline const QString kCumQty = QStringLiteral("ORDER_CUM_QTY");
inline const QString kTicketNo = QStringLiteral("ticketNo");
inline const QString kLastPrice = QStringLiteral("ORDER_LAST_PRICE");
inline const QString kFilledQty = QStringLiteral("FILLED_QTY");
inline const QString kExchOrderId = QStringLiteral("EXCH_ORDER_ID");
inline const QString kOrderedQty = QStringLiteral("ORDERED_QTY");
inline const QString kOrderStatus = QStringLiteral("orderStatus");
inline const QString kOrderType = QStringLiteral("ORDER_TYPE");
inline const QString kOrigHouseOrderId = QStringLiteral("origHOrderId");
inline const QString kPrice = QStringLiteral("ORDER_PRICE");
inline const QString kSide = QStringLiteral("ORDER_SIDE");
inline const QString kSymbol = QStringLiteral("SECURITY_SYMBOL");
inline const QString kMsg = QStringLiteral("msg");
inline const QString kTime = QStringLiteral("ORDER_TIME");
inline const QString kStopPrice = QStringLiteral("ORDER_STOP_PRICE");
inline const QString kErrorCode = QStringLiteral("ERROR_CODE");
inline const QString kExecType = QStringLiteral("EXEC_TYPE");
inline const QString kRemainingQty = QStringLiteral("REMAINING_QTY");
inline const QString kDisclosedVolume = QStringLiteral("DISCLOSED_VOLUME");
inline const QString kMarketType = QStringLiteral("MARKET_TYPE");
inline const QString kTerminalNo = QStringLiteral("HOUSE_TERMINAL_NO");
inline const QString kClientCode = QStringLiteral("CLIENT_CODE");

inline const QString kCancelRefused = QStringLiteral("CANORDREJ");
inline const QString kChangeRefused = QStringLiteral("CHGORDREJ");
} // namespace fields

// One parsed order event: the fields whose tags were present, each with its text. It reads like a
// map from field name to text; the stores address fields by `OrderField`, which costs neither a
// hash nor an allocation per field.
class OrderStatusFields {
public:
    OrderStatusFields();
    OrderStatusFields(std::initializer_list<std::pair<QString, QString>> entries);

    bool contains(OrderField f) const { return d->present & bit(f); }
    // The text, or a null text when absent.
    QString value(OrderField f) const { return contains(f) ? d->values[int(f)] : QString(); }
    // The text or none: absent and empty are told apart.
    const QString* find(OrderField f) const { return contains(f) ? &d->values[int(f)] : nullptr; }
    // The text, or a shared empty text when absent: no copy is made.
    const QString& ref(OrderField f) const {
        static const QString none;
        return contains(f) ? d->values[int(f)] : none;
    }
    void insert(OrderField f, const QString& text);
    void insert(OrderField f, QString&& text);
    void remove(OrderField f);
    int size() const;
    bool isEmpty() const { return d->present == 0; }

    // The map form, by field name.
    static QString nameOf(OrderField f);
    static std::optional<OrderField> fieldNamed(const QString& name);
    bool contains(const QString& name) const;
    QString value(const QString& name) const;
    QHash<QString, QString> toMap() const;

    bool operator==(const OrderStatusFields& other) const;

private:
    static quint32 bit(OrderField f) { return quint32(1) << int(f); }
    // Shared on copy: one event is handed to both stores, their queues and the order forms.
    struct Data : QSharedData {
        std::array<QString, kOrderFieldCount> values;
        quint32 present = 0;
    };
    QSharedDataPointer<Data> d;
};

} // namespace app::order_status

// QString is relocatable, so the event can be moved in memory when a list grows.
Q_DECLARE_TYPEINFO(app::order_status::OrderStatusFields, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(app::order_status::OrderStatusFields)
