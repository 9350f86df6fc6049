#pragma once

#include "app/orders/order_form_ports.h"

#include <functional>
#include <memory>

namespace app::watch {
class ReferenceData;
}

namespace app::orders {

// The symbol master list and the day's price bands as the order forms read them: the signed-in
// session's own tables, looked up at each read. The order entry may outlive one session, so it
// holds none of them: after sign-out it reads nothing, and the next user's tables once they exist.
class OrderReferenceData : public SymbolDirectory {
public:
    using Source = std::function<std::shared_ptr<const watch::ReferenceData>()>;
    using FirstWatchSymbol = std::function<std::optional<std::pair<QString, QString>>()>;

    explicit OrderReferenceData(Source source);

    // The first usable key of the user's first watch list; without one the ticket stays empty.
    void setFirstWatchSymbol(FirstWatchSymbol fn) { m_firstWatch = std::move(fn); }

    // True once the session's master list has loaded.
    bool isLoaded() const;

    bool isListedSymbol(const QString& symbol) const override;
    bool isFutureSymbol(const QString& symbol) const override;
    QString cotStatus(const QString& market, const QString& symbol) const override;
    PriceBand priceBand(const QString& market, const QString& symbol) const override;
    std::optional<std::pair<QString, QString>> firstWatchlistSymbol() const override;

    // The first key of the first list whose "_" has text on both sides, as (market, symbol); a
    // key kept as its JSON text is read as that text first. Later lists are never looked at.
    static std::optional<std::pair<QString, QString>>
    firstSymbolOfFirstList(const QList<QStringList>& listKeys);

private:
    Source m_source;
    FirstWatchSymbol m_firstWatch;
};

} // namespace app::orders
