/*
 * Stores each field's text in the slot numbered by its enum value and marks it with a bit in
 * `present`, so the two must change together. Copies share one block until `insert` or `remove`
 * writes through the pointer, which detaches it first. The calls by name scan the name table for
 * the slot and go on from there.
 */
#include "app/order_status/order_status_fields.h"

namespace app::order_status {

namespace {
// The index is the enum value, so the order must follow OrderField: FilledQty is 4 and takes the
// fifth entry.
const QString* const kNames[kOrderFieldCount] = {
    &fields::kHouseOrderId, &fields::kCumQty,
    &fields::kTicketNo,     &fields::kLastPrice,
    &fields::kFilledQty,    &fields::kExchOrderId,
    &fields::kOrderedQty,   &fields::kOrderStatus,
    &fields::kOrderType,    &fields::kOrigHouseOrderId,
    &fields::kPrice,        &fields::kSide,
    &fields::kSymbol,       &fields::kMsg,
    &fields::kTime,         &fields::kStopPrice,
    &fields::kErrorCode,    &fields::kExecType,
    &fields::kRemainingQty, &fields::kDisclosedVolume,
    &fields::kMarketType,   &fields::kTerminalNo,
    &fields::kClientCode,
};
} // namespace

OrderStatusFields::OrderStatusFields()
    : d(new Data) {}

OrderStatusFields::OrderStatusFields(std::initializer_list<std::pair<QString, QString>> entries)
    : d(new Data) {
    // A name outside the table is dropped, and a repeated name keeps its last text.
    for (const auto& [name, text] : entries) {
        if (const auto f = fieldNamed(name))
            insert(*f, text);
    }
}

void OrderStatusFields::insert(OrderField f, const QString& text) {
    d->values[int(f)] = text;
    d->present |= bit(f);
}

void OrderStatusFields::insert(OrderField f, QString&& text) {
    d->values[int(f)] = std::move(text);
    d->present |= bit(f);
}

void OrderStatusFields::remove(OrderField f) {
    // Equality compares the absent slots too, so a text left here would make equal events differ.
    d->values[int(f)] = QString();
    d->present &= ~bit(f);
}

int OrderStatusFields::size() const {
    return __builtin_popcount(d->present);
}

QString OrderStatusFields::nameOf(OrderField f) {
    return *kNames[int(f)];
}

std::optional<OrderField> OrderStatusFields::fieldNamed(const QString& name) {
    for (int i = 0; i < kOrderFieldCount; ++i) {
        if (*kNames[i] == name)
            return OrderField(i);
    }
    return std::nullopt;
}

bool OrderStatusFields::contains(const QString& name) const {
    const auto f = fieldNamed(name);
    return f && contains(*f);
}

QString OrderStatusFields::value(const QString& name) const {
    const auto f = fieldNamed(name);
    return f ? value(*f) : QString();
}

QHash<QString, QString> OrderStatusFields::toMap() const {
    QHash<QString, QString> out;
    for (int i = 0; i < kOrderFieldCount; ++i) {
        if (contains(OrderField(i)))
            out.insert(*kNames[i], d->values[i]);
    }
    return out;
}

bool OrderStatusFields::operator==(const OrderStatusFields& other) const {
    // Qt holds null and empty texts equal; the mask is what tells absent from empty.
    return d == other.d || (d->present == other.d->present && d->values == other.d->values);
}

} // namespace app::order_status
