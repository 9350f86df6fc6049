/*
 * Draws a grouped bar chart with QPainter and follows the pointer over it. The geometry is not
 * cached: scale() derives the plot area and value range from the current size, font and points,
 * and painting, hit testing and the public rectangles go through it, so they agree. Pointer events
 * turn a position into a period index, then setTrackball() and setTooltip() store the choice and
 * ask for a repaint. The handlers keep at most one of the two showing. An index of -1 means
 * hidden, and setPoints() resets both because they index into the list it replaces.
 */
#include "app/accounts/ui/cgt_bar_chart.h"

#include "app/core/format/number_format.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace app::accounts::ui {

namespace kit = app::ui_kit::ui;

namespace {

constexpr int kChartMargin = 10;
constexpr int kAxisWidth = 56;
constexpr int kLabelHeight = 22;
constexpr int kLegendHeight = 24;
constexpr double kBarShare = 0.7; // of each period's slot, the three bars together
constexpr double kLabelGap = 6;   // the least room between two level labels
constexpr double kTurn = 45;      // degrees, for labels that would collide
constexpr int kTrackballPadding = 6;
// Index 0, 1 and 2 stand for tax paid, profit and loss in seriesValue() and seriesColour().
// cgtSeriesNames() is read by the same index, so it needs at least this many names in this order.
constexpr int kSeries = 3;

QColor seriesColour(const kit::ThemeColors& c, int series) {
    switch (series) {
    case 0:
        return c.neutral();
    case 1:
        return c.rising();
    default:
        return c.falling();
    }
}

double seriesValue(const CgtChartPoint& p, int series) {
    return series == 0 ? p.taxPaid : series == 1 ? p.profit : p.loss;
}

QString seriesLine(const CgtChartPoint& p, int series) {
    return cgtSeriesNames().at(series) + QStringLiteral(": ") +
           core::formatAmountValue(seriesValue(p, series));
}

} // namespace

// Linear, with y growing downwards: for a range of 0 to 1000 on a plot whose bottom is at 210 and
// height is 200, the value 250 lands at 210 - 0.25 * 200 = 160. The range must not be zero wide.
double CgtBarChart::Scale::yOf(double v) const {
    return plot.bottom() - (v - bottom) / (top - bottom) * plot.height();
}

CgtBarChart::CgtBarChart(QWidget* parent)
    : QWidget(parent) {
    // At this size, with level labels, the margins, axis, label band and legend still leave a plot
    // of 164 by 114 pixels.
    setMinimumSize(240, 180);
    // The trackball follows the pointer without a button held.
    setMouseTracking(true);
}

void CgtBarChart::setPoints(QList<CgtChartPoint> points) {
    m_points = std::move(points);
    // Both indexes refer to the old list. m_tipSeries can stay, as it is read only while
    // m_tipPoint names a period.
    m_trackball = -1;
    m_tipPoint = -1;
    update();
}

// The unit is chosen before rounding, and halves round away from zero: 1500 gives "₨2K", and
// 999600 gives "₨1000K" because it is still under a million.
QString CgtBarChart::compactRupees(double value) {
    const double a = std::abs(value);
    QString body;
    if (a >= 1e9)
        body = QString::number(std::round(a / 1e9)) + QLatin1Char('B');
    else if (a >= 1e6)
        body = QString::number(std::round(a / 1e6)) + QLatin1Char('M');
    else if (a >= 1e3)
        body = QString::number(std::round(a / 1e3)) + QLatin1Char('K');
    else
        body = QString::number(std::round(a));
    // A small negative amount such as -0.3 rounds to "0" and then loses its sign, so the axis does
    // not read "-₨0".
    return (value < 0 && body != QLatin1String("0") ? QStringLiteral("-") : QString()) +
           QStringLiteral("₨") + body;
}

double CgtBarChart::widestLabel() const {
    const QFontMetricsF fm(font());
    double widest = 0;
    for (const CgtChartPoint& pt : m_points)
        widest = std::max(widest, fm.horizontalAdvance(pt.label));
    return widest;
}

// Works out the plot width itself instead of asking scale(): scale() needs labelBandHeight(),
// which calls this method, so the call would recurse without end. At a width of 480 the plot is
// 404 wide; 12 periods get about 33.7 each, so labels wider than about 27.7 are turned.
bool CgtBarChart::labelsTurned() const {
    if (m_points.isEmpty())
        return false;
    const double plotWidth = width() - 2 * kChartMargin - kAxisWidth;
    return widestLabel() + kLabelGap > plotWidth / double(m_points.size());
}

