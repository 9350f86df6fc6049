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

    // The market watch's first row, when one is open; the first master row stands in otherwise.
    void setFirstWatchSymbol(FirstWatchSymbol fn) { m_firstWatch = std::move(fn); }

    // True once the session's master list has loaded.
    bool isLoaded() const;

    bool isListedSymbol(const QString& symbol) const override;
    bool isFutureSymbol(const QString& symbol) const override;
    QString cotStatus(const QString& market, const QString& symbol) const override;
    PriceBand priceBand(const QString& market, const QString& symbol) const override;
    std::optional<std::pair<QString, QString>> firstWatchlistSymbol() const override;

private:
    Source m_source;
    FirstWatchSymbol m_firstWatch;
};

} // namespace app::orders
