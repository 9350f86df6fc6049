/*
 * Turns a set of named series into a painted chart, either sideways bars or upright columns with
 * optional lines, and answers taps on it. The geometry comes from layout(), which is worked out
 * afresh on each call from the widget size, the font and the hidden series. Painting, hit testing
 * and the public geometry queries therefore agree without a cache to invalidate. The growth factor
 * is the one animated state: it scales the bar lengths, while axes, line points and label texts
 * use the full values. Hiding a series goes through the owner: a legend tap is only reported, and
 * setHiddenSeries() then changes what is drawn.
 */
#include "app/accounts/ui/insights_chart_view.h"

#include "app/accounts/ui/cgt_bar_chart.h"
#include "app/core/format/number_format.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVariantAnimation>
#include <algorithm>

namespace app::accounts::ui {

namespace kit = app::ui_kit::ui;

namespace {

constexpr double kTitleHeight = 24;
constexpr double kLegendLine = 20;
constexpr double kSwatch = 10;
constexpr double kEntryGap = 16;
// Also the width kept free to the right of the plot when value labels or a second axis need it.
constexpr double kAxisSide = 56; // the labels beside the plot
constexpr double kAxisFoot = 18; // the labels under it
// Counts the intervals, not the labels: the loops run from 0 to kTicks inclusive and give five
// labels.
constexpr int kTicks = 4;

// Bars round to whole numbers, so an axis from 0 to 10 reads 0, 3, 5, 8, 10; the position of a
// tick still follows the unrounded value.
QString axisText(InsightsChartView::Orientation o, double value) {
    return o == InsightsChartView::Orientation::columns ? CgtBarChart::compactRupees(value)
                                                        : QString::number(qRound64(value));
}

} // namespace

// Only prepares the animation. It starts from showEvent(), since m_growPending begins as true, and
// until then the bars have no length. The animation is a child of this widget and is deleted with
// it.
InsightsChartView::InsightsChartView(InsightsChart chart, Look look, QWidget* parent)
    : QWidget(parent)
    , m_chart(std::move(chart))
    , m_look(look)
    , m_grow(new QVariantAnimation(this)) {
    // The title is set here for every look, because the desktop look doesn't paint it.
    setAccessibleName(m_chart.title);
    m_grow->setStartValue(0.0);
    m_grow->setEndValue(1.0);
    m_grow->setDuration(growDuration());
    m_grow->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_grow, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_growth = v.toDouble();
        update();
    });
    // At this height a card with one legend line keeps a plot 30 pixels high: 100 inside the
    // margins, less 28 for the title and its gap, 20 for the legend and 22 for the axis foot and
    // its gap. Each further legend line takes another 20.
    setMinimumHeight(120);
}

int InsightsChartView::growDuration() const {
    return m_look.desktop ? kDesktopGrowMs : kGrowMs;
}

// Drops the bars to zero length at once. On a hidden chart they stay there, with the pending flag
// set, until showEvent() starts the animation, so the growth isn't spent unseen.
void InsightsChartView::replayGrowth() {
    m_grow->stop();
    m_growth = 0;
    m_growPending = true;
    if (isVisible()) {
        m_growPending = false;
        m_grow->start();
    }
    update();
}

void InsightsChartView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The flag is cleared before the start, so hiding and showing the chart again doesn't replay
    // the growth unless replayGrowth() asked for it.
    if (m_growPending) {
        m_growPending = false;
        m_grow->start();
    }
}

// Replaces the whole set rather than adding to it. The next layout leaves the hidden series out of
// the axis range, and the remaining bars share the group's width, so hiding one of two bar series
// doubles the thickness of the other.
void InsightsChartView::setHiddenSeries(const QSet<int>& hidden) {
    m_hidden = hidden;
    update();
}

bool InsightsChartView::seriesDecorated(int series) const {
    return m_look.orientation == Orientation::bars && (series != 0 || !m_look.firstSeriesPlain);
}

