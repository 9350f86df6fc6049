#pragma once

#include "app/orders/order_form_ports.h"
#include "app/watch/cap_lock.h"
#include "app/watch/reference_data_loader.h"
#include "app/watch/symbol_master.h"
#include "app/watch/watch_api.h"

#include <QCoroTask>
#include <QObject>
#include <functional>
#include <memory>

namespace app::orders {

// The symbol master list and the day's price bands as the order forms read them. The window's
// order entry keeps its own copy, loaded once after sign-in (and again on demand), so that the
// forms work whether or not a market-watch panel is open.
class OrderReferenceData : public QObject, public SymbolDirectory, private watch::WatchNotifier {
    Q_OBJECT
public:
    using FirstWatchSymbol = std::function<std::optional<std::pair<QString, QString>>()>;

    OrderReferenceData(watch::WatchApi& api, watch::WatchEndpoints endpoints,
                       watch::WatchLogFn log = {}, QObject* parent = nullptr);

    // The market watch's first row, when one is open; the first master row stands in otherwise.
    void setFirstWatchSymbol(FirstWatchSymbol fn) { m_firstWatch = std::move(fn); }

    QCoro::Task<> load();
    bool isLoaded() const { return m_master.isLoaded(); }
    watch::SymbolMaster& master() { return m_master; }
    watch::CapLockTable& capLock() { return m_capLock; }

    bool isListedSymbol(const QString& symbol) const override;
    bool isFutureSymbol(const QString& symbol) const override;
    QString cotStatus(const QString& market, const QString& symbol) const override;
    PriceBand priceBand(const QString& market, const QString& symbol) const override;
    std::optional<std::pair<QString, QString>> firstWatchlistSymbol() const override;

Q_SIGNALS:
    void loaded();

private:
    void showToast(const QString& text) override;

    watch::WatchLogFn m_log;
    watch::SymbolMaster m_master;
    watch::CapLockTable m_capLock;
    watch::ReferenceDataLoader m_loader;
    FirstWatchSymbol m_firstWatch;
};

} // namespace app::orders
