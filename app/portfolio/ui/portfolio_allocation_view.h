#pragma once

#include "app/portfolio/portfolio_records.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QTabBar;
class QTableWidget;

namespace app::portfolio {
class PortfolioPageController;
}

namespace app::portfolio::ui {

// A segment's data label: the symbol followed directly by its percentage and "%".
QString allocationSegmentLabel(const AssetAllocationRow& row);
// The six cells of one allocation grid row, in column order: the symbol, the market in upper
// case and the four amounts formatted.
QStringList allocationGridRow(const AssetAllocationRow& row);
const QStringList& allocationGridColumns();

// The ring chart of one allocation: a titled donut of the rows' percentages with each
// segment's label outside the ring on a connector line, and a legend of the symbols below.
class AllocationRingChart final : public QWidget {
    Q_OBJECT
public:
    explicit AllocationRingChart(QWidget* parent = nullptr);
    void setAllocation(const QString& title, const QList<AssetAllocationRow>& rows);
    QString title() const { return m_title; }
    // The segments' data labels, in row order.
    QStringList segmentLabels() const;
    std::vector<double> segmentValues() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_title;
    QList<AssetAllocationRow> m_rows;
};

// The page's graphic view: on the open positions the "LEV"/"FUTURE" tabs over the block of the
// chosen tab, on the holdings the "Equity Holdings" block. A block is the ring chart over the
// grid of its rows; no rows show neither.
class PortfolioAllocationView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGridRowHeight = 40;
    explicit PortfolioAllocationView(PortfolioPageController& controller,
                                     QWidget* parent = nullptr);
    void sync();

    QTabBar* allocationTabs() const { return m_tabs; }
    AllocationRingChart* ringChart() const { return m_ring; }
    QTableWidget* grid() const { return m_grid; }
    QLabel* blockTitle() const { return m_title; }

private:
    PortfolioPageController& m_c;
    QTabBar* m_tabs;
    QLabel* m_title;
    AllocationRingChart* m_ring;
    QTableWidget* m_grid;
};

} // namespace app::portfolio::ui
