/*
 * Puts the table's content on a rounded, inset surface and keeps the two aligned as the scale or
 * the size changes. Metrics derived from the scale give one box rectangle, which places and masks
 * the content and also shapes the painted background. Key presses on the content pass through an
 * event filter to the handler given at construction.
 */
#include "app/ui_kit/ui/desktop/top_movers_table_frame.h"

#include "app/ui_kit/ui/common/theme_colors.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace app::ui_kit::ui {

TopMoversTableMetrics TopMoversTableMetrics::forScale(const ScreenScale& scale) {
    TopMoversTableMetrics m;
    m.rowHeight = scale.h(30);
    m.headerHeight = scale.h(40);
    // The smaller factor keeps the corners in proportion when the two differ: factors of 1.5 wide
    // and 1.2 high give 12 * 1.2 = 14.4.
    m.cornerRadius = 12 * std::min(scale.width, scale.height);
    const int side = int(std::lround(scale.w(10)));
    m.insets = QMargins(side, 0, side, int(std::lround(scale.h(8))));
    return m;
}

TopMoversTableFrame::TopMoversTableFrame(QWidget* content, KeyHandler keys,
                                         const ScreenScale& scale, QWidget* parent)
    : QWidget(parent)
    , m_content(content)
    , m_keys(std::move(keys))
    , m_metrics(TopMoversTableMetrics::forScale(scale)) {
    setObjectName(QStringLiteral("topMoversTableFrame"));
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (m_content) {
        m_content->setParent(this);
        // Focus by a click on a row only: the arrow keys act once the user is in the table.
        m_content->setFocusPolicy(Qt::ClickFocus);
        m_content->installEventFilter(this);
    }
    layoutContent();
}

void TopMoversTableFrame::setScale(const ScreenScale& scale) {
    // The metrics must be replaced first, since the layout reads them; the repaint is requested
    // because the frame's own size may not change.
    m_metrics = TopMoversTableMetrics::forScale(scale);
    layoutContent();
    update();
}

QRect TopMoversTableFrame::boxRect() const {
    return rect().marginsRemoved(m_metrics.insets);
}

void TopMoversTableFrame::layoutContent() {
    if (!m_content)
        return;
    const QRect box = boxRect();
    m_content->setGeometry(box);
    // The content keeps within the rounded corners; the frame paints the smooth edge under it.
    QPainterPath path;
    // A mask is in the content's own coordinates, so the path starts at 0,0 and not at the box's
    // corner.
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(box.size())), m_metrics.cornerRadius,
                        m_metrics.cornerRadius);
    m_content->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void TopMoversTableFrame::resizeEvent(QResizeEvent*) {
    layoutContent();
}

void TopMoversTableFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::of(this).surface); // at full strength, glass or not
    p.drawRoundedRect(QRectF(boxRect()), m_metrics.cornerRadius, m_metrics.cornerRadius);
}

bool TopMoversTableFrame::eventFilter(QObject* watched, QEvent* event) {
    // True from the handler stops the key here; false lets the content go on to process it itself.
    if (watched == m_content && event->type() == QEvent::KeyPress && m_keys &&
        m_content->hasFocus())
        return m_keys(*static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

} // namespace app::ui_kit::ui
