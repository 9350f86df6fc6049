#pragma once

#include "app/ui_kit/ui/controls/index_cards.h"

#include <QList>

class QWidget;

namespace app::page_set {
class HomePageController;
}

namespace app::page_set::ui {

// The home controller's index rows as the slider's entries, in their order.
QList<ui_kit::ui::CompactIndexEntry> indexSliderEntries(const HomePageController& home);

// The slider of compact index cards that the Watchlist and Logs tabs show over the home
// controller's rows: it opens at the tab's own page (`page` of the controller), hands a turn to
// `selectHomeSliderPage` (which keeps it for the tab shown) and follows every refresh of the
// rows.
ui_kit::ui::IndexSliderCarousel* buildCompactIndexSlider(HomePageController& home,
                                                         int (HomePageController::*page)() const,
                                                         QWidget* parent);

} // namespace app::page_set::ui
