#pragma once

#include "app/market/top_movers_columns.h"
#include "app/market/top_movers_live.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace app::market {

// The Top Thirty Movers table over the live rows (filtered by their filter text) and the 21
// columns in the user's order. Each revision tells the view exactly what changed: new cell
// texts, a new order (selection and current cell follow their row keys), or a new list.
class TopMoversModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        ToneRole = Qt::UserRole + 1, // watch::WatchTextTone of the shown text
        FlashRole,                   // MoverCellTone, or -1 when the cell is not coloured
        ChangeRole,                  // the number behind a "Change %" cell
        RowKeyRole,                  // market, "_" and symbol
        FieldRole,                   // the column's quote field
    };

    TopMoversModel(TopMoversLiveRows& rows, const TopMoversColumns& columns,
                   QObject* parent = nullptr);

    const TopMoversColumn& column(int section) const { return m_columns.columns.at(section); }
    const connections::SymbolQuote& row(int r) const { return m_shown.at(r); }
    int rowOfKey(const QString& key) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    // Takes the live rows again (the live rows' revision calls it).
    void refresh();

private:
    struct Cell {
        QString text;
        int tone = 0;
        double number = 0;
        int flash = -1;
        bool operator==(const Cell&) const = default;
    };
    // Formats every shown cell once per revision: a paint reads them many times over.
    void cacheCells();

    QPointer<TopMoversLiveRows> m_rows;
    QList<Cell> m_cells; // row-major
    TopMoversColumns m_columns;
    QList<connections::SymbolQuote> m_shown;
};

} // namespace app::market
