/*
 * Paints a plain-text label from a stored text layout. paintEvent works out the rectangle and
 * flags, calls layOut when they differ from those of the stored layout, then draws the lines with
 * the alignment offsets. A font change, a direction change or a resize sets m_laidFlags to -1,
 * which forces a new layout at the next paint.
 */
#include "app/order_status/ui/kept_text_label.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextLine>
#include <QtMath>

namespace app::order_status::ui {

KeptTextLabel::KeptTextLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent) {
    // paintEvent draws the characters as they are, so QLabel must not measure them as rich text
    // for its size hints.
    setTextFormat(Qt::PlainText);
    m_layout.setCacheEnabled(true); // keep the shaped glyphs between paints
}

void KeptTextLabel::changeEvent(QEvent* e) {
    // Flags built in paintEvent are never -1, so this value cannot match them. The font needs the
    // reset because paintEvent does not compare it.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::LayoutDirectionChange)
        m_laidFlags = -1;
    QLabel::changeEvent(e);
}

void KeptTextLabel::resizeEvent(QResizeEvent* e) {
    m_laidFlags = -1;
    QLabel::resizeEvent(e);
}

// The lines as QPainter::drawText places them in a rectangle: each on a whole pixel, one font
// leading apart, wrapped at word boundaries to the rectangle's width when asked.
void KeptTextLabel::layOut(const QRect& r, int flags) {
    ++m_layouts;
    QString shown = text();
    // QTextLayout does not break a line at a newline character, but it does at a line separator.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    m_layout.setText(shown);
    m_layout.setFont(font());
    QTextOption option;
    if (flags & Qt::TextWordWrap)
        option.setWrapMode(QTextOption::WordWrap);
    else
        option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection((flags & Qt::TextForceRightToLeft) ? Qt::RightToLeft : Qt::LeftToRight);
    m_layout.setTextOption(option);
    const double lineWidth = (flags & Qt::TextWordWrap) ? qMax(0, r.width()) : 0x01000000;
    const double leading = fontMetrics().leading();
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
}

void KeptTextLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // QLabel's own paintEvent is not called, so the frame is drawn here.
    drawFrame(&p);
    const QRect r = contentsRect();
    const int align = QStyle::visualAlignment(layoutDirection(), alignment());
    const int flags = align | (wordWrap() ? Qt::TextWordWrap : 0) |
                      (layoutDirection() == Qt::LeftToRight ? Qt::TextForceLeftToRight
                                                            : Qt::TextForceRightToLeft);
    if (flags != m_laidFlags || r != m_laidRect)
        layOut(r, flags);
    // Top alignment keeps 0. A text taller than the rectangle gets a negative offset when aligned
    // to the bottom or centre, and the clip below cuts what sticks out.
    double yoff = 0;
    if (align & Qt::AlignBottom)
        yoff = r.height() - m_height;
    else if (align & Qt::AlignVCenter)
        yoff = (r.height() - m_height) / 2;
    QStyleOption opt;
    opt.initFrom(this); // the colour group a label's text takes: active, inactive or disabled
    p.setPen(opt.palette.color(foregroundRole()));
    const bool clip = r.width() < m_width || r.height() < m_height; // a word past the edge
    if (clip)
        p.setClipRect(r, Qt::IntersectClip);
    for (int i = 0; i < m_layout.lineCount(); ++i) {
        const QTextLine line = m_layout.lineAt(i);
        double xoff = 0;
        if (align & Qt::AlignRight)
            xoff = r.width() - line.horizontalAdvance();
        else if (align & Qt::AlignHCenter)
            xoff = (r.width() - line.horizontalAdvance()) / 2;
        line.draw(&p, QPointF(r.x() + xoff, r.y() + yoff));
    }
}

} // namespace app::order_status::ui
