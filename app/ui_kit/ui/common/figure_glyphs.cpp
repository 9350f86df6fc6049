/*
 * Places text by looking up one glyph and one advance per character, filling the lookup table as
 * new characters turn up. Call setFont first, then layout, and draw only after layout has returned
 * a width, because draw uses the glyphs and positions that layout left behind.
 */
#include "app/ui_kit/ui/common/figure_glyphs.h"

#include <QPainter>

namespace app::ui_kit::ui {

void FigureGlyphs::setFont(const QFont& font) {
    if (m_hasFont && font == m_font)
        return;
    m_font = font;
    m_hasFont = true;
    m_raw = QRawFont::fromFont(font);
    m_table.clear();
    m_run = QGlyphRun();
    m_run.setRawFont(m_raw);
}

std::optional<qreal> FigureGlyphs::layout(QStringView text) {
    m_indexes.resize(0);
    m_positions.resize(0);
    if (!m_raw.isValid())
        return std::nullopt;
    qreal x = 0;
    for (const QChar c : text) {
        auto it = m_table.constFind(c.unicode());
        if (it == m_table.constEnd()) {
            quint32 glyph = 0;
            int count = 1;
            QPointF advance;
            if (c.isSurrogate() || !m_raw.glyphIndexesForChars(&c, 1, &glyph, &count) || count != 1)
                glyph = 0;
            if (glyph)
                m_raw.advancesForGlyphIndexes(&glyph, &advance, 1);
            // A character the font cannot give as one glyph is stored too, with glyph 0, so that
            // it is refused next time without asking the font again.
            it = m_table.insert(c.unicode(), {glyph, advance.x()});
        }
        if (it->first == 0)
            return std::nullopt;
        m_indexes.append(it->first);
        m_positions.append(QPointF(x, 0));
        x += it->second;
    }
    return x;
}

void FigureGlyphs::draw(QPainter* p, QPointF baselineStart) {
    m_run.setGlyphIndexes(m_indexes);
    m_run.setPositions(m_positions);
    p->drawGlyphRun(baselineStart, m_run);
}

} // namespace app::ui_kit::ui
