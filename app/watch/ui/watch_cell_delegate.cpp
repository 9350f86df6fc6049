/*
 * Paints the cells of the market watch grid, using colours, fonts and flash fills that refresh()
 * works out ahead of time from the palette and the appearance. paint() hands each cell of a
 * WatchGridModel to paintCell(), which lays down one background, then borders, then a pill or
 * text. Text goes the cheapest way that works: a glyph run built from measured advances, else a
 * cached QStaticText, else an elided string. refresh() has to run before the first paint and again
 * after a palette, font or appearance change, since the caches hold copies. An edit reaches the
 * model through the event loop.
 */
#include "app/watch/ui/watch_cell_delegate.h"

#include <QMetaProperty>
#include <QPointer>

#include "app/ui_kit/display_rules/display_rules.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/desktop/desktop_cells.h"
#include "app/watch/watch_columns.h"
#include "app/watch/watch_grid_model.h"

#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <vector>

namespace app::watch {

namespace {
// A colour set in the appearance wins over both built-in fallbacks, and its alpha is kept because
// fromRgba reads all four channels.
QColor role(const WatchAppearance& a, DWatchColorSlot slot, QRgb light, QRgb dark, bool isLight) {
    if (const auto c = a.slotColor(slot))
        return QColor::fromRgba(*c);
    return QColor::fromRgba(isLight ? light : dark);
}
// A flash is its tone at half strength over the cells' background. Over an opaque background
// the mix is worked out here once: an opaque fill is a plain copy, where a translucent one is
// blended pixel by pixel on every paint.
QColor flashFill(const QColor& tone, const QColor& base) {
    // A translucent base cannot be mixed ahead, as what lies under it is unknown here; the tone at
    // half alpha leaves the blending to the painter.
    if (base.alpha() != 255) {
        QColor c = tone;
        c.setAlphaF(0.5);
        return c;
    }
    // The added 1 rounds halves up: a tone channel of 6 over a base of 255 gives (6 + 255 + 1) / 2
    // = 131. The result is opaque, since the three-channel constructor sets full alpha.
    const auto mix = [](int a, int b) { return (a + b + 1) / 2; };
    return QColor(mix(tone.red(), base.red()), mix(tone.green(), base.green()),
                  mix(tone.blue(), base.blue()));
}
} // namespace

// Relative luminance from 0 (black) to 1 (white). Each channel is made linear before weighting, so
// a mid grey of 128 comes out near 0.22, not 0.5. Alpha is ignored.
double watchLuminance(const QColor& c) {
    auto lin = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

WatchCellColours WatchCellColours::from(const QPalette& palette, const WatchAppearance& a) {
    // The brightness of the palette's Base picks between the light and dark fallback of every role
    // below.
    const bool light = palette.color(QPalette::Base).lightness() >= 128;
    using S = DWatchColorSlot;
    WatchCellColours c;
    c.positive = role(a, S::positive, 0xFF067A52, 0xFF26A474, light);
    c.negative = role(a, S::negative, 0xFFBE2233, 0xFFDD5F60, light);
    c.bid = role(a, S::bid, 0xFF4338CA, 0xFFA5B4FC, light);
    c.ask = role(a, S::ask, 0xFFA21CAF, 0xFFF5A3E0, light);
    c.neutral = QColor::fromRgba(light ? 0xFF1A6B87 : 0xFF288AAF);
    // A background slot also decides the text colour below: black above a luminance of 0.45, white
    // otherwise. Without the slot, both come from the palette and so stay matched.
    c.background = a.slotColor(S::background) ? QColor::fromRgba(*a.slotColor(S::background))
                                              : palette.color(QPalette::Base);
    if (a.slotColor(S::background))
        c.text = watchLuminance(c.background) > 0.45 ? Qt::black : Qt::white;
    else
        c.text = palette.color(QPalette::Text);
    c.hint = palette.color(QPalette::PlaceholderText);
    c.border = a.slotColor(S::border) ? QColor::fromRgba(*a.slotColor(S::border))
                                      : palette.color(QPalette::Mid);
    return c;
}

const QColor& WatchCellColours::forTone(int tone) const {
    // The int is cast unchecked; a value outside the listed tones matches no case and ends at the
    // plain text colour. The reference returned lives only as long as this object.
    switch (WatchTextTone(tone)) {
    case WatchTextTone::Positive:
        return positive;
    case WatchTextTone::Negative:
        return negative;
    case WatchTextTone::Bid:
        return bid;
    case WatchTextTone::Ask:
        return ask;
    case WatchTextTone::Neutral:
        return neutral;
    case WatchTextTone::Normal:
        break;
    }
    return text;
}

WatchCellDelegate::WatchCellDelegate(const WatchAppearance& appearance, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_appearance(appearance) {}

// Rebuilds everything paintCell() reads from members. The colours come first because the flash
// fills are mixed from them, and the fonts come before the glyph tables measured from them.
void WatchCellDelegate::refresh(const QPalette& palette, const QFont& font) {
    m_colours = WatchCellColours::from(palette, m_appearance);
    // The ink is chosen on the fill as it shows: over a translucent surface (the glass look)
    // that is the window under it.
    const QColor base = palette.color(QPalette::Base);
    const QColor shownBase = base.alpha() == 255 ? base : palette.color(QPalette::Window);
    const ui_kit::ui::ThemeColors theme = ui_kit::ui::ThemeColors::fromPalette(palette);
    const QColor upInk = theme.inkOn(flashFill(m_colours.positive, shownBase));
    const QColor downInk = theme.inkOn(flashFill(m_colours.negative, shownBase));
    m_flash = {flashFill(m_colours.positive, base), flashFill(m_colours.negative, base), upInk,
               downInk};
    // Qt::transparent has alpha 0, so flashFill returns the half-alpha tone here and the selection
    // shows through. The inks are the same as for an unselected flash.
    m_flashOverSelection = {flashFill(m_colours.positive, Qt::transparent),
                            flashFill(m_colours.negative, Qt::transparent), upInk, downInk};
    m_font = font;
    m_font.setBold(m_appearance.fontStyle() == DWatchFontStyle::bold);
    m_bold = font;
    m_bold.setBold(true);
    // Cached texts were laid out in the old fonts, so they must go whenever the fonts change.
    m_texts[0].clear();
    m_texts[1].clear();
    m_numbers[0] = NumberGlyphs::of(m_font);
    m_numbers[1] = NumberGlyphs::of(m_bold);
}

// Measures one glyph and one advance per number character and proves that placing them side by
// side draws the same as Qt's own layout. Only the last comparison sets usable; an early return
// leaves it at its initial value, and layOut() then depends on that value.
WatchCellDelegate::NumberGlyphs WatchCellDelegate::NumberGlyphs::of(const QFont& font) {
    NumberGlyphs n;
    static const QString chars = QStringLiteral("0123456789.,-+:%/ ");
    // Every character once and after every other one: a pair that kerns or combines shows.
    QString sample;
    // 18 characters give 324 ordered pairs, so the sample is 648 characters long.
    for (QChar a : chars) {
        for (QChar b : chars)
            sample.append(a).append(b);
    }
    QTextLayout layout(sample, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // More than one run means that a fallback font supplied some glyphs, and one rawFont could not
    // draw them all.
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != sample.size())
        return n; // a character from another font, or not one glyph per character
    n.font = runs[0].rawFont();
    const QList<quint32> glyphs = runs[0].glyphIndexes();
    const QList<QPointF> positions = runs[0].positions();
    n.baseline = positions[0].y();
    for (qsizetype i = 0; i < sample.size(); ++i) {
        const char16_t c = sample[i].unicode();
        // An advance is the distance to the next glyph's position; the last character has no next
        // one, so the line's width closes it.
        const double advance =
            (i + 1 < sample.size() ? positions[i + 1].x() : line.naturalTextWidth()) -
            positions[i].x();
        // A character must keep one glyph and one advance wherever it occurs. If "1" were narrower
        // before "," than before "2", a single table entry could not describe it.
        if (n.covered[c] && (n.glyph[c] != glyphs[i] || n.advance[c] != advance))
            return n; // kerned or shaped apart from the character alone
        n.covered[c] = true;
        n.glyph[c] = glyphs[i];
        n.advance[c] = advance;
    }
    // What the run gives must be what the cache's laid-out texts draw, to the pixel.
    QStaticText reference(sample);
    reference.setTextFormat(Qt::PlainText);
    reference.prepare(QTransform(), font);
    n.height = reference.size().height();
    std::vector<quint32> ownGlyphs(size_t(sample.size()));
    std::vector<QPointF> ownPositions(size_t(sample.size()));
    double x = 0;
    for (qsizetype i = 0; i < sample.size(); ++i) {
        const char16_t c = sample[i].unicode();
        ownGlyphs[size_t(i)] = n.glyph[c];
        ownPositions[size_t(i)] = QPointF(x, n.baseline);
        x += n.advance[c];
    }
    // Running sums of the advances must reach the width of the static text, since paintCell()
    // right-aligns by whichever width it has.
    if (std::abs(x - reference.size().width()) > 1e-9)
        return n;
    QGlyphRun run;
    run.setRawFont(n.font);
    // setRawData does not copy, so both vectors have to outlive the run's use below.
    run.setRawData(ownGlyphs.data(), ownPositions.data(), int(ownGlyphs.size()));
    // Text is drawn at (1, 1), and the 4 spare pixels leave room for edges that spill past the
    // measured size.
    const QSize size(int(std::ceil(x)) + 4, int(std::ceil(n.height)) + 4);
    QImage drawn(size, QImage::Format_ARGB32_Premultiplied), expected(drawn);
    drawn.fill(Qt::transparent);
    expected.fill(Qt::transparent);
    {
        // The block ends the painter before the images are compared.
        QPainter p(&drawn);
        p.setPen(Qt::black);
        p.drawGlyphRun(QPointF(1, 1), run);
    }
    {
        QPainter p(&expected);
        p.setPen(Qt::black);
        p.setFont(font);
        p.drawStaticText(QPointF(1, 1), reference);
    }
    n.usable = drawn == expected;
    return n;
}

// Fills the caller's arrays and width, and returns false when the text needs the laid-out path. A
// failure midway leaves some entries written and width untouched, so the results count only on
// true.
bool WatchCellDelegate::NumberGlyphs::layOut(const QString& text, quint32* glyphs,
                                             QPointF* positions, double& width) const {
    // The length check also bounds the writes: both arrays must hold kMaxLength entries.
    if (!usable || text.size() > kMaxLength)
        return false;
    double x = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // The range test has to come first, as it keeps the character from indexing past the
        // tables. A text such as "1.5K" fails at the "K".
        if (c >= 128 || !covered[c])
            return false;
        glyphs[i] = glyph[c];
        positions[i] = QPointF(x, baseline);
        x += advance[c];
    }
    width = x;
    return true;
}

// Both lines lie inside the cell, on its last pixel row and column, so neighbouring cells do not
// draw the same edge twice.
void WatchCellDelegate::paintBorders(QPainter* p, const QRect& r) const {
    // The table's own grid is all or nothing; the row-only and column-only modes are drawn here.
    const DGridBorder mode = m_appearance.gridBorder();
    if (mode == DGridBorder::none)
        return;
    // One-pixel fills cover the same pixels as the lines at a fraction of the pen's cost.
    if (mode == DGridBorder::all || mode == DGridBorder::row)
        p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), m_colours.border);
    if (mode == DGridBorder::all || mode == DGridBorder::column)
        p->fillRect(QRect(r.right(), r.top(), 1, r.height()), m_colours.border);
}

