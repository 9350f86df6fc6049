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

    // One shown cell as the view paints it.
    struct Cell {
        QString text;
        int tone = 0;
        double number = 0;
        int flash = -1;
        QString raw; // the quote's text it was formatted from
        bool looksLike(const Cell& o) const {
            return flash == o.flash && tone == o.tone && number == o.number && text == o.text;
        }
    };

    TopMoversModel(TopMoversLiveRows& rows, const TopMoversColumns& columns,
                   QObject* parent = nullptr);

    const TopMoversColumn& column(int section) const { return m_columns.columns.at(section); }
    const connections::SymbolQuote& row(int r) const { return m_shown.at(r); }
    int rowOfKey(const QString& key) const;
    const QString& rowKey(int row) const { return m_shownKeys.at(row); }
    // The cell at (row, column) without going through QVariant; both must be in range.
    const Cell& cell(int row, int column) const {
        return m_cells.at(row * m_columns.columns.size() + column);
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    // Takes the live rows again (the live rows' revision calls it).
    void refresh();

Q_SIGNALS:
    // The same rows took a new order (row keys before and after); a new list resets instead.
    void rowsReordered(const QStringList& before, const QStringList& after);

private:
    // Formats the shown cells once per revision (a paint reads them many times over). A cell
    // whose quote text is the one it was formatted from last time keeps its text: at thousands
    // of ticks a second most texts of a row do not move between two revisions.
    void cacheCells();
    // dataChanged for every cell that looks different from `before` (same rows in the same
    // places), and for the whole of each row flagged in `wholeRows`.
    void announceChanges(const QList<Cell>& before, const QList<bool>& wholeRows);
    // Whether the rows are the shown ones, in the same places.
    bool sameKeysAs(const QList<connections::SymbolQuote>& rows) const;

    QPointer<TopMoversLiveRows> m_rows;
    QList<Cell> m_cells; // row-major
    TopMoversColumns m_columns;
    QList<QString connections::SymbolQuote::*> m_members; // per column; null for no field
    QList<connections::SymbolQuote> m_shown;
    QStringList m_shownKeys;
};

} // namespace app::market
