#pragma once

#include <QObject>

class QHeaderView;

namespace app::ui_kit::ui {

// Where a dragged header was let go. A header moves a dragged section to the side of the
// target cell that the pointer is on (past its middle or not); our grids put the column just
// before the cell it is dropped on, wherever in the cell. This notes the cell (visual index)
// under the pointer when a press on the header ends, until the event loop runs again.
class HeaderDropCell final : public QObject {
public:
    explicit HeaderDropCell(QHeaderView& header);
    // The cell the pointer was let go over, or `fallback` (a move made in code, no pointer).
    int cellOr(int fallback) const { return m_cell >= 0 ? m_cell : fallback; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHeaderView& m_header;
    int m_cell = -1;
};

// The place a column dropped from `from` onto the cell `onto` takes among `count`: just before
// that cell (one less when it came from the left), held to the list.
int placeBeforeDropCell(int from, int onto, int count);

} // namespace app::ui_kit::ui
