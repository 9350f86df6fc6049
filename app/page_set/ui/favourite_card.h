#pragma once

#include "app/connections/symbol_quote.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <array>

class QPainter;

namespace app::ui_kit::ui {
struct ThemeColors;
}

namespace app::page_set::ui {

// Where a favourite card puts its parts in `rect`, for a body text line `lineHeight` high. The
// first line is split 1 : 3 : 3 (market code over the logo, the symbol, the price); the second
// and third 1 : 1 (low and high, then volume, on the left; the bid, then the ask, boxes on the
// right, volume and price in two equal boxes).
struct FavouriteCardGeometry {
    QRect market, middle, price; // the three columns of the first line
    QRect marketCode, logo;      // in `market`
    QRect priceBox, change;      // in `price`
    QRect lowHigh, bidBoxes;     // second line
    QRect volume, askBoxes;      // third line
    QRect bidVolume, bidPrice, askVolume, askPrice;
};
FavouriteCardGeometry favouriteCardGeometry(const QRect& rect, int lineHeight);
int favouriteCardHeight(int lineHeight);

// What a card is painted with besides its quote: the last price box's colour (amber while it
// flashes), the four bid and ask box backgrounds (bid volume, bid price, ask volume, ask
// price), the logo (null: its letters) and whether it is selected.
struct FavouriteCardLook {
    QColor lastPrice;
    std::array<QColor, 4> boxes;
    QImage logo;
    bool selected = false;
};

void paintFavouriteCard(QPainter& p, const QRect& rect, const QFont& font,
                        const connections::SymbolQuote& q, const FavouriteCardLook& look,
                        const ui_kit::ui::ThemeColors& colours);

// The short symbol row of the market lists: the favourite card's first line alone, the volume
// under the code in place of the name.
int shortSymbolCardHeight(int lineHeight);
FavouriteCardGeometry shortSymbolCardGeometry(const QRect& rect, int lineHeight);
void paintShortSymbolCard(QPainter& p, const QRect& rect, const QFont& font,
                          const connections::SymbolQuote& q, const FavouriteCardLook& look,
                          const ui_kit::ui::ThemeColors& c);

} // namespace app::page_set::ui