// Holds the indexes of the visible series drawn as bars. The position in this list, not the series
// index, decides the place within a category's group, so hiding a series closes its gap.
QList<int> InsightsChartView::shownSeries() const {
    QList<int> out;
    for (int s = 0; s < m_chart.series.size(); ++s)
        if (seriesShown(s) && !m_chart.series.at(s).line)
            out << s;
    return out;
}

// The theme is read on each call, so a theme change shows at the next repaint. The plain blue is
// the one tone that stays the same in every theme.
QColor InsightsChartView::colourOf(const InsightsSeries& s) const {
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    switch (s.tone) {
    case InsightsTone::positive:
        return c.rising();
    case InsightsTone::negative:
        return c.falling();
    case InsightsTone::accent:
        return c.accent;
    case InsightsTone::plainBlue:
        return QColor(0xFF2196F3);
    case InsightsTone::neutral:
        break;
    }
    return c.neutral();
}

// Works from the outside in: the legend's height must be known before the plot can end above it,
// and the axes in use before the plot's width is fixed. The value range must be final before
// anything is mapped to pixels.
InsightsChartView::Layout InsightsChartView::layout() const {
    Layout l;
    const QRectF inner = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    l.title = QRectF(inner.left(), inner.top(), inner.width(), kTitleHeight);
    // Legend entries flow from the left and wrap; each line is centred afterwards.
    const QFontMetricsF fm(font());
    QList<QList<QRectF>> lines{{}};
    double x = 0;
    // Hidden series get an entry too, which keeps the entry index equal to the series index and
    // leaves something to tap to bring the series back.
    for (const InsightsSeries& s : m_chart.series) {
        const double w = kSwatch + 6 + fm.horizontalAdvance(s.name);
        // The test for x > 0 lets an entry wider than the chart stand alone on its line instead of
        // leaving an empty line before it.
        if (x > 0 && x + w > inner.width()) {
            lines.append(QList<QRectF>());
            x = 0;
        }
        lines.last().append(QRectF(x, (lines.size() - 1) * kLegendLine, w, kLegendLine));
        x += w + kEntryGap;
    }
    const double legendHeight = lines.size() * kLegendLine;
    l.legend = QRectF(inner.left(), inner.bottom() - legendHeight, inner.width(), legendHeight);
    for (const QList<QRectF>& line : lines) {
        const double used = line.isEmpty() ? 0 : line.last().right();
        // The right edge of the last entry is the used width without the trailing gap: in a width
        // of 300, a line using 200 moves 50 to the right.
        const double shift = l.legend.left() + (inner.width() - used) / 2;
        for (const QRectF& e : line)
            l.entries.append(e.translated(shift, l.legend.top()));
    }
    for (int s = 0; s < m_chart.series.size(); ++s) {
        if (!seriesShown(s))
            continue;
        // There are just two ranges: series without an axis name share the first, and those with
        // one share the second, whatever the name is.
        const bool own = m_chart.series.at(s).axis.isEmpty();
        l.second = l.second || !own;
        for (double v : m_chart.series.at(s).values) {
            // The ranges start at 0 and 1 and only widen, so zero stays on the axis. Values of 200
            // and 500 give 0 to 500, and values of -20 and 80 give -20 to 80. The bars rely on
            // this, as they start from zero.
            double& low = own ? l.low : l.lowB;
            double& high = own ? l.high : l.highB;
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    if (l.high == l.low)
        l.high = l.low + 1;
    if (l.highB == l.lowB)
        l.highB = l.lowB + 1;
    // The desktop has no title inside the chart: its card carries it.
    const double top = m_look.desktop ? inner.top() : l.title.bottom() + 4;
    const double left = inner.left() + kAxisSide;
    // The right-hand space is kept for either reason but only once: an inner width of 380 leaves
    // 268 with it and 324 without.
    const double width =
        inner.width() - kAxisSide - (m_look.valueLabels || l.second ? kAxisSide : 0);
    // Year labels that would run into each other are turned instead of left out on the desktop.
    double foot = kAxisFoot;
    const qsizetype n = m_chart.categories.size();
    if (m_look.desktop && m_look.orientation == Orientation::columns && n > 0) {
        double widest = 0;
        for (const QString& c : m_chart.categories)
            widest = std::max(widest, fm.horizontalAdvance(c));
        // Four pixels of air are asked for between labels. With ten categories on a width of 400
        // each slot is 40, so a widest label of 37 turns them all and one of 36 leaves them level.
        if (widest + 4 > width / double(n)) {
            l.turned = true;
            // At 45 degrees a label reaches down by its width times the sine of the angle, about
            // 0.7072; the font height is added for the thickness of the text. A label 50 wide in a
            // font 16 high needs about 51 pixels.
            foot = widest * 0.7072 + fm.height();
        }
    }
    l.plot = QRectF(left, top, width, l.legend.top() - top - foot - 4);
    return l;
}

// Screen y grows downwards, hence the subtraction from the bottom. On a range of -50 to 150 a
// value of 50 lies halfway up. The range must not be empty, which layout() ensures.
double InsightsChartView::yOf(const Layout& l, const InsightsSeries& s, double v) const {
    const bool own = s.axis.isEmpty();
    const double low = own ? l.low : l.lowB;
    const double high = own ? l.high : l.highB;
    return l.plot.bottom() - (v - low) / (high - low) * l.plot.height();
}

// Gives an empty list for an index out of range or a series that isn't a line. Whether the series
// is hidden isn't checked here; the painting loop does that.
QList<QPointF> InsightsChartView::linePoints(int series) const {
    QList<QPointF> out;
    if (series < 0 || series >= m_chart.series.size() || !m_chart.series.at(series).line)
        return out;
    const Layout l = layout();
    const qsizetype n = m_chart.categories.size();
    const double slot = n > 0 ? l.plot.width() / double(n) : 0;
    const InsightsSeries& s = m_chart.series.at(series);
    // Adding half a slot puts each point over the middle of its column group. A series with fewer
    // values than categories counts as 0 for the rest.
    for (qsizetype i = 0; i < n; ++i)
        out.append(QPointF(l.plot.left() + (i + 0.5) * slot, yOf(l, s, s.values.value(i))));
    return out;
}

// A non-empty name selects the second axis without being compared with the series' names. The list
// is empty when no shown series uses that axis. A range of -20 to 80 gives ticks at -20, 5, 30, 55
// and 80 before formatting.
QStringList InsightsChartView::axisLabels(const QString& axis) const {
    const Layout l = layout();
    QStringList out;
    if (!axis.isEmpty() && !l.second)
        return out;
    const double low = axis.isEmpty() ? l.low : l.lowB;
    const double high = axis.isEmpty() ? l.high : l.highB;
    for (int t = 0; t <= kTicks; ++t) {
        const double v = low + (high - low) * t / kTicks;
        out << (axis.isEmpty() ? axisText(m_look.orientation, v) : compactNumber(v));
    }
    return out;
}

bool InsightsChartView::labelsTurned() const {
    return layout().turned;
}

// An index outside the categories gives empty text. Line series are included, and values on the
// second axis are formatted in the same compact way as its ticks.
QString InsightsChartView::trackballText(int category) const {
    if (category < 0 || category >= m_chart.categories.size())
        return {};
    QString text = m_chart.categories.at(category);
    for (int s = 0; s < m_chart.series.size(); ++s) {
        if (!seriesShown(s))
            continue;
        const InsightsSeries& series = m_chart.series.at(s);
        const double v = series.values.value(category);
        text += QStringLiteral("\n") + series.name + QStringLiteral(": ") +
                (series.axis.isEmpty() ? core::formatAmountValue(v) : compactNumber(v));
    }
    return text;
}

QRectF InsightsChartView::legendRect(int series) const {
    const Layout l = layout();
    return series >= 0 && series < l.entries.size() ? l.entries.at(series) : QRectF();
}

// Hidden series and line series have no place in shownSeries(), so they give an empty list and
// callers may loop over all series. During the animation the rectangles have their current, partly
// grown size.
QList<QRectF> InsightsChartView::barRects(int series) const {
    QList<QRectF> out;
    const QList<int> shown = shownSeries();
    const qsizetype k = shown.indexOf(series);
    const qsizetype n = m_chart.categories.size();
    if (k < 0 || n == 0)
        return out;
    const Layout l = layout();
    const bool bars = m_look.orientation == Orientation::bars;
    const double span = l.high - l.low;
    const double slot = (bars ? l.plot.height() : l.plot.width()) / double(n);
    const double group = slot * kColumnShare;
    // With four categories on a width of 400 and two shown series, a slot is 100, the group 70 and
    // each column 35. The second column of the second category starts at 100 + 15 + 35 = 150.
    const double thick = group / double(shown.size());
    const QList<double>& values = m_chart.series.at(series).values;
    for (qsizetype i = 0; i < n; ++i) {
        // Scaling the value rather than the rectangle makes bars grow away from the zero line in
        // both directions. The axis range comes from the full values, so it stays still meanwhile.
        const double v = values.value(i) * m_growth;
        const double start = i * slot + (slot - group) / 2 + k * thick;
        if (bars) {
            // On a range of -100 to 300 and a width of 400, zero lies 100 from the left. A value
            // of -50 ends at 50, so taking the smaller x and the absolute difference keeps the
            // width positive.
            const double x0 = l.plot.left() + (0 - l.low) / span * l.plot.width();
            const double x1 = l.plot.left() + (v - l.low) / span * l.plot.width();
            out.append(QRectF(QPointF(std::min(x0, x1), l.plot.top() + start),
                              QSizeF(std::abs(x1 - x0), thick)));
        } else {
            const double y0 = l.plot.bottom() - (0 - l.low) / span * l.plot.height();
            const double y1 = l.plot.bottom() - (v - l.low) / span * l.plot.height();
            out.append(QRectF(QPointF(l.plot.left() + start, std::min(y0, y1)),
                              QSizeF(thick, std::abs(y1 - y0))));
        }
    }
    return out;
}

// Later steps cover earlier ones: axes and category labels first, then the series in their list
// order, then the legend. A line therefore lies over the columns that come before it in the list.
void InsightsChartView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    const Layout l = layout();
    const bool bars = m_look.orientation == Orientation::bars;

    QFont titleFont = font();
    titleFont.setBold(true);
    p.setFont(titleFont);
    p.setPen(c.heading);
    if (!m_look.desktop)
        p.drawText(l.title, Qt::AlignCenter, m_chart.title);
    p.setFont(font());

    // Value axis: a few evenly spaced labels, and the zero line.
    p.setPen(c.muted);
    for (int t = 0; t <= kTicks; ++t) {
        const double v = l.low + (l.high - l.low) * t / kTicks;
        if (bars) {
            const double x = l.plot.left() + l.plot.width() * t / kTicks;
            p.drawText(QRectF(x - 40, l.plot.bottom() + 4, 80, kAxisFoot), Qt::AlignCenter,
                       axisText(m_look.orientation, v));
        } else {
            const double y = l.plot.bottom() - l.plot.height() * t / kTicks;
            p.drawText(QRectF(l.plot.left() - kAxisSide, y - 9, kAxisSide - 6, 18),
                       Qt::AlignRight | Qt::AlignVCenter, axisText(m_look.orientation, v));
        }
    }
    if (l.second) {
        const QStringList second = axisLabels(kVolumeAxis);
        for (int t = 0; t <= kTicks; ++t) {
            const double y = l.plot.bottom() - l.plot.height() * t / kTicks;
            p.drawText(QRectF(l.plot.right() + 6, y - 9, kAxisSide - 6, 18),
                       Qt::AlignLeft | Qt::AlignVCenter, second.value(t));
        }
    }
    // The line runs along the side that carries the tick labels: the bottom for bars, the left for
    // columns.
    p.setPen(c.gridLine());
    if (bars)
        p.drawLine(QPointF(l.plot.left(), l.plot.bottom()),
                   QPointF(l.plot.right(), l.plot.bottom()));
    else
        p.drawLine(l.plot.bottomLeft(), l.plot.topLeft());

    // Category labels; on the cards a label that would overlap the previous one is left out.
    const qsizetype n = m_chart.categories.size();
    p.setPen(c.text);
    const QFontMetricsF fm(font());
    // Far enough out that the first label is never skipped.
    double lastEnd = -1e9;
    for (qsizetype i = 0; i < n && n > 0; ++i) {
        const QString& label = m_chart.categories.at(i);
        if (bars) {
            const double slot = l.plot.height() / double(n);
            const double mid = l.plot.top() + (i + 0.5) * slot;
            // With slots of 10 and a font 16 high, the first label ends at 13, the second would
            // begin at 7 and is skipped, and the third begins at 17 and is drawn. A skipped label
            // doesn't move lastEnd.
            if (mid - fm.height() / 2 < lastEnd)
                continue;
            lastEnd = mid + fm.height() / 2;
            p.drawText(QRectF(l.plot.left() - kAxisSide, mid - fm.height() / 2, kAxisSide - 6,
                              fm.height()),
                       Qt::AlignRight | Qt::AlignVCenter, label);
        } else {
            const double slot = l.plot.width() / double(n);
            const double mid = l.plot.left() + (i + 0.5) * slot;
            const double w = fm.horizontalAdvance(label);
            if (l.turned) {
                // Turned about its end under the slot's centre, reading down to the left.
                p.save();
                p.translate(mid, l.plot.bottom() + 4);
                p.rotate(-45);
                p.drawText(QRectF(-w, 0, w, fm.height()), Qt::AlignRight | Qt::AlignTop, label);
                p.restore();
                continue;
            }
            if (mid - w / 2 < lastEnd)
                continue;
            lastEnd = mid + w / 2 + 4;
            p.drawText(QRectF(mid - w / 2, l.plot.bottom() + 4, w, kAxisFoot), Qt::AlignCenter,
                       label);
        }
    }

    QFont labelFont = font();
    labelFont.setPixelSize(kLabelPixelSize);
    for (int s = 0; s < m_chart.series.size(); ++s) {
        if (!seriesShown(s))
            continue;
        const InsightsSeries& series = m_chart.series.at(s);
        const QColor colour = colourOf(series);
        if (series.line) {
            // The line joins the slot centres over the same value axis as the columns.
            QPainterPath path;
            const QList<QPointF> points = linePoints(s);
            for (qsizetype i = 0; i < points.size(); ++i)
                i == 0 ? path.moveTo(points.at(i)) : path.lineTo(points.at(i));
            p.setPen(QPen(colour, m_look.desktop ? kDesktopLineWidth : 2));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
            if (m_look.desktop) {
                p.setPen(QPen(colour, kMarkerBorder));
                p.setBrush(c.surface);
                for (const QPointF& pt : points)
                    p.drawEllipse(pt, kMarkerSize / 2, kMarkerSize / 2);
            }
            continue;
        }
        const QList<QRectF> rects = barRects(s);
        const bool decorated = seriesDecorated(s);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        for (qsizetype i = 0; i < rects.size(); ++i) {
            const QRectF& r = rects.at(i);
            // A column no taller than the corner radius falls through to a plain rectangle, as
            // early in the growth.
            if (m_look.desktop && !bars && r.height() > kRadius) {
                // Rounded at the top only: the foot stands square on the zero line.
                QPainterPath path;
                path.addRoundedRect(r, kRadius, kRadius);
                path.addRect(r.adjusted(0, kRadius, 0, 0));
                // The two shapes overlap, and the default odd-even rule would leave the overlap
                // unpainted; the winding rule fills their union.
                path.setFillRule(Qt::WindingFill);
                p.drawPath(path);
            } else if (decorated && r.width() > 2 * kRadius) {
                // Rounded at the value end only: the zero side is squared off again.
                const bool negative = series.values.value(i) < 0;
                QPainterPath path;
                path.addRoundedRect(r, kRadius, kRadius);
                // The added strip is one radius wide and lies at the zero end. For a positive bar
                // 40 wide the right edge moves in by 37, leaving the 3 pixels at the left.
                path.addRect(negative ? r.adjusted(r.width() - kRadius, 0, 0, 0)
                                      : r.adjusted(0, 0, -(r.width() - kRadius), 0));
                path.setFillRule(Qt::WindingFill);
                p.drawPath(path);
            } else {
                p.drawRect(r);
            }
            if (decorated && m_look.valueLabels) {
                p.save();
                p.setFont(labelFont);
                p.setPen(c.text);
                const double v = series.values.value(i);
                // The label follows the bar's end as it grows, but its text is the full value from
                // the start. For a negative value the 60 pixel box lies left of the bar and is
                // right-aligned, so the gap to the bar is the same on both sides.
                const double x = v < 0 ? r.left() - kLabelShift - 60 : r.right() + kLabelShift;
                p.drawText(QRectF(x, r.top(), 60, std::max(r.height(), 10.0)),
                           (v < 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                           core::formatAmountValue(v));
                p.restore();
            }
        }
    }

    for (int s = 0; s < m_chart.series.size() && s < l.entries.size(); ++s) {
        const QRectF e = l.entries.at(s);
        QColor colour = colourOf(m_chart.series.at(s));
        if (!seriesShown(s))
            colour = kit::withAlpha(colour, 0.3);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QRectF(e.left(), e.center().y() - kSwatch / 2, kSwatch, kSwatch));
        p.setPen(seriesShown(s) ? c.text : c.muted);
        p.drawText(e.adjusted(kSwatch + 6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   m_chart.series.at(s).name);
    }
}

// The first match wins: legend entries, then the desktop's whole plot, then single bars. A press
// that hits none of them goes on to the base class.
void InsightsChartView::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    const Layout l = layout();
    for (int s = 0; s < l.entries.size(); ++s)
        if (l.entries.at(s).contains(at)) {
            // m_hidden isn't touched here, so nothing changes on screen until the receiver calls
            // setHiddenSeries().
            Q_EMIT legendTapped(s);
            return;
        }
    if (m_look.desktop && l.plot.contains(at) && !m_chart.categories.isEmpty()) {
        // One tip for the whole year, every series in it.
        const int i = int((at.x() - l.plot.left()) / (l.plot.width() / m_chart.categories.size()));
        QToolTip::showText(event->globalPosition().toPoint(), trackballText(i), this);
        return;
    }
    for (int s = 0; s < m_chart.series.size(); ++s) {
        const QList<QRectF> rects = barRects(s);
        for (qsizetype i = 0; i < rects.size(); ++i)
            if (rects.at(i).adjusted(-2, -2, 2, 2).contains(at)) {
                QToolTip::showText(
                    event->globalPosition().toPoint(),
                    m_chart.categories.value(i) + QStringLiteral("\n") + m_chart.series.at(s).name +
                        QStringLiteral(": ") +
                        core::formatAmountValue(m_chart.series.at(s).values.value(i)),
                    this);
                return;
            }
    }
    QWidget::mousePressEvent(event);
}

} // namespace app::accounts::ui
