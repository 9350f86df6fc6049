#pragma once

#include "app/market/top_movers_model.h"
#include "app/market/top_movers_row_slide.h"
#include "app/watch/watch_row_menu.h"

#include <QRegion>
#include <QWidget>
#include <functional>

namespace engine {
class Clock;
}
namespace app::ui_kit::ui {
class HeaderDropCell;
}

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
    // The clock of the rows' slide; the system clock when none is given.
    engine::Clock* clock = nullptr;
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
    // Rows 60 and the header 80 design units high, in the window's height scale.
    static constexpr int kRowHeight = 60;
    static constexpr int kHeaderHeight = 80;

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
    const TopMoversRowSlide& rowSlide() const { return *m_slide; }
    // The part of the table the rows of the current slide sweep (what each frame repaints).
    QRegion slidingRowsBand() const;

private:
    void syncBody();
    void repaintSlidingRows();
    QHash<QString, int> currentWidths() const;

    TopMoversPanelPorts m_ports;
    TopMoversModel* m_model;
    TopMoversRowSlide* m_slide;
    ui_kit::ui::HeaderDropCell* m_dropCell = nullptr;
    bool m_movingColumn = false;
    QTableView* m_table;
    QStackedWidget* m_body;
    QWidget* m_frame;
};

} // namespace app::market
