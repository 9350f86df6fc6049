#pragma once

#include <QString>
#include <QStringList>

class QHeaderView;

namespace app::ui_kit::columns {
class ColumnLayoutStore;
}

namespace app::ui_kit::ui {

struct ColumnWidthLimits {
    double min = 50;
    double max = 500;
};

// Keeps a grid's column widths and order in the column store under `tableKey`, in one call:
// the stored layout is applied at once (widths held to `limits`; a stored order sorts the
// columns, those it lacks after them in model order) and every width or order the user gives
// is stored (the window's store writes 1.2 s after the last change, never per drag step).
// Columns are named by `names`, one per logical column, or by the model's header texts when
// it is empty. The header must have its model; `store` must outlive it.
void keepColumnLayout(QHeaderView& header, columns::ColumnLayoutStore& store,
                      const QString& tableKey, ColumnWidthLimits limits = {},
                      QStringList names = {});

} // namespace app::ui_kit::ui
