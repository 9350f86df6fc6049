#pragma once

#include <QTableView>

namespace app::portfolio {
class PositionGridModel;
}

namespace app::ui_kit::ui {
class HeaderDropCell;
}

namespace app::portfolio::ui {

// The position grid: headers dragged to reorder, edges dragged to resize (50..420), a double
// click on a header fits the column; every change is saved through the model's layout store.
// Numbers right-aligned, the P/L columns in the sign colours, the symbol in bold.
class PositionGridView : public QTableView {
    Q_OBJECT
public:
    explicit PositionGridView(PositionGridModel* model, QWidget* parent = nullptr);

    void applyModelWidths();
    // Rows 60 and the header 68 design units high, in the window's height scale.
    static constexpr int kRowHeight = 60;
    static constexpr int kHeaderHeight = 68;

Q_SIGNALS:
    void rowOpened(int row);
    void rowMenuRequested(int row, const QPoint& globalPos);

private:
    PositionGridModel* m_grid;
    ui_kit::ui::HeaderDropCell* m_dropCell = nullptr;
    bool m_syncing = false;
};

} // namespace app::portfolio::ui
