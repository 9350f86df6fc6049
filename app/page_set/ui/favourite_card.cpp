/*
 * Lays out and paints two symbol cards that share their first line. The geometry functions turn a
 * rectangle and a line height into named rectangles without needing a painter; the paint functions
 * work out the same geometry from their font and draw into it. Height and geometry use the same
 * constants and have to change together, because the first line gets only what the padding and the
 * box lines leave. The short card borrows the full card's geometry by passing a taller rectangle.
 */
#include "app/page_set/ui/favourite_card.h"

#include "app/core/format/number_format.h"
#include "app/page_set/page_set_watch_lists.h"
#include "app/ui_kit/display_rules/display_rules.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/index_cards.h"
#include "app/ui_kit/ui/controls/symbol_logo.h"

#include <QFontMetrics>
#include <QPainter>

namespace app::page_set::ui {

namespace {

constexpr int kPad = 6;
constexpr int kGap = 4;
constexpr int kLogoSize = 32;

// Splits `r` across in the given parts.
QList<QRect> splitAcross(const QRect& r, std::initializer_list<int> parts) {
    int total = 0;
    for (int p : parts)
        total += p;
    QList<QRect> out;
    int x = r.left(), used = 0;
    for (int p : parts) {
        used += p;
        // Each edge comes from the running sum, so rounding does not add up and the last part ends
        // on the rectangle's own right side. A width of 100 split 1 : 3 : 3 has its edges at 14,
        // 57 and 100, giving widths of 14, 43 and 43.
        const int right = r.left() + r.width() * used / total;
        out << QRect(x, r.top(), right - x, r.height());
        x = right;
    }
    return out;
}

QColor signColour(const QString& value, const ui_kit::ui::ThemeColors& c) {
    // fromRgba() keeps the number's alpha, which QColor's constructor from a number ignores.
    return QColor::fromRgba(ui_kit::display_rules::signColorForValue(value, c.light));
}

} // namespace

// A line height of 16 gives 12 of padding, 64 for the first line and 40 for the box lines, 116 in
// all. Below a line height of 12 the logo column is taller than four text lines and decides
// instead.
int favouriteCardHeight(int lineHeight) {
    // First line: the chips, the code and a name of up to two lines; then the two box lines.
    return 2 * kPad + qMax(4 * lineHeight, lineHeight + kLogoSize + kGap) + 2 * (lineHeight + kGap);
}

FavouriteCardGeometry favouriteCardGeometry(const QRect& rect, int lineHeight) {
    FavouriteCardGeometry g;
    const QRect inner = rect.adjusted(kPad, kPad, -kPad, -kPad);
    const int boxLine = lineHeight + kGap;
    // The first line takes what the two box lines leave, so extra height goes to it. In a card 116
    // high with a line height of 16, the inner height is 104 and 64 of it remains here.
    const int firstHeight = inner.height() - 2 * boxLine;
    const QList<QRect> first =
        splitAcross(QRect(inner.left(), inner.top(), inner.width(), firstHeight), {1, 3, 3});
    g.market = first.at(0);
    g.middle = first.at(1).adjusted(kGap, 0, -kGap, 0);
    g.price = first.at(2);
    g.marketCode = QRect(g.market.left(), g.market.top(), g.market.width(), lineHeight);
    // An inner width under 224 makes the first column narrower than 32, and the logo shrinks with
    // it to stay square.
    const int logo = qMin(kLogoSize, g.market.width());
    // QRect::bottom() is the last row inside the rectangle, so one is added to reach the first row
    // below it.
    g.logo = QRect(g.market.left(), g.marketCode.bottom() + 1 + kGap, logo, logo);
    g.priceBox = QRect(g.price.left(), g.price.top(), g.price.width(), lineHeight + kGap);
    g.change = QRect(g.price.left(), g.priceBox.bottom() + 1 + kGap, g.price.width(), lineHeight);
    const QRect second(inner.left(), inner.top() + firstHeight, inner.width(), boxLine);
    // Moved down by its own height, so the two box lines touch and end at the inner rectangle's
    // bottom.
    const QRect third = second.translated(0, boxLine);
    const QList<QRect> two = splitAcross(second, {1, 1});
    const QList<QRect> three = splitAcross(third, {1, 1});
    g.lowHigh = two.at(0);
    g.bidBoxes = two.at(1);
    g.volume = three.at(0);
    g.askBoxes = three.at(1);
    const QList<QRect> bid = splitAcross(g.bidBoxes, {1, 1});
    const QList<QRect> ask = splitAcross(g.askBoxes, {1, 1});
    g.bidVolume = bid.at(0);
    g.bidPrice = bid.at(1);
    g.askVolume = ask.at(0);
    g.askPrice = ask.at(1);
    return g;
}

namespace {

// The first line both cards share: the market above the logo, the status chips and the code
// with its Shariah mark over `under` (the name, or the volume in bold), the price box over the
// change.
struct FirstLine {
    // Wraps to two lines at most and is elided beyond that.
    QString under;
    // Chooses the colour too: bold text takes the main text colour, small text the muted one.
    bool underBold = false;
    QString change;
    QColor changeColour;
};

// Leaves the painter's font, pen and brush changed, so callers put it between save() and restore()
// and set their own before drawing more.
void paintFirstLine(QPainter& p, const FavouriteCardGeometry& g, const QFont& font,
                    const connections::SymbolQuote& q, const FavouriteCardLook& look,
                    const ui_kit::ui::ThemeColors& c, const FirstLine& line) {
    const QFontMetrics fm(font);
    QFont bold = font;
    bold.setBold(true);
    QFont small = font;
    // A font sized in pixels reports a negative point size, so a fixed 8 is used for it; a 10
    // point font gives 8.5.
    small.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * 0.85 : 8);
    p.setFont(bold);
    p.setPen(c.text);
    p.drawText(g.marketCode, Qt::AlignLeft | Qt::AlignVCenter, q.marketCode);
    ui_kit::ui::paintSymbolLogo(p, QRectF(g.logo), look.logo,
                                ui_kit::ui::symbolLogoLetters(q.symbolImg), c);

