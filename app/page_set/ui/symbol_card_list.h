#pragma once

#include "app/page_set/ui/home_tab.h"

#include <QList>

class QListWidget;

namespace app::page_set {
struct HomeMover;
}

namespace app::page_set::ui {

// The Home tab's lists of short symbol rows: one row per mover, or 30 loading rows while the
// list is still empty. The first row has 10 extra pixels above it and the tenth 10 below it;
// rows stand 8 apart.
struct SymbolCardList {
    static constexpr int kPlaceholderRows = 30;
    static constexpr int kEdgeSpace = 10;
    static constexpr int kGap = 8;
    static int extraAbove(int index) { return index == 0 ? kEdgeSpace : 0; }
    static int extraBelow(int index) { return index == 9 ? kEdgeSpace : 0; }
};

// Fills `view` as a symbol card list; the rows keep the movers' own drawing (with their logos
// when `logos` has a cache).
void fillSymbolCardList(QListWidget* view, const QList<HomeMover>& rows,
                        const MoverLogos& logos = {});

} // namespace app::page_set::ui
