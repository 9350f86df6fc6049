/*
 * Joins the toolbar's search box to the market watch through two callbacks, one for the offers and
 * one for the pick. Both look up their services at each call, so the registry must outlive the
 * box.
 */
#include "app/desktop/ui/toolbar_symbol_search.h"

#include "app/core/registry/service_registry.h"
#include "app/watch/favourite_symbol_options.h"
#include "app/watch/reference_data.h"
#include "app/watch/watch_selection.h"

namespace app::desktop::ui {

workspace::ui::ToolbarSymbolSearch marketWatchSymbolSearch(core::ServiceRegistry& registry) {
    core::ServiceRegistry* reg = &registry;
    workspace::ui::ToolbarSymbolSearch search;
    search.offers = [reg](const QString& typed) {
        // Only tables already made: a lookup must not start a session's loads.
        auto reference = watch::currentReferenceData(*reg);
        // No table and a table still loading look the same to the user: an empty list of offers.
        if (!reference || !reference->master().isLoaded())
            return QList<watch::SymbolEntity>();
        return watch::matchFavouriteSymbolOptions(reference->master(), typed,
                                                  watch::FavouriteSymbolOptionsModel::kLimit);
    };
    // An empty answer means the symbol was revealed; otherwise it is the message to show, such as
    // "ABC is not in the market watch". A missing panel gives that message too.
    search.reveal = [reg](const QString& market, const QString& symbol) -> QString {
        auto hub = watch::findWatchSelectionHub(*reg);
        watch::WatchController* controller = hub ? hub->controller() : nullptr;
        if (controller && controller->revealShownSymbol(market, symbol))
            return {};
        return symbol + QStringLiteral(" is not in the market watch");
    };
    return search;
}

} // namespace app::desktop::ui