    // y runs down the middle column. Without status labels the code starts at the top; with them
    // it moves down by the chip row.
    int y = g.middle.top();
    const QStringList labels = watch_lists::securityStatusLabels(q.securityStatus);
    if (!labels.isEmpty()) {
        p.setFont(small);
        const QFontMetrics sm(small);
        int x = g.middle.left();
        for (const QString& label : labels) {
            const QColor tone = watch_lists::securityStatusWarns(label) ? c.falling() : c.rising();
            // The width is measured in the small font the label is drawn in, plus 4 on each side;
            // the height is that of a body line.
            const QRect chip(x, y, sm.horizontalAdvance(label) + 8, fm.height());
            p.setPen(Qt::NoPen);
            p.setBrush(ui_kit::ui::withAlpha(tone, 0.15));
            p.drawRoundedRect(chip, 4, 4);
            p.setPen(tone);
            p.drawText(chip, Qt::AlignCenter, label);
            x = chip.right() + 1 + kGap;
        }
        y += fm.height() + 2;
    }
    p.setFont(bold);
    p.setPen(c.text);
    const QRect code(g.middle.left(), y, g.middle.width(), fm.height());
    p.drawText(code, Qt::AlignLeft | Qt::AlignVCenter, q.symbolCode);
    if (q.isSharia == u"Y") {
        p.setPen(c.rising());
        // The mark starts behind the code, so the offset is measured in the bold font the code was
        // drawn with.
        p.drawText(
            code.adjusted(QFontMetrics(bold).horizontalAdvance(q.symbolCode) + kGap, 0, 0, 0),
            Qt::AlignLeft | Qt::AlignVCenter, watch_lists::kShariahMark);
    }
    const QFont& underFont = line.underBold ? bold : small;
    const QFontMetrics um(underFont);
    p.setFont(underFont);
    p.setPen(line.underBold ? c.text : c.muted);
    // Two text lines, or what the column has left if that is less, and never negative. In a column
    // 64 high with 16 high body lines, the chips take 18 and the code 16, which leaves 30 for the
    // text.
    const QRect under(g.middle.left(), code.bottom() + 1, g.middle.width(),
                      qMax(0, qMin(2 * um.lineSpacing(), g.middle.bottom() - code.bottom())));
    // Eliding works on a single line, so the room is counted as two widths, less one average
    // character for what the wrap loses: 115 wide with 6 per character gives 224.
    const QString elided =
        um.elidedText(line.under, Qt::ElideRight, 2 * under.width() - um.averageCharWidth());
    p.drawText(under, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, elided);

    p.setPen(Qt::NoPen);
    p.setBrush(look.lastPrice);
    p.drawRoundedRect(g.priceBox, 6, 6);
    p.setFont(bold);
    p.setPen(Qt::white);
    p.drawText(g.priceBox, Qt::AlignCenter, core::formatAmount(q.lastTradePrice));
    p.setPen(line.changeColour);
    p.drawText(g.change, Qt::AlignRight | Qt::AlignVCenter, line.change);
}

void paintCardBackground(QPainter& p, const QRect& rect, bool selected,
                         const ui_kit::ui::ThemeColors& c) {
    // The hint stays on for the rest of the card, until the caller's restore().
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(selected ? ui_kit::ui::withAlpha(c.accent, 0.12) : c.surface);
    // Drawn one pixel in on each side, so cards laid edge to edge stay two pixels apart.
    p.drawRoundedRect(QRectF(rect).adjusted(1, 1, -1, -1), 8, 8);
}

} // namespace

