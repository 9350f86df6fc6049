/*
 * Answers selection queries by forwarding them to the attached controller, row reader and symbol
 * master, and gives neutral values when no controller is there. The registry holds one hub under
 * its interface type, and the find function casts it back to the concrete class.
 */
#include "app/watch/watch_selection.h"

#include "app/core/registry/service_registry.h"

namespace app::watch {

void WatchSelectionHub::attach(WatchController* controller, const SymbolMaster* master,
                               RowReader reader) {
    m_controller = controller;
    m_master = master;
    m_reader = std::move(reader);
}

void WatchSelectionHub::detach(const WatchController* controller) {
    // When a new panel attaches before the old one detaches, the old one's late call must not
    // clear the new attachment.
    if (m_controller != controller)
        return;
    m_controller = nullptr;
    m_master = nullptr;
    m_reader = {};
}

int WatchSelectionHub::tabIndex() const {
    return m_controller ? m_controller->selectedTab() : 0;
}

bool WatchSelectionHub::isCardStyle() const {
    return m_controller && m_controller->isModernStyle();
}

std::optional<QVariantMap> WatchSelectionHub::currentGridRow(Grid grid) const {
    // The controller is tested first, so a reader left behind by a destroyed controller is not
    // called.
    if (!m_controller || !m_reader)
        return std::nullopt;
    return m_reader(grid);
}

QString WatchSelectionHub::selectedSymbol() const {
    return m_controller ? m_controller->selectedSymbol() : QString();
}

QString WatchSelectionHub::selectedMarket() const {
    return m_controller ? m_controller->selectedMarket() : QString();
}

QList<MarketWatchSelection::QuoteRow> WatchSelectionHub::quoteRows() const {
    QList<QuoteRow> rows;
    if (!m_controller)
        return rows;
    for (const QuoteTick& q : m_controller->quoteRows())
        rows.append({q.marketCode(), q.symbolCode()});
    return rows;
}

QString WatchSelectionHub::preferredMarketOfSymbol(const QString& symbol) const {
    // m_master is a plain pointer that does not notice destruction, so the tracked controller
    // pointer also decides whether it may be used.
    if (!m_controller || !m_master)
        return QStringLiteral("REG");
    return m_master->preferredMarketOfSymbol(symbol);
}

std::shared_ptr<WatchSelectionHub> registerWatchSelectionHub(core::ServiceRegistry& registry) {
    if (auto existing = findWatchSelectionHub(registry))
        return existing;
    auto hub = std::make_shared<WatchSelectionHub>();
    // Permanent: the terminal page is made anew after each sign-in; the hub stays the window's.
    registry.put<MarketWatchSelection>(hub, {}, true);
    return hub;
}

std::shared_ptr<WatchSelectionHub> findWatchSelectionHub(core::ServiceRegistry& registry) {
    // Gives nullptr both when nothing is registered and when the registered selection is of
    // another class.
    return std::dynamic_pointer_cast<WatchSelectionHub>(registry.tryFind<MarketWatchSelection>());
}

} // namespace app::watch
