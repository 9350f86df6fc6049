/*
 * Notes which header cell the mouse was released over, and works out the place a column dropped on
 * a cell should take.
 */
#include "app/ui_kit/ui/columns/header_drop_cell.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>

namespace app::ui_kit::ui {

HeaderDropCell::HeaderDropCell(QHeaderView& header)
    : QObject(&header)
    , m_header(header) {
    header.viewport()->installEventFilter(this);
}

bool HeaderDropCell::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        m_cell = m_header.visualIndexAt(release->position().toPoint().x());
        // A release that moved nothing leaves no cell behind for a later move.
        QTimer::singleShot(0, this, [this] { m_cell = -1; });
    }
    // The release is passed on, so the header still handles it, and it does so after the cell has
    // been noted.
    return QObject::eventFilter(watched, event);
}

// Of five columns, 1 dropped onto 3 lands at 2, because taking it out shifts the target left; 3
// dropped onto 1 lands at 1.
int placeBeforeDropCell(int from, int onto, int count) {
    return std::clamp(onto - (from < onto ? 1 : 0), 0, std::max(0, count - 1));
}

} // namespace app::ui_kit::ui
