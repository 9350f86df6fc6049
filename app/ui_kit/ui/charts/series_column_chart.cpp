/*
 * Draws one column per entry on a shared zero line, gains rising above it and losses hanging
 * below, with a data label at each column's end and a name along the bottom. setColumns parses the
 * value texts into numbers and a range that includes zero; plotRect, zeroLine and columnRect turn
 * these into geometry on demand, and paintEvent draws from that geometry. One tween scales the
 * column heights, so the motion needs no stored rectangles.
 */
#include "app/ui_kit/ui/charts/series_column_chart.h"

#include "app/core/format/number_format.h"
#include "app/ui_kit/paint_math/clock_tween.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "engine/api/clock.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace app::ui_kit::ui {

namespace {
constexpr double kLabelGap = 4;
constexpr double kRadius = 4;
} // namespace

SeriesColumnChart::SeriesColumnChart(QWidget* parent)
    : QWidget(parent)
    , m_grow(new paint_math::ClockTween(engine::SystemClock::instance(), kGrowMs,
                                        paint_math::ClockTween::cubic(0.25, 0.1, 0.25, 1), 1,
                                        this)) {
    setFont(kitFont(10, 600));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Each tween step only asks for a repaint; columnRect reads the tween's current value while
    // painting.
    connect(m_grow, &paint_math::ClockTween::valueChanged, this, [this] { update(); });
}

void SeriesColumnChart::setClock(engine::Clock& clock) {
    m_grow->setClock(clock);
}

void SeriesColumnChart::setMaximumColumnWidth(double width) {
    m_maxColumnWidth = width;
    update();
}

void SeriesColumnChart::setColumns(QList<Column> columns) {
    m_columns = std::move(columns);
    m_values.clear();
    // Both bounds start at 0, so zero stays in range even when all values share a sign: 20 and 50
    // give 0 to 50, not 20 to 50.
    m_low = 0;
    m_high = 0;
    for (const Column& c : m_columns) {
        const double v = core::parseDecimalLenient(c.valueText).value_or(0);
        // Text that doesn't parse, or parses to infinity or NaN, counts as 0 so that it can't
        // spoil the range. An entry is still added, keeping m_values index for index with
        // m_columns; the label shows the original text.
        const double shown = std::isfinite(v) ? v : 0;
        m_values << shown;
        m_low = std::min(m_low, shown);
        m_high = std::max(m_high, shown);
    }
    if (m_high - m_low <= 0)
        m_high = m_low + 1; // all zero: flat columns on the zero line
    // Each new series grows in from the zero line; a chart not on screen yet starts growing
    // when it is first shown, so the motion is seen.
    m_grow->jumpTo(0);
    if (isVisible())
        m_grow->animateTo(1);
    else
        m_growPending = true;
    update();
}

void SeriesColumnChart::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_growPending) {
        m_growPending = false;
        m_grow->animateTo(1);
    }
}

QString SeriesColumnChart::columnLabel(int i) const {
    return i >= 0 && i < m_columns.size() ? m_columns.at(i).label : QString();
}

QString SeriesColumnChart::columnValueText(int i) const {
    return i >= 0 && i < m_columns.size() ? m_columns.at(i).valueText : QString();
}

// The colour follows the entry's loss flag, while the column's direction follows the sign of its
// parsed value. An index out of range gets the rising colour.
QColor SeriesColumnChart::columnColour(int i) const {
    const ThemeColors theme = ThemeColors::of(this);
    const bool loss = i >= 0 && i < m_columns.size() && m_columns.at(i).loss;
    return loss ? theme.falling() : theme.rising();
}

double SeriesColumnChart::growth() const {
    return m_grow->value();
}

QSize SeriesColumnChart::sizeHint() const {
    return {300, 200};
}

QRectF SeriesColumnChart::plotRect() const {
    // Room for a data label above the highest column, one under the lowest and the axis labels.
    const double line = QFontMetricsF(font()).height();
    const double top = line + kLabelGap;
    // With a line height of 12, the bottom takes 16, or 32 once a value is negative, so a 200 high
    // widget has a plot of 168 or 152.
    const double bottom = line + kLabelGap + (m_low < 0 ? line + kLabelGap : 0);
    return QRectF(0, top, width(), std::max(0.0, height() - top - bottom));
}

double SeriesColumnChart::zeroLine(const QRectF& plot) const {
    // The range must not be zero here, which setColumns ensures. For values from -10 to 30 in a
    // plot 200 high, zero lies 200 * 30 / 40 = 150 below the top.
    return plot.top() + plot.height() * m_high / (m_high - m_low);
}

QRectF SeriesColumnChart::columnRect(int i) const {
    if (i < 0 || i >= m_values.size())
        return {};
    const QRectF plot = plotRect();
    const double slot = plot.width() / double(m_values.size());
    const double w = std::min(slot * kSlotShare, m_maxColumnWidth);
    const double zero = zeroLine(plot);
    const double full = plot.height() * m_values.at(i) / (m_high - m_low);
    const double h = full * m_grow->value();
    const double x = plot.left() + slot * i + (slot - w) / 2;
    // A loss has a negative h, so its rectangle starts at the zero line and takes -h as height.
    // The height is thus never negative, and paintEvent can rely on top and bottom for the labels
    // and the corner radius.
    return h >= 0 ? QRectF(x, zero - h, w, h) : QRectF(x, zero, w, -h);
}

void SeriesColumnChart::paintEvent(QPaintEvent*) {
    if (m_columns.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font());
    const ThemeColors theme = ThemeColors::of(this);
    const QFontMetricsF fm(font());
    const QRectF plot = plotRect();
    const double zero = zeroLine(plot);
    p.setPen(QPen(theme.gridLine(), 1));
    p.drawLine(QPointF(plot.left(), std::round(zero) + 0.5),
               QPointF(plot.right(), std::round(zero) + 0.5));
    const double slot = plot.width() / double(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i) {
        const QRectF bar = columnRect(i);
        p.setPen(Qt::NoPen);
        p.setBrush(columnColour(i));
        // The radius shrinks with a small column: one 2 high, as early in the growth, gets 1
        // instead of 4.
        const double r = std::min({kRadius, bar.width() / 2, bar.height() / 2});
        p.drawRoundedRect(bar, r, r);
        const QRectF cell(plot.left() + slot * i, 0, slot, fm.height());
        p.setPen(theme.text);
        // The data label sits beyond the column's end: above a gain, below a loss. A figure
        // wider than its slot (narrow columns of a narrow panel) stays whole as long as it fits
        // its slot and half of each neighbour's.
        const double labelTop =
            m_values.at(i) < 0 ? bar.bottom() + kLabelGap : bar.top() - kLabelGap - fm.height();
        const QRectF labelCell = cell.adjusted(-slot / 2, 0, slot / 2, 0);
        p.drawText(labelCell.translated(0, labelTop), Qt::AlignCenter,
                   fm.elidedText(m_columns.at(i).valueText, Qt::ElideRight, 2 * slot));
        p.setPen(theme.muted);
        p.drawText(cell.translated(0, height() - fm.height()), Qt::AlignCenter,
                   fm.elidedText(m_columns.at(i).label, Qt::ElideRight, slot));
    }
}

} // namespace app::ui_kit::ui