// The regular and bold fonts have separate caches, as the layout depends on the font. The
// reference points into the cache, so use it before the next call, which may clear or grow it.
const QStaticText& WatchCellDelegate::staticText(const QString& text, bool bold) const {
    auto& cache = m_texts[bold ? 1 : 0];
    auto it = cache.find(text);
    if (it != cache.end())
        return *it;
    if (cache.size() > 50000)
        cache.clear(); // bounded: a long session sees many distinct prices
    QStaticText st(text);
    st.setTextFormat(Qt::PlainText);
    st.setPerformanceHint(QStaticText::AggressiveCaching);
    st.prepare(QTransform(), bold ? m_bold : m_font);
    return *cache.insert(text, st);
}

void WatchCellDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    // Row and column are meaningful to cellPaint() only for this model; an index from another one,
    // such as a proxy, gets the standard painting.
    const auto* model = qobject_cast<const WatchGridModel*>(index.model());
    if (!model) {
        QStyledItemDelegate::paint(p, option, index);
        return;
    }
    paintCell(p, option.rect, *model, index.row(), index.column(),
              option.state & QStyle::State_Selected, option.palette);
}

// Exactly one background case applies, in this order: flash, row tint, selection, the user's
// background. The painter's pen and font are not restored afterwards.
void WatchCellDelegate::paintCell(QPainter* p, QRect r, const WatchGridModel& model, int row,
                                  int column, bool selected, const QPalette& palette) const {
    const WatchGridModel::CellPaint cell = model.cellPaint(row, column);
    // Looked up only while a row is tinted: painting stays free of row-key reads otherwise.
    const std::optional<QColor> tint =
        m_rowTints.isEmpty() ? std::nullopt : rowTint(model.rowKey(row));
    if (cell.flash != 0) {
        // A selected cell's flash lies over the selection, which the view painted first.
        const FlashFills& fills = selected ? m_flashOverSelection : m_flash;
        p->fillRect(r, cell.flash > 0 ? fills.up : fills.down);
    } else if (tint) {
        // Base goes down first to cover a selection the view may have painted, so a translucent
        // tint looks the same on selected rows.
        p->fillRect(r, palette.color(QPalette::Base));
        p->fillRect(r, *tint);
    } else if (selected) {
        p->fillRect(r, palette.color(QPalette::Highlight));
    } else if (m_appearance.slotColor(DWatchColorSlot::background)) {
        p->fillRect(r, m_colours.background);
    }
    paintBorders(p, r);
    // The pointer is followed unchecked, so the model must supply a string even for an empty cell.
    // Borders are already drawn by then, which keeps the grid whole around empty cells.
    const QString& text = *cell.text;
    if (text.isEmpty())
        return;
    const QColor& flashInk = cell.flash > 0 ? m_flash.upInk : m_flash.downInk;
    // Order matters: a blank cell keeps the hint colour even while flashing, and a flash's ink
    // beats the selection's.
    const QColor& colour = cell.blank   ? m_colours.hint
                           : cell.flash ? flashInk
                           : selected   ? palette.color(QPalette::HighlightedText)
                           // Plain text follows the view's current palette (the theme), unless
                           // the user chose a background of their own.
                           : (cell.tone == WatchTextTone::Normal &&
                              !m_appearance.slotColor(DWatchColorSlot::background))
                               ? palette.color(QPalette::Text)
                               : m_colours.forTone(int(cell.tone));
    const QuoteField field = marketWatchColumns()[column].field;
    if (field == QuoteField::netChangePercentage && m_appearance.changePill() && !cell.blank &&
        cell.tone != WatchTextTone::Normal) {
        // The kit's pill at the cell's right end; under a flash the figures take the flash's
        // ink and the pill's own fill gives way.
        const QRect room = r.adjusted(4, 0, -6, 0);
        const double sign = cell.tone == WatchTextTone::Positive ? 1.0 : -1.0;
        const QString shown = ui_kit::display_rules::changePillText(text, sign);
        const int w = qMin(room.width(), ui_kit::ui::changePillWidth(m_font, shown));
        // QRect::right() is the last pixel inside, hence the + 1. In a cell 100 wide at 0, room
        // spans 4 to 93; a pill 50 wide starts at 44 and ends at 94.
        const QRectF pill(room.right() + 1 - w, room.top() + 3, w, room.height() - 6);
        const QColor tone = m_colours.forTone(int(cell.tone));
        ui_kit::ui::paintChangePill(*p, pill, shown, tone, cell.flash == 0,
                                    cell.flash != 0 ? flashInk : tone, m_font);
        return;
    }
    const bool bold =
        !cell.blank && (field == QuoteField::volume || field == QuoteField::symbolCode);
    const QFont& font = bold ? m_bold : m_font;
    if (p->font() != font)
        p->setFont(font);
    p->setPen(colour);
    const int padding = field == QuoteField::symbolCode ? 2 : 10;
    r.adjust(padding, 0, -padding, 0);
    const NumberGlyphs& numbers = m_numbers[bold ? 1 : 0];
    double runWidth = 0;
    // The glyphs were checked unscaled: a scaled painter (a high-density screen) draws the
    // laid-out text.
    const bool asRun = p->deviceTransform().type() <= QTransform::TxTranslate &&
                       numbers.layOut(text, m_runGlyphs.data(), m_runPositions.data(), runWidth);
    // On the run path the member buffers now hold this text's glyphs, and nothing may call
    // layOut() on them again before drawing.
    const QStaticText* st = asRun ? nullptr : &staticText(text, bold);
    const QSizeF size = st ? st->size() : QSizeF(runWidth, numbers.height);
    if (size.width() > r.width()) {
        // Does not fit: elide (rare; measuring is as dear as drawing).
        const int align = int((cell.alignRight ? Qt::AlignRight : Qt::AlignLeft) |
                              Qt::AlignVCenter | Qt::TextSingleLine);
        p->drawText(r, align, QFontMetrics(font).elidedText(text, Qt::ElideRight, r.width()));
        return;
    }
    // With a padding of 10 in a cell 100 wide at 0, r.right() is 89; a text 30 wide starts at 60
    // and ends flush at 90.
    const double x = cell.alignRight ? r.right() + 1 - size.width() : r.left();
    const QPointF at(x, r.top() + (r.height() - size.height()) / 2.0);
    if (st) {
        p->drawStaticText(at, *st);
        return;
    }
    // The run refers to the member buffers without copying them, so it is set anew for each cell.
    m_run.setRawFont(numbers.font);
    m_run.setRawData(m_runGlyphs.data(), m_runPositions.data(), int(text.size()));
    p->drawGlyphRun(at, m_run);
}

