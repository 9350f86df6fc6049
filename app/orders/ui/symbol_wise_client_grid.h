#pragma once

#include "app/ui_kit/ui/common/accessible_alert.h"
#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QTableView;

namespace app::orders {
class SymbolWiseBulkOrderController;
class SymbolWiseGridModel;
} // namespace app::orders

namespace app::orders::ui {

// The client table of the dealer's Take Up / Liquidation tool: one row per client of the loaded
// symbol, resizable columns whose widths the controller keeps, a tick per client and an editable
// volume. Enter in a volume cell commits it and moves down to the next row's volume.
class SymbolWiseClientGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 28;

    explicit SymbolWiseClientGrid(SymbolWiseBulkOrderController& controller,
                                  QWidget* parent = nullptr);

    QTableView* table() const { return m_table; }
    SymbolWiseGridModel* model() const { return m_model; }
    // The text shown instead of the rows, empty while the rows or the skeleton show.
    QString messageText() const;
    // Whether the kit's loading skeleton stands in for the rows (while a load runs).
    bool showsSkeleton() const;
    // Sets the column to the width of its widest cell or of its label.
    void autoFitBulkColumn(int column);
    // The width of a column's label as the header draws it, with its padding.
    int labelWidth(int column) const;
    // Down (+1) or Up (-1) from the selected row, then the focus into its volume cell.
    void moveSelection(int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshState();
    void applyWidths();

    QPointer<SymbolWiseBulkOrderController> m_c;
    SymbolWiseGridModel* m_model = nullptr;
    QStackedWidget* m_stack = nullptr;
    app::ui_kit::ui::ErrorLine* m_message = nullptr;
    QWidget* m_skeleton = nullptr;
    QTableView* m_table = nullptr;
    bool m_applyingWidths = false;
};

} // namespace app::orders::ui