double CgtBarChart::labelBandHeight() const {
    if (!labelsTurned())
        return kLabelHeight;
    // A label turned by 45 degrees stands as high as its width and height along the diagonal.
    const QFontMetricsF fm(font());
    // A widest label of 60 in a font 14 high needs (60 + 14) * 0.707, rounded up to 53, plus 4.
    // The 4 matches the offset at which paintEvent() starts a turned label below the plot.
    return std::ceil((widestLabel() + fm.height()) * std::sin(kTurn * M_PI / 180)) + 4;
}

CgtBarChart::Scale CgtBarChart::scale() const {
    // Scale starts as 0 to 1 and the loop only widens it. Zero therefore stays in range, which the
    // bars need as their baseline, and yOf() has a span to divide by even without points.
    Scale s;
    s.plot = QRectF(rect()).adjusted(kChartMargin + kAxisWidth, kChartMargin, -kChartMargin,
                                     -(kChartMargin + labelBandHeight() + kLegendHeight));
    for (const CgtChartPoint& pt : m_points)
        for (int k = 0; k < kSeries; ++k) {
            s.top = std::max(s.top, seriesValue(pt, k));
            s.bottom = std::min(s.bottom, seriesValue(pt, k));
        }
    if (s.top == s.bottom)
        s.top = s.bottom + 1;
    return s;
}

QRectF CgtBarChart::plotRect() const {
    return scale().plot;
}

QRectF CgtBarChart::barRect(int point, int series) const {
    if (point < 0 || point >= m_points.size() || series < 0 || series >= kSeries)
        return {};
    const Scale s = scale();
    const double slot = s.plot.width() / double(m_points.size());
    const double barWidth = slot * kBarShare / kSeries;
    // The share of the slot not used by bars is split evenly on both sides. With a slot of 100 the
    // bars are about 23.3 wide each and start 15 into the slot.
    const double left = s.plot.left() + slot * point + slot * (1 - kBarShare) / 2;
    const double y = s.yOf(seriesValue(m_points.at(point), series));
    const double zero = s.yOf(0);
    // The bar spans from its value to the zero line. Taking the smaller y as the top keeps the
    // height positive, so a negative value hangs below the line.
    return QRectF(left + barWidth * series, std::min(y, zero), barWidth, std::abs(zero - y));
}

int CgtBarChart::pointAt(const QPointF& at) const {
    const QRectF plot = plotRect();
    // The empty test comes before the division by the number of points. The bottom edge counts as
    // inside so that a tap exactly on the baseline is accepted.
    if (m_points.isEmpty() || at.x() < plot.left() || at.x() >= plot.right() ||
        at.y() < plot.top() || at.y() > plot.bottom())
        return -1;
    const double slot = plot.width() / double(m_points.size());
    // The whole slot belongs to its period, gaps included: 250 into the plot with slots of 100 is
    // period 2. The clamp guards the last index against floating point rounding.
    return std::clamp(int((at.x() - plot.left()) / slot), 0, int(m_points.size()) - 1);
}

QString CgtBarChart::trackballText() const {
    if (m_trackball < 0 || m_trackball >= m_points.size())
        return {};
    const CgtChartPoint& pt = m_points.at(m_trackball);
    // The label goes first and the series follow in index order. paintTrackball() splits the text
    // again and relies on this order to pick each line's colour.
    QStringList lines{pt.label};
    for (int k = 0; k < kSeries; ++k)
        lines << seriesLine(pt, k);
    return lines.join(u'\n');
}

void CgtBarChart::setTrackball(int point) {
    // Mouse moves arrive for each small step, so staying within one period must not cause a
    // repaint.
    if (point == m_trackball)
        return;
    m_trackball = point;
    update();
}

void CgtBarChart::setTooltip(int point, int series) {
    // While hidden, the series has no meaning, so two hidden states count as equal whatever series
    // is passed.
    if (point == m_tipPoint && (point < 0 || series == m_tipSeries))
        return;
    m_tipPoint = point;
    m_tipSeries = series;
    update();
}

QString CgtBarChart::tooltipText() const {
    if (m_tipPoint < 0 || m_tipPoint >= m_points.size())
        return {};
    const CgtChartPoint& pt = m_points.at(m_tipPoint);
    return pt.label + u'\n' + seriesLine(pt, m_tipSeries);
}

