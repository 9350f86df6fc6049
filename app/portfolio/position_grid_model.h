#pragma once

#include "app/portfolio/position_rows.h"
#include "app/ui_kit/columns/column_layout_store.h"

#include <QAbstractTableModel>
#include <functional>

namespace app::portfolio {

using ui_kit::columns::ColumnLayoutStore;

struct PositionGridColumn {
    QString title;
    QString key;
    bool numeric = false;
    bool signColoured = false;
    double defaultWidth = 100;
};

// The fifteen columns both position sections show.
const QList<PositionGridColumn>& accountPositionColumns();

// The rows of one position grid, with its column order and widths restored from and saved to
// the column-layout store under its table key. It neither sorts nor filters. Cell texts are kept
// as built; a refresh with the same row count reports changed cells, never a reset.
class PositionGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr double kMinWidth = 50;
    static constexpr double kMaxWidth = 420;
    // Roles beyond the display: the sign of a sign-coloured cell (1, -1, 0) and whether it is
    // the bold symbol column.
    enum Roles { SignRole = Qt::UserRole + 1, ColumnKeyRole, WidthRole };

    PositionGridModel(QList<PositionGridColumn> columns, QString tableKey,
                      ui_kit::columns::ColumnLayoutStore* store, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    void setRows(const QList<PositionRow>& rows);
    const QList<PositionRow>& rows() const { return m_rows; }
    const PositionRow& rowAt(int row) const { return m_rows.at(row); }

    const QList<PositionGridColumn>& columns() const { return m_columns; }
    QStringList columnKeys() const;
    double tableColumnWidth(int column) const;
    // Width + dx, clamped; saved.
    void resizeColumn(int column, double dx);
    void setColumnWidth(int column, double width);
    // Remove the column at `from` and insert it before the column at `to`; saved.
    void moveColumn(int from, int to);
    // Fits the column to its longest text (by characters) and its title, with `measureBold`
    // giving the width of a text in bold; saved.
    void autoFitColumn(int column, const std::function<double(const QString&)>& measureBold);
    void saveGridLayout();
    QString cellText(int row, int column) const;

private:
    QList<PositionGridColumn> m_columns;
    QString m_tableKey;
    ui_kit::columns::ColumnLayoutStore* m_store;
    QHash<QString, double> m_widths;
    QList<PositionRow> m_rows;
};

} // namespace app::portfolio
