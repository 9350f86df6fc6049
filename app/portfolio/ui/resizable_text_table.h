#pragma once

#include "app/portfolio/symbol_position_tables.h"

#include <QHash>
#include <QTableWidget>

namespace app::portfolio::ui {

// A read-only table of texts: the leading text columns left-aligned and the others
// right-aligned, "-" in an empty data cell, the totals row bold on a light accent band, odd rows
// tinted, columns widened or narrowed (60 to 800) by dragging the header's edge, sideways
// scrolling when wider than its space. Column widths are kept in `widths` under the table's key,
// so each table keeps its own.
class ResizableTextTable : public QTableWidget {
    Q_OBJECT
public:
    ResizableTextTable(const PositionTable& table, QHash<QString, QList<int>>* widths,
                       QWidget* parent = nullptr);

    QString key() const { return m_key; }
    bool hasTotals() const { return m_hasTotals; }
    // The shown texts of one row (the totals row last).
    QStringList rowTexts(int row) const;
    QSize sizeHint() const override;

private:
    QString m_key;
    bool m_hasTotals = false;
};

} // namespace app::portfolio::ui