QRectF CgtBarChart::tooltipRect() const {
    const QString text = tooltipText();
    if (text.isEmpty())
        return {};
    const QFontMetricsF fm(font());
    double w = 0;
    const QStringList lines = text.split(u'\n');
    for (const QString& line : lines)
        w = std::max(w, fm.horizontalAdvance(line));
    const QSizeF size(w + 2 * kTrackballPadding,
                      fm.height() * double(lines.size()) + 2 * kTrackballPadding);
    // Above the bar, centred on it and kept on the chart; a bar that reaches the top has it
    // beside its top instead, on the side with room.
    const QRectF bar = barRect(m_tipPoint, m_tipSeries);
    const double top = bar.top() - 6 - size.height();
    if (top >= 0) {
        // The inner maximum keeps the upper bound at zero or more when the tooltip is wider than
        // the chart; std::clamp is undefined when its bounds are reversed.
        const double left = std::clamp(bar.center().x() - size.width() / 2, 0.0,
                                       std::max(0.0, width() - size.width()));
        return QRectF(QPointF(left, top), size);
    }
    const bool right = bar.right() + 6 + size.width() <= width();
    return QRectF(QPointF(right ? bar.right() + 6 : bar.left() - 6 - size.width(), bar.top()),
                  size);
}

void CgtBarChart::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    const int point = pointAt(at);
    // Outside the plot the point is -1 and the loop does not run. The button is not examined, so a
    // press of any button selects a bar.
    for (int k = 0; point >= 0 && k < kSeries; ++k) {
        // A bar of no height still takes a tap on its baseline.
        if (!barRect(point, k).adjusted(0, -2, 0, 2).contains(at))
            continue;
        // The tooltip stands for the trackball of its period while it shows.
        setTrackball(-1);
        setTooltip(point, k);
        return;
    }
    setTooltip(-1, 0);
    setTrackball(point);
    QWidget::mousePressEvent(event);
}

void CgtBarChart::mouseMoveEvent(QMouseEvent* event) {
    const int point = pointAt(event->position());
    // While the pointer stays in the period of the shown tooltip, nothing changes. Crossing into
    // another period, or leaving the plot, swaps the tooltip for the trackball state of the new
    // position.
    if (m_tipPoint < 0 || point != m_tipPoint) {
        setTooltip(-1, 0);
        setTrackball(point);
    }
    QWidget::mouseMoveEvent(event);
}

void CgtBarChart::leaveEvent(QEvent* event) {
    setTooltip(-1, 0);
    setTrackball(-1);
    QWidget::leaveEvent(event);
}

void CgtBarChart::paintTooltip(QPainter& p) const {
    const QRectF frame = tooltipRect();
    if (frame.isEmpty())
        return;
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(c.border, 1));
    p.setBrush(c.surface);
    p.drawRoundedRect(frame, 4, 4);
    // Smoothing is wanted for the rounded frame alone; the rest of the chart is drawn without it.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(c.text);
    p.setFont(font());
    p.drawText(frame.adjusted(kTrackballPadding, kTrackballPadding, -kTrackballPadding,
                              -kTrackballPadding),
               Qt::AlignLeft | Qt::AlignTop, tooltipText());
}

void CgtBarChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    const Scale s = scale();
    const QRectF& plot = s.plot;
    // Value axis: five grid lines, labels on the left, no axis line.
    p.setFont(font());
    // The steps divide the range evenly and are not snapped to round numbers. A range of -500 to
    // 1000 gives -500, -125, 250, 625 and 1000, so zero need not have a grid line.
    for (int i = 0; i <= 4; ++i) {
        const double v = s.bottom + (s.top - s.bottom) * i / 4.0;
        const int y = int(std::round(s.yOf(v)));
        p.setPen(QPen(kit::withAlpha(c.border, 0.5), 1));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(c.muted);
        p.drawText(QRect(kChartMargin, y - 8, kAxisWidth - 6, 16),
                   Qt::AlignRight | Qt::AlignVCenter, compactRupees(v));
    }
    const qsizetype n = m_points.size();
    const bool turned = labelsTurned();
    const QFontMetricsF fm(font());
    for (qsizetype i = 0; i < n; ++i) {
        for (int k = 0; k < kSeries; ++k)
            p.fillRect(barRect(int(i), k), seriesColour(c, k));
        p.setPen(c.text);
        // Computed inside the loop, where n is at least 1, so an empty chart does not divide by
        // zero.
        const double slot = plot.width() / double(n);
        const QString& label = m_points.at(i).label;
        if (!turned) {
            p.drawText(
                QRectF(plot.left() + slot * double(i), plot.bottom() + 2, slot, kLabelHeight),
                Qt::AlignCenter, label);
            continue;
        }
        // Turned about its end under the slot's centre, so that it reads down to the left.
        p.save();
        p.translate(plot.left() + slot * (double(i) + 0.5), plot.bottom() + 4);
        p.rotate(-kTurn);
        const double w = fm.horizontalAdvance(label);
        // The rectangle ends at the translated origin and the text is right aligned, so the
        // label's last letter is the fixed point of the turn.
        p.drawText(QRectF(-w, 0, w, fm.height()), Qt::AlignRight | Qt::AlignTop, label);
        p.restore();
    }
    // The legend, centred below.
    int width = 0;
    // Each entry is a 12 pixel swatch, a gap of 4, the name and a gap of 16. The drawing loop
    // below advances by the same amounts with the same truncation, so change both together.
    for (const QString& name : cgtSeriesNames())
        width += 12 + 4 + int(fm.horizontalAdvance(name)) + 16;
    int x = (this->width() - width) / 2;
    const int y = height() - kChartMargin - kLegendHeight / 2;
    for (int k = 0; k < kSeries; ++k) {
        p.fillRect(QRect(x, y - 6, 12, 12), seriesColour(c, k));
        x += 16;
        p.setPen(c.text);
        const QString& name = cgtSeriesNames().at(k);
        p.drawText(QPointF(x, y + fm.ascent() / 2 - 1), name);
        x += int(fm.horizontalAdvance(name)) + 16;
    }
    // Drawn last so that they lie over the bars and the legend.
    paintTrackball(p, s);
    paintTooltip(p);
}

void CgtBarChart::paintTrackball(QPainter& p, const Scale& s) const {
    const qsizetype n = m_points.size();
    if (m_trackball < 0 || m_trackball >= n)
        return;
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    const QRectF& plot = s.plot;
    const QFontMetricsF fm(font());
    // The trackball: a line through the period and one label with its three values, beside the
    // line on the side with more room.
    const double slot = plot.width() / double(n);
    const double lineX = plot.left() + slot * (m_trackball + 0.5);
    p.setPen(QPen(c.muted, 1));
    p.drawLine(QPointF(lineX, plot.top()), QPointF(lineX, plot.bottom()));
    const QStringList lines = trackballText().split(u'\n');
    double textWidth = 0;
    for (const QString& line : lines)
        textWidth = std::max(textWidth, fm.horizontalAdvance(line));
    const double swatch = fm.height() * 0.6;
    // Three paddings across: before the swatch, between swatch and text, and after the text.
    const QSizeF box(textWidth + swatch + 3 * kTrackballPadding,
                     fm.height() * double(lines.size()) + 2 * kTrackballPadding);
    // The right side is preferred, and is also used when the left is too narrow. With a plot from
    // 0 to 300 and a box 120 wide, a line at 100 puts the box right; at 250 it goes left.
    const bool right = lineX + 8 + box.width() <= plot.right() || lineX - plot.left() < box.width();
    const QRectF frame(QPointF(right ? lineX + 8 : lineX - 8 - box.width(), plot.top()), box);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(c.border, 1));
    p.setBrush(c.surface);
    p.drawRoundedRect(frame, 4, 4);
    p.setRenderHint(QPainter::Antialiasing, false);
    double lineY = frame.top() + kTrackballPadding;
    for (qsizetype l = 0; l < lines.size(); ++l, lineY += fm.height()) {
        double textX = frame.left() + kTrackballPadding;
        if (l > 0) {
            p.fillRect(QRectF(textX, lineY + (fm.height() - swatch) / 2, swatch, swatch),
                       seriesColour(c, int(l) - 1));
            textX += swatch + kTrackballPadding;
        }
        QFont f = font();
        f.setBold(l == 0);
        p.setFont(f);
        p.setPen(c.text);
        p.drawText(QRectF(textX, lineY, textWidth + kTrackballPadding, fm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, lines.at(l));
    }
}

} // namespace app::accounts::ui
