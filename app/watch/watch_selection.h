#pragma once

#include "app/watch/market_watch_selection.h"
#include "app/watch/symbol_master.h"
#include "app/watch/watch_controller.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace app::core {
class ServiceRegistry;
}

namespace app::watch {

// The window's market watch as the order commands read it (F1, the buy keys, the Buy panel's
// prefill). It outlives the market-watch panel: the panel attaches its controller and the way to
// read each grid's current row when it is made, and detaches when it ends; without a panel the
// selection is empty.
class WatchSelectionHub : public MarketWatchSelection {
public:
    using Grid = MarketWatchSelection::Grid;
    // The cells of a grid's current row by field name; none without a current row.
    using RowReader = std::function<std::optional<QVariantMap>(Grid)>;

    void attach(WatchController* controller, const SymbolMaster* master, RowReader reader);
    // Only the panel that attached last detaches.
    void detach(const WatchController* controller);
    bool isAttached() const { return !m_controller.isNull(); }
    // The attached panel's controller, or nullptr.
    WatchController* controller() const { return m_controller; }

    int tabIndex() const override;
    bool isCardStyle() const override;
    std::optional<QVariantMap> currentGridRow(Grid grid) const override;
    QString selectedSymbol() const override;
    QString selectedMarket() const override;
    QList<QuoteRow> quoteRows() const override;
    QString preferredMarketOfSymbol(const QString& symbol) const override;

private:
    QPointer<WatchController> m_controller;
    const SymbolMaster* m_master = nullptr;
    RowReader m_reader;
};

// Registers the window's hub (once; later calls give the same one). It must be in place before
// the terminal page reads the market-watch selection.
std::shared_ptr<WatchSelectionHub> registerWatchSelectionHub(core::ServiceRegistry& registry);
// The registered hub, or nullptr.
std::shared_ptr<WatchSelectionHub> findWatchSelectionHub(core::ServiceRegistry& registry);

} // namespace app::watch
