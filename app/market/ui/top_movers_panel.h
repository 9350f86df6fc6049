#pragma once

#include "app/market/top_movers_model.h"
#include "app/watch/watch_row_menu.h"

#include <QWidget>
#include <functional>

class QMenu;
class QStackedWidget;
class QTableView;

namespace app::market {

// What the movers table does outside itself; a missing port does nothing.
struct TopMoversPanelPorts {
    std::function<void(const QString& category)> selectCategory;
    // The user moved or resized columns: every key in the shown order, every width.
    std::function<void(const QStringList& order)> saveOrder;
    std::function<void(const QHash<QString, int>& widths)> saveWidths;
    // The row menu's watch-list part and its choice.
    std::function<QStringList()> watchListNames;
    std::function<void(const QString& value, const QList<watch::WatchPair>& pairs)> addToWatchList;
    std::function<void(const QString& market, const QString& symbol)> openBuy;
    // Whether a symbol without a market is a futures contract (its market becomes "FUT").
    std::function<bool(const QString& symbol)> isFuture;
};

// The Top Thirty Movers panel: the category chips over the live movers table. The table shows a
// busy indicator while no row is shown, moves rows with their ranking (selection follows its
// rows), flashes changed cells, lets columns be dragged, resized and fitted (double click on a
// title), and opens a row menu with "Order" and the watch lists.
class TopMoversPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinColumnWidth = 50;
    static constexpr int kMaxColumnWidth = 400;

    TopMoversPanel(TopMoversLiveRows& rows, const TopMoversColumns& columns,
                   TopMoversPanelPorts ports, QWidget* parent = nullptr);

    QTableView* table() const { return m_table; }
    TopMoversModel& model() const { return *m_model; }
    bool showsBusy() const;
    void setCategory(const QString& category);
    // The menu for the clicked row (and the highlighted rows with it); null without a symbol.
    QMenu* rowMenu(int row, const QPoint& globalPos);
    // Fits the column to its longest text over all rows and its title.
    void autoFitColumn(int section);

private:
    void syncBody();
    QHash<QString, int> currentWidths() const;

    TopMoversPanelPorts m_ports;
    TopMoversModel* m_model;
    QTableView* m_table;
    QStackedWidget* m_body;
    QWidget* m_frame;
};

} // namespace app::market
