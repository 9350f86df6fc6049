#pragma once

#include "app/accounts/insights_page_rules.h"

#include <QRectF>
#include <QSet>
#include <QWidget>

class QVariantAnimation;

namespace app::accounts::ui {

// One painted chart of the Account Insights screens. The page's chart cards lay their bars
// sideways, one group per row of the reply, over a plain numeric axis; the markup and trading
// charts stand their columns over the years on a compact rupee axis, a line series drawn on
// top. The desktop panel's charts are columns too, with rounded tops, year labels turned when
// they would overlap, a line series on a second axis of its own when it names one, and a tap
// showing every series of the year together. The legend sits at the bottom; a tap on an entry
// reports it (the screen hides the series and may redraw its neighbours), a tap on a bar shows
// its value.
class InsightsChartView final : public QWidget {
    Q_OBJECT
public:
    enum class Orientation { bars, columns };
    struct Look {
        Orientation orientation = Orientation::bars;
        bool firstSeriesPlain = true; // square ends and no value labels on the first series
        bool valueLabels = true;      // the cards label their bars; the column charts do not
        bool desktop = false;         // the panel's look (see above)
    };
    static constexpr int kMargin = 10;
    static constexpr int kRadius = 3;
    static constexpr int kLabelShift = 13;
    static constexpr int kLabelPixelSize = 8;
    static constexpr double kColumnShare = 0.7;
    static constexpr int kGrowMs = 700; // the bars grow from zero when the chart is first shown
    static constexpr int kDesktopGrowMs = 1500;
    static constexpr double kDesktopLineWidth = 2.5;
    static constexpr double kMarkerSize = 8;
    static constexpr double kMarkerBorder = 2;

    InsightsChartView(InsightsChart chart, Look look, QWidget* parent = nullptr);

    const InsightsChart& chart() const { return m_chart; }
    const Look& look() const { return m_look; }
    void setHiddenSeries(const QSet<int>& hidden);
    bool seriesShown(int series) const { return !m_hidden.contains(series); }
    // Where the legend entry of a series is drawn (empty before the first layout).
    QRectF legendRect(int series) const;
    // The drawn bars of a series, one per category, as laid out for the current size.
    QList<QRectF> barRects(int series) const;
    // Whether the series' bars are drawn with rounded ends and carry value labels.
    bool seriesDecorated(int series) const;
    // The bars grow in again the next time the chart is shown (now, when it is shown).
    void replayGrowth();
    // The points of a line series as drawn for the current size (at full growth).
    QList<QPointF> linePoints(int series) const;
    // The tick labels of the chart's own value axis, or of the named second one, lowest first.
    QStringList axisLabels(const QString& axis = {}) const;
    // Whether the category labels are turned by 45 degrees because they would overlap.
    bool labelsTurned() const;
    // The desktop's grouped tap text of one category: its label, then each shown series' value.
    QString trackballText(int category) const;
    int growDuration() const;
    // How far the bars have grown, 0 to 1.
    double growth() const { return m_growth; }

Q_SIGNALS:
    void legendTapped(int series);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Layout {
        QRectF title, plot, legend;
        QList<QRectF> entries;
        double low = 0, high = 1;
        double lowB = 0, highB = 1; // the second axis, when a shown series names one
        bool second = false;
        bool turned = false;
    };
    double yOf(const Layout& l, const InsightsSeries& s, double v) const;
    Layout layout() const;
    QColor colourOf(const InsightsSeries& s) const;
    QList<int> shownSeries() const;

    InsightsChart m_chart;
    Look m_look;
    QSet<int> m_hidden;
    double m_growth = 0;
    bool m_growPending = true;
    QVariantAnimation* m_grow;
};

} // namespace app::accounts::ui
