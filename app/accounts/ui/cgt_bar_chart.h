#pragma once

#include "app/accounts/cgt_details.h"

#include <QList>
#include <QRectF>
#include <QWidget>

namespace app::accounts::ui {

// The CGT bar chart: per period "Tax Paid", "Profit" and "Loss" side by side over a compact
// rupee axis, the legend below; a refund draws below zero. A click on a bar shows its value in a
// tooltip over the bar; the pointer over a period (or a click beside its bars) shows the
// trackball, a vertical line with the three values of that period in one label. Period labels
// that would run into each other are turned by 45 degrees.
class CgtBarChart final : public QWidget {
    Q_OBJECT
public:
    explicit CgtBarChart(QWidget* parent = nullptr);
    void setPoints(QList<CgtChartPoint> points);
    const QList<CgtChartPoint>& points() const { return m_points; }
    // "₨1K", "₨2M", "-₨500": the axis labels, no decimals.
    static QString compactRupees(double value);

    // Where the bar of one period and series is drawn at the current size (empty when none).
    QRectF barRect(int point, int series) const;
    // The plot area between the axes.
    QRectF plotRect() const;
    // Whether the period labels are turned because they would collide side by side.
    bool labelsTurned() const;
    // The period under the trackball (-1: hidden) and the text of its label.
    int trackballPoint() const { return m_trackball; }
    QString trackballText() const;
    // The text of the bar tooltip shown ("" while none is).
    QString tooltipText() const;
    // Where the tooltip is drawn (empty while none is).
    QRectF tooltipRect() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Scale {
        QRectF plot;
        double bottom = 0;
        double top = 1;
        double yOf(double v) const;
    };
    Scale scale() const;
    double labelBandHeight() const;
    double widestLabel() const;
    int pointAt(const QPointF& at) const;
    void setTrackball(int point);
    void setTooltip(int point, int series);
    void paintTrackball(QPainter& p, const Scale& s) const;
    void paintTooltip(QPainter& p) const;

    QList<CgtChartPoint> m_points;
    int m_trackball = -1;
    // The bar whose tooltip is shown (point -1: none).
    int m_tipPoint = -1;
    int m_tipSeries = 0;
};

} // namespace app::accounts::ui
