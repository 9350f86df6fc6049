#pragma once

#include <QFont>
#include <QRect>
#include <QTextLayout>

class QPainter;

namespace app::order_status::ui {

// A plain text laid out once for its rectangle, flags and font, and drawn from that layout after.
// QPainter::drawText (and so a QLabel) lays a word-wrapped text out again at every paint; a list
// that moves rows would pay a text layout per row per paint. The pixels are drawText's.
class KeptText final {
public:
    explicit KeptText(const QString& text = {});
    const QString& text() const { return m_text; }
    // Draws the text in `r` as QPainter::drawText(r, flags, text) does with `font`, in the
    // painter's pen. `flags` are an alignment, Qt::TextWordWrap and the text direction.
    void draw(QPainter& p, const QRect& r, int flags, const QFont& font);
    // How many times the text was laid out since it was made.
    int layoutCount() const { return m_layouts; }

private:
    void layOut(const QRect& r, int flags, const QFont& font);

    QString m_text;
    QTextLayout m_layout;
    QRect m_laidRect;
    QFont m_laidFont;
    int m_laidFlags = -1;
    double m_height = 0; // the lines' height, for the vertical alignment
    double m_width = 0;  // the widest line's, for the clip
    int m_layouts = 0;
};

} // namespace app::order_status::ui
