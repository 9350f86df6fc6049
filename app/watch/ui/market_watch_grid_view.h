#pragma once

#include "app/watch/ui/watch_cell_delegate.h"
#include "app/watch/watch_column_settings.h"
#include "app/watch/watch_controller.h"

#include <QMenu>
#include <QTableView>

namespace app::watch {

class ColumnChooserPopup;

// The width a header double click gives a column: the longest cell text (by characters) in the
// bold cell font plus 20, 25 more for the drag handle, 12 more for the change column, which is
// also never narrower than its pill plus 20; or the title plus its padding and 18, whichever is
// wider, plus 4.
int watchAutoFitWidth(const QStringList& cellTexts, bool changeColumn, bool dragHandle,
                      const QString& title, const QFont& cellFont, const QFont& headerFont);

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
    // One of the Capwatch tab's two grids over its own model: the catalogue's columns, no
    // column menu, no editing or reordering, and nothing saved.
    MarketWatchGridView(WatchController& controller, WatchGridModel& capModel,
                        WatchColumnSettings& columns, WatchAppearance& appearance,
                        QWidget* parent = nullptr);

    bool isMainGrid() const { return m_main; }
    WatchGridModel& gridModel() { return m_gridModel; }
    // The cells of the current row by field name; none without a current row.
    std::optional<QVariantMap> currentRowCells() const;
    // Row keys of the selected rows, top to bottom.
    QStringList selectedRowKeys() const;
    // Scrolls the row of the key to the top over a short eased scroll, then makes it current and
    // selected and flashes it in the accent; false when absent. Runs on the controller's clock.
    bool revealRow(const QString& key);
    bool isRevealScrolling() const { return m_revealStep != 0; }
    bool isFollowScrolling() const { return m_followStep != 0; }
    // The flash colour of a revealed row; none once the flash is over.
    std::optional<QColor> rowTint(const QString& key) const;

    void applyAppearance();
    void applyColumnLayout();
    // The tab changed: editing and row dragging follow the Favourite tab.
    void syncToTab();

    // The column menu: the columns that may be hidden, then "Show All" and "Default".
    ColumnChooserPopup* buildColumnMenu();
    // Opens the column menu near the pointer, kept inside the screen; returned shown.
    ColumnChooserPopup* showColumnChooserPopup(const QPoint& globalPos);

Q_SIGNALS:
    // A cell other than the Symbol cell was clicked: the depth panels follow the symbol.
    void symbolActivated(const QString& market, const QString& symbol);
    // A right click on a row: the key of the row under the pointer and the selected rows' keys.
    void rowMenuRequested(const QPoint& globalPos, const QString& clickedKey,
                          const QStringList& selectedKeys);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;

private:
    void setUp();
    // Nothing needs painting under an opaque background the grid paints itself.
    void syncViewportOpacity();
    // The cells in sight of the range that the model's notice going out says have changed.
    QRegion changedCellsInView(const QModelIndex& topLeft, const QModelIndex& bottomRight) const;
    void reportViewport();
    void autoFitColumn(int logical);
    void saveColumns();
    void stepReveal();
    void finishReveal();
    void followSelectedRow(int row);
    void stepFollow();

    WatchController& m_controller;
    WatchGridModel& m_gridModel;
    const bool m_main;
    WatchColumnSettings& m_columns;
    WatchAppearance& m_appearance;
    WatchCellDelegate* m_delegate;
    bool m_applyingLayout = false;
    bool m_movingRow = false;
    // The reveal under way: its row, where the scroll started and ends, and when it began.
    QString m_revealKey;
    int m_revealFrom = 0;
    int m_revealTo = 0;
    qint64 m_revealStartMs = 0;
    engine::Clock::TimerId m_revealStep = 0;
    // The scroll that brings a newly selected row to the top.
    int m_followFrom = 0;
    int m_followTo = 0;
    qint64 m_followStartMs = 0;
    engine::Clock::TimerId m_followStep = 0;
};

} // namespace app::watch
