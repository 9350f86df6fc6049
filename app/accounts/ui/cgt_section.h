#pragma once

#include "app/accounts/cgt_details.h"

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

// The CGT bar chart: per period "Tax Paid", "Profit" and "Loss" side by side over a compact
// rupee axis, the legend below; a refund draws below zero.
class CgtBarChart final : public QWidget {
    Q_OBJECT
public:
    explicit CgtBarChart(QWidget* parent = nullptr);
    void setPoints(QList<CgtChartPoint> points);
    const QList<CgtChartPoint>& points() const { return m_points; }
    // "₨1K", "₨2M", "-₨500": the axis labels, no decimals.
    static QString compactRupees(double value);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<CgtChartPoint> m_points;
};

// The CGT details of the Account Insights panel: "Monthly" and "Yearly" chips, then the chart card
// beside the breakdown grid of the same periods; the placeholder alone while the report has no
// rows. The mode survives a new report.
class CgtSection final : public QWidget {
    Q_OBJECT
public:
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
    // The monthly grid, then the yearly one.
    QList<QTableWidget*> grids() const { return {m_grids[0], m_grids[1]}; }

private:
    void rebuild();

    bool m_yearly = false;
    QList<CgtGridRow> m_rows[2];
    QList<CgtChartPoint> m_points[2];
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
