#include "app/order_status/ui/kept_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLine>
#include <QtMath>

namespace app::order_status::ui {

KeptText::KeptText(const QString& text)
    : m_text(text) {
    m_layout.setCacheEnabled(true); // keep the shaped glyphs between paints
}

// The lines as QPainter::drawText places them in a rectangle: each on a whole pixel, one font
// leading apart, wrapped at word boundaries to the rectangle's width when asked.
void KeptText::layOut(const QRect& r, int flags, const QFont& font) {
    ++m_layouts;
    QString shown = m_text;
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    m_layout.setText(shown);
    m_layout.setFont(font);
    QTextOption option;
    if (flags & Qt::TextWordWrap)
        option.setWrapMode(QTextOption::WordWrap);
    else
        option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection((flags & Qt::TextForceRightToLeft) ? Qt::RightToLeft : Qt::LeftToRight);
    m_layout.setTextOption(option);
    const double lineWidth = (flags & Qt::TextWordWrap) ? qMax(0, r.width()) : 0x01000000;
    const double leading = QFontMetrics(font).leading();
    double height = -leading;
    double width = 0;
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(lineWidth);
        height += leading;
        height = qCeil(height);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent(); // unrounded, as drawText sums them
        width = qMax(width, line.naturalTextWidth());
    }
    m_layout.endLayout();
    m_height = height;
    m_width = width;
    m_laidRect = r;
    m_laidFlags = flags;
    m_laidFont = font;
}

void KeptText::draw(QPainter& p, const QRect& r, int flags, const QFont& font) {
    // Only the size matters to the lines: a moved rectangle keeps them.
    if (flags != m_laidFlags || r.size() != m_laidRect.size() || font != m_laidFont)
        layOut(r, flags, font);
    double yoff = 0;
    if (flags & Qt::AlignBottom)
        yoff = r.height() - m_height;
    else if (flags & Qt::AlignVCenter)
        yoff = (r.height() - m_height) / 2;
    const bool clip = r.width() < m_width || r.height() < m_height; // a word past the edge
    if (clip) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
    }
    for (int i = 0; i < m_layout.lineCount(); ++i) {
        const QTextLine line = m_layout.lineAt(i);
        double xoff = 0;
        if (flags & Qt::AlignRight)
            xoff = r.width() - line.horizontalAdvance();
        else if (flags & Qt::AlignHCenter)
            xoff = (r.width() - line.horizontalAdvance()) / 2;
        line.draw(&p, QPointF(r.x() + xoff, r.y() + yoff));
    }
    if (clip)
        p.restore();
}

} // namespace app::order_status::ui
