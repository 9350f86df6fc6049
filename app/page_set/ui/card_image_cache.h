#pragma once

#include "app/connections/symbol_quote.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

class QPainter;
class QWidget;

namespace app::page_set::ui {

// The short symbol cards of a market list, each painted once into an image of its own and
// drawn from it again while nothing it shows has changed. A market tab sorted by a figure moves
// most shown rows on most ticks, so most cards painted in a window show what they showed
// before, only at another place. The image holds the card over the list's own background, so
// drawing it gives the pixels painting the card there gives; where that cannot hold (a
// background that is not one solid colour, a style sheet, a scaled or fractional painter, a
// window whose pixels are not 32-bit) the card is painted as before.
class CardImageCache {
public:
    // Everything a card's pixels depend on.
    struct Inputs {
        connections::SymbolQuote row;
        QRgb lastPrice = 0;
        qint64 logo = 0; // the logo image's cache key; 0: the letters
        bool selected = false;
        QSize size;
        QFont font;
        ui_kit::ui::ThemeColors colours;
        bool operator==(const Inputs& other) const;
    };

    // The format of the images a card painted through `p` on the list's viewport can come
    // from; Format_Invalid where none can.
    static QImage::Format imageFormat(const QPainter& p, const QWidget* viewport);

    // Draws the card of `key` at `rect` from its image, painting the image with `paint` first
    // when the inputs differ from those it was painted with.
    void draw(QPainter& p, const QRect& rect, const QString& key, Inputs inputs,
              const QWidget* viewport, QImage::Format format,
              const std::function<void(QPainter&, const QRect&)>& paint);

    // At most this many images are kept: the least recently drawn go first.
    void setLimit(int limit) { m_limit = qMax(1, limit); }
    int size() const { return int(m_entries.size()); }
    void clear() { m_entries.clear(); }
    // How many draws came from a kept image, and how many painted one.
    qint64 hits() const { return m_hits; }
    qint64 misses() const { return m_misses; }

private:
    struct Entry {
        Inputs inputs;
        QRgb ground = 0;
        QImage image;
        qint64 used = 0;
    };
    void dropOldest();

    QHash<QString, Entry> m_entries;
    int m_limit = 24;
    qint64 m_clock = 0;
    qint64 m_hits = 0;
    qint64 m_misses = 0;
};

} // namespace app::page_set::ui
