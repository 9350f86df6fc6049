#pragma once

#include "app/watch/ui/watch_cell_delegate.h"
#include "app/watch/watch_column_settings.h"
#include "app/watch/watch_controller.h"

#include <QMenu>
#include <QTableView>

namespace app::watch {

// The classic market-watch grid: a table over the controller's model with fixed row heights,
// sorting in the model, movable and resizable columns whose layout is saved, and scroll
// reporting for the visible-row subscription. On the Favourite tab rows can be dragged by their
// row header and the Symbol cell edited.
class MarketWatchGridView : public QTableView {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 24;
    static constexpr int kHeaderHeight = 30;

    MarketWatchGridView(WatchController& controller, WatchColumnSettings& columns,
                        WatchAppearance& appearance, QWidget* parent = nullptr);

    void applyAppearance();
    void applyColumnLayout();
    // The tab changed: editing and row dragging follow the Favourite tab.
    void syncToTab();

    // The column menu: the columns that may be hidden, then "Show All" and "Default".
    QMenu* buildColumnMenu();

Q_SIGNALS:
    // A cell other than the Symbol cell was clicked: the depth panels follow the symbol.
    void symbolActivated(const QString& market, const QString& symbol);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    void reportViewport();
    void autoFitColumn(int logical);
    void saveColumns();

    WatchController& m_controller;
    WatchColumnSettings& m_columns;
    WatchAppearance& m_appearance;
    WatchCellDelegate* m_delegate;
    bool m_applyingLayout = false;
    bool m_movingRow = false;
};

} // namespace app::watch