// An empty optional removes the row's tint. No repaint is requested here; the new tint shows when
// the row is next painted.
void WatchCellDelegate::setRowTint(const QString& rowKey, std::optional<QColor> colour) {
    if (colour)
        m_rowTints.insert(rowKey, *colour);
    else
        m_rowTints.remove(rowKey);
}

std::optional<QColor> WatchCellDelegate::rowTint(const QString& rowKey) const {
    const auto it = m_rowTints.constFind(rowKey);
    if (it == m_rowTints.cend())
        return std::nullopt;
    return *it;
}

void WatchCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    // The editor's USER property holds its value, as in Qt's own delegates; an editor without one
    // is read through "text". It is read now because the editor may be gone when the queued call
    // runs.
    const QByteArray property = editor->metaObject()->userProperty().name();
    const QVariant value = editor->property(property.isEmpty() ? "text" : property.constData());
    QPointer<QAbstractItemModel> target(model);
    // A persistent index follows its row if rows move before the call runs, and turns invalid if
    // the row is removed, in which case the edit is dropped.
    const QPersistentModelIndex at(index);
    QMetaObject::invokeMethod(
        model,
        [target, at, value]() {
            if (target && at.isValid())
                target->setData(at, value, Qt::EditRole);
        },
        Qt::QueuedConnection);
}

} // namespace app::watch