void paintFavouriteCard(QPainter& p, const QRect& rect, const QFont& font,
                        const connections::SymbolQuote& q, const FavouriteCardLook& look,
                        const ui_kit::ui::ThemeColors& c) {
    // Has to be the line height the card was sized with, or the parts will not fill the rectangle
    // as planned.
    const QFontMetrics fm(font);
    const FavouriteCardGeometry g = favouriteCardGeometry(rect, fm.height());
    QFont bold = font;
    bold.setBold(true);
    p.save();
    paintCardBackground(p, rect, look.selected, c);
    FirstLine first;
    first.under = q.symbolName;
    first.change = core::formatAmount(connections::formatTwoDecimals(q.netChange)) + u' ' +
                   ui_kit::ui::parenPercentText(q.netChangePercentage.toDouble());
    // Coloured by the sign of the amount; the short card goes by the percentage.
    first.changeColour = signColour(q.netChange, c);
    paintFirstLine(p, g, font, q, look, c, first);

    // Second and third lines.
    p.setFont(font);
    p.setPen(c.falling());
    const QString low =
        QStringLiteral("Lo: ") + core::formatAmount(connections::formatTwoDecimals(q.lowPrice));
    p.drawText(g.lowHigh, Qt::AlignLeft | Qt::AlignVCenter, low);
    p.setPen(c.rising());
    // The high starts 8 pixels after the measured end of the low. The painter is back on the plain
    // font, the one fm measures.
    p.drawText(g.lowHigh.adjusted(fm.horizontalAdvance(low) + 2 * kGap, 0, 0, 0),
               Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Hi: ") +
                   core::formatAmount(connections::formatTwoDecimals(q.highPrice)));
    p.setPen(c.text);
    const QString volumeLabel = QStringLiteral("Volume: ");
    p.drawText(g.volume, Qt::AlignLeft | Qt::AlignVCenter, volumeLabel);
    p.setFont(bold);
    // The label was drawn in the plain font, so fm gives its width although the figure is bold.
    p.drawText(g.volume.adjusted(fm.horizontalAdvance(volumeLabel), 0, 0, 0),
               Qt::AlignLeft | Qt::AlignVCenter, core::formatQuantity(q.volume));

    // Same order as look.boxes, and the tests on b below rely on it: 0 and 1 are the bid, 2 and 3
    // the ask, and the even ones are volumes.
    const std::array<QRect, 4> boxes{g.bidVolume, g.bidPrice, g.askVolume, g.askPrice};
    const std::array<QString, 4> texts{
        core::formatQuantity(q.bidVolume), core::formatAmount(q.bidPrice),
        core::formatQuantity(q.askVolume), core::formatAmount(q.askPrice)};
    for (int b = 0; b < 4; ++b) {
        const QRect box = boxes[b].adjusted(1, 1, -1, -1);
        p.setPen(Qt::NoPen);
        p.setBrush(look.boxes[b]);
        p.drawRoundedRect(box, 4, 4);
        // Bids in the bid blue, asks in the falling colour; volumes lean on the prices.
        p.setPen(b < 2 ? c.neutral() : c.falling());
        p.drawText(box.adjusted(4, 0, -4, 0),
                   (b % 2 == 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, texts[b]);
    }
    p.restore();
}

// A line height of 16 gives 12 + 52 = 64, with the logo column deciding; from 18 on, three text
// lines need as much or more.
int shortSymbolCardHeight(int lineHeight) {
    return 2 * kPad + qMax(3 * lineHeight, lineHeight + kLogoSize + kGap);
}

// The added height is what favouriteCardGeometry() takes off for its box lines, so the first line
// fills the card: 64 high at a line height of 16 becomes 104, less 12 of padding and 40 of box
// lines, which leaves 52.
FavouriteCardGeometry shortSymbolCardGeometry(const QRect& rect, int lineHeight) {
    // The favourite card's first line alone.
    const QRect taller = rect.adjusted(0, 0, 0, 2 * (lineHeight + kGap));
    FavouriteCardGeometry g = favouriteCardGeometry(taller, lineHeight);
    // These would lie below the card; emptied, they contain no point.
    g.lowHigh = g.bidBoxes = g.volume = g.askBoxes = QRect();
    g.bidVolume = g.bidPrice = g.askVolume = g.askPrice = QRect();
    return g;
}

void paintShortSymbolCard(QPainter& p, const QRect& rect, const QFont& font,
                          const connections::SymbolQuote& q, const FavouriteCardLook& look,
                          const ui_kit::ui::ThemeColors& c) {
    const FavouriteCardGeometry g = shortSymbolCardGeometry(rect, QFontMetrics(font).height());
    p.save();
    paintCardBackground(p, rect, look.selected, c);
    FirstLine first;
    first.under = core::formatQuantity(q.volume);
    first.underBold = true;
    // The amount and the bracketed percentage without a blank, in the percentage's colour.
    first.change = core::formatAmount(connections::formatPriceText(q.netChange)) +
                   ui_kit::ui::parenPercentText(q.netChangePercentage.toDouble());
    first.changeColour = signColour(q.netChangePercentage, c);
    paintFirstLine(p, g, font, q, look, c, first);
    p.restore();
}

} // namespace app::page_set::ui
