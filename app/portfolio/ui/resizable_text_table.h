#pragma once

#include "app/portfolio/symbol_position_tables.h"

#include <QHash>
#include <QPointer>
#include <QTableWidget>

namespace app::portfolio::ui {

// A read-only table of texts: the leading text columns left-aligned and the others
// right-aligned, "-" in an empty data cell, the totals row bold on a light accent band, odd rows
// tinted, columns widened or narrowed (60 to 800) by dragging the header's edge, sideways
// scrolling when wider than its space. Column widths are kept in `widths` under the table's key,
// so each table keeps its own, until the width it is given changes.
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
    // A new available width shares it out again over every column (60..400 each); the same
    // width changes nothing, so dragged widths stay while the room does.
    void setAvailableWidth(int available);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int shareOf(int available) const;

    QString m_key;
    bool m_hasTotals = false;
    int m_lastAvailable = -1;
    QPointer<QWidget> m_available;
};

} // namespace app::portfolio::ui
