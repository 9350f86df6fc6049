/*
 * A checkable tool button that paints itself and times its own tooltip. Entering the cell sets the
 * hover flag and starts the timer; leaving it or pressing the button stops the timer before the
 * hint appears. Painting reads the same flag, together with the checked state, the theme colours
 * and the sizes given to setMetrics.
 */
#include "app/workspace/ui/toolbar_page_button.h"

#include "app/ui_kit/ui/common/material_icons.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QEvent>
#include <QPainter>
#include <QToolTip>

namespace app::workspace::ui {

using app::ui_kit::ui::MaterialIcons;
using app::ui_kit::ui::ThemeColors;
using app::ui_kit::ui::withAlpha;

ToolbarPageButton::ToolbarPageButton(int page, const QString& icon, const QString& label,
                                     const QString& hint, QWidget* parent)
    : QToolButton(parent)
    , m_page(page)
    , m_icon(icon)
    , m_label(label) {
    setObjectName(QStringLiteral("pageButton_%1").arg(page));
    setText(label);
    // Kept as the ordinary tooltip because showHint reads it back from there, although event()
    // swallows Qt's own request to show it.
    setToolTip(hint);
    setAccessibleName(label);
    setAccessibleDescription(hint);
    setCheckable(true);
    setAutoRaise(true);
    // A click on the rail leaves the keyboard focus in the field that had it.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // The width stretches to fill the rail while the height stays at the hint's, so the icon size
    // in sizeHint acts only as the least width.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_hintTimer.setSingleShot(true);
    m_hintTimer.setInterval(kHoverDelayMs);
    connect(&m_hintTimer, &QTimer::timeout, this, &ToolbarPageButton::showHint);
    connect(this, &QToolButton::pressed, &m_hintTimer, &QTimer::stop);
}

void ToolbarPageButton::setMetrics(int cellHeight, int iconSize) {
    if (cellHeight == m_cellHeight && iconSize == m_iconSize)
        return;
    // Sizes are kept at 1 or more, so a window scaled down to almost nothing still gives a valid
    // cell.
    m_cellHeight = qMax(1, cellHeight);
    m_iconSize = qMax(1, iconSize);
    // Makes the layout ask for sizeHint again; the repaint is asked for separately, as a new
    // geometry need not cause one.
    updateGeometry();
    update();
}

QSize ToolbarPageButton::sizeHint() const {
    return QSize(m_iconSize, m_cellHeight);
}

bool ToolbarPageButton::event(QEvent* e) {
    // The style's own tooltip waits longer than the rail's hover delay; the rail shows its own.
    if (e->type() == QEvent::ToolTip)
        return true;
    return QToolButton::event(e);
}

void ToolbarPageButton::enterEvent(QEnterEvent* e) {
    m_hover = true;
    m_hintTimer.start();
    update();
    QToolButton::enterEvent(e);
}

void ToolbarPageButton::leaveEvent(QEvent* e) {
    m_hover = false;
    m_hintTimer.stop();
    QToolTip::hideText();
    update();
    QToolButton::leaveEvent(e);
}

void ToolbarPageButton::showHint() {
    // The button may have been hidden while the timer ran. The hint is anchored at the right edge,
    // halfway down: y = 36 in a cell 72 high.
    if (m_hover && isVisible())
        QToolTip::showText(mapToGlobal(QPoint(width(), height() / 2)), toolTip(), this);
}

void ToolbarPageButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors c = ThemeColors::of(this);
    const QRectF cell = rect();
    if (m_hover && !isChecked())
        p.fillRect(cell, withAlpha(c.accent, 0.08));
    QColor ink = c.muted;
    if (isChecked()) {
        // White on the dark themes, black on the light ones.
        ink = c.light ? QColor(Qt::black) : QColor(Qt::white);
        // A sixteenth of the icon size, but at least 2 px: an icon of 48 gives 3, one of 32 or
        // less gives 2.
        const double bar = qMax(2.0, m_iconSize / 16.0);
        p.fillRect(QRectF(0, 0, bar, cell.height()), c.accent);
    }
    // The icon's square is centred in the cell: in one 72 high, an icon of 32 starts at y = 20.
    const QRectF box(cell.center().x() - m_iconSize / 2.0, cell.center().y() - m_iconSize / 2.0,
                     m_iconSize, m_iconSize);
    if (!MaterialIcons::paint(p, box, m_icon, ink)) {
        // Without the icon font the page's initial stands in for its icon.
        QFont f = font();
        // Half the icon size, so 16 px for an icon of 32, and not below 10 px, to stay readable.
        f.setPixelSize(qMax(10, m_iconSize / 2));
        f.setBold(true);
        p.setFont(f);
        p.setPen(ink);
        p.drawText(box, Qt::AlignCenter, m_label.left(1));
    }
}

} // namespace app::workspace::ui
