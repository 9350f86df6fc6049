#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QStringView>
#include <optional>
#include <utility>

class QPainter;

namespace app::ui_kit::ui {

// Draws the short single-line texts of live tables (prices, volumes, changes) from a table of
// glyphs and advances per character of one font, so that a figure that changed on the last tick
// is placed without being shaped again. A text with a character that is not one glyph of the
// font (a fallback font, a ligature, a surrogate pair) is not taken: the caller shapes it.
class FigureGlyphs {
public:
    // Forgets the table when the font differs from the one it was built for.
    void setFont(const QFont& font);
    const QFont& font() const { return m_font; }

    // Lays out `text`; its width, or none when the text is not taken.
    std::optional<qreal> layout(QStringView text);
    // Draws the text last laid out with its left end at x and its baseline at y.
    void draw(QPainter* p, QPointF baselineStart);

private:
    QFont m_font;
    bool m_hasFont = false;
    QRawFont m_raw;
    QHash<char16_t, std::pair<quint32, qreal>> m_table; // glyph 0: not one glyph of the font
    QList<quint32> m_indexes;
    QList<QPointF> m_positions;
    QGlyphRun m_run;
};

} // namespace app::ui_kit::ui
