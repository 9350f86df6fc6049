#pragma once

#include "app/accounts/cgt_details.h"
#include "app/accounts/ui/cgt_bar_chart.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace app::accounts {
struct InsightsReply;
}

namespace app::accounts::ui {

// A read-only grid of the insights reports: the titles above, no row numbers, columns sharing the
// width.
QTableWidget* insightsGrid(const QStringList& titles, const QString& name, QWidget* parent);

// The CGT details of the Account Insights panel: "Monthly" and "Yearly" chips, then the chart card
// beside the breakdown grid of the same periods; the placeholder alone while the report has no
// rows. The mode survives a new report. A click on the "Year" header sorts that grid by period,
// up and then down in turn; a new report shows its rows as they came again.
class CgtSection final : public QWidget {
    Q_OBJECT
public:
    enum class YearOrder { asSent, ascending, descending };

    explicit CgtSection(QWidget* parent = nullptr);
    void setReply(const InsightsReply& reply);
    bool showYearly() const { return m_yearly; }
    void setShowYearly(bool yearly);

    QPushButton* chip(CgtMode mode) const {
        return mode == CgtMode::yearly ? m_yearChip : m_monthChip;
    }
    QLabel* placeholder() const { return m_placeholder; }
    QLabel* chartTitle() const { return m_chartTitle; }
    QLabel* gridTitle() const { return m_gridTitle; }
    CgtBarChart* chart() const { return m_chart; }
    YearOrder yearOrder(CgtMode mode) const { return m_yearOrder[mode == CgtMode::yearly ? 1 : 0]; }
    void toggleYearOrder(CgtMode mode);
    // The monthly grid, then the yearly one.
    QList<QTableWidget*> grids() const { return {m_grids[0], m_grids[1]}; }

private:
    void rebuild();
    void fillGrid(int mode);

    bool m_yearly = false;
    QList<CgtGridRow> m_rows[2];
    QList<CgtChartPoint> m_points[2];
    YearOrder m_yearOrder[2] = {YearOrder::asSent, YearOrder::asSent};
    QLabel* m_placeholder;
    QWidget* m_body;
    QPushButton* m_monthChip;
    QPushButton* m_yearChip;
    QLabel* m_chartTitle;
    QLabel* m_gridTitle;
    CgtBarChart* m_chart;
    QStackedWidget* m_gridStack;
    QTableWidget* m_grids[2];
};

} // namespace app::accounts::ui
