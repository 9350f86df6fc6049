/*
 * Arranges layout items in rows that wrap at the available width. One routine, arrange, both
 * measures and places: heightForWidth runs it without applying, setGeometry runs it with applying,
 * so the height asked for matches the rows drawn.
 */
#include "app/ui_kit/ui/common/flow_layout.h"

#include <QWidget>

namespace app::ui_kit::ui {

FlowLayout::FlowLayout(int hSpacing, int vSpacing, QWidget* parent)
    : QLayout(parent)
    , m_h(hSpacing)
    , m_v(vSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items, so those still in it are deleted here; an item removed through takeAt
// belongs to the caller.
FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

// The largest single item decides, since the rest can wrap below it.
QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// With width 100, spacings 10 and 5 and three items of 45 by 20, two fit exactly (55 + 45 = 100),
// the third wraps to y = 25, and the height returned is 45.
int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    QList<QLayoutItem*> line;
    int lineHeight = 0;
    const auto place = [&] {
        int lx = area.x();
        for (QLayoutItem* item : line) {
            const QSize s = item->sizeHint();
            if (apply)
                item->setGeometry(
                    QRect(QPoint(lx, m_top ? y : y + (lineHeight - s.height()) / 2), s));
            lx += s.width() + m_h;
        }
    };
    for (QLayoutItem* item : m_items) {
        if (item->widget() && item->widget()->isHidden())
            continue;
        const QSize s = item->sizeHint();
        // QRect::right() is one less than x plus width, hence the + 1. An item wider than the area
        // still gets a row, as an empty row never wraps.
        if (!line.isEmpty() && x + s.width() > area.right() + 1) {
            place();
            y += lineHeight + m_v;
            x = area.x();
            line.clear();
            lineHeight = 0;
        }
        line.append(item);
        x += s.width() + m_h;
        lineHeight = std::max(lineHeight, s.height());
    }
    place();
    return y + lineHeight - rect.y() + contentsMargins().bottom();
}

} // namespace app::ui_kit::ui
