/*
 * Draws a price series as candles or as a line with an area, with zoom, pan, crosshair, a draw-in
 * animation and a tag at the newest price. New rows either step the present viewport or fit it
 * afresh, and then mark a cached picture as outdated. `paintEvent` rebuilds that picture when
 * needed, copies it to the widget and draws crosshair and tag over it. The tag's position is
 * measured afterwards from a zero timer, once a frame with rows has been painted. Code that moves
 * the newest point therefore has to refresh the dot, the layer and the marker.
 */
#include "app/ui_kit/ui/charts/price_chart.h"

#include "app/ui_kit/paint_math/clock_tween.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/feedback/loading_overlay.h"
#include "app/ui_kit/ui/paint/animated_marks.h"
#include "app/ui_kit/ui/paint/painters.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

namespace app::ui_kit::ui {

namespace cm = app::ui_kit::chart_math;

namespace {
constexpr double kWheelStep = 0.85; // one notch zooms in to 85 % of the span
constexpr double kDragSlop = 4;
constexpr int kPlotInset = 6;

} // namespace

PriceChart::PriceChart(Kind kind, engine::Clock& clock, ScreenScale scale, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_clock(clock)
    , m_scale(scale) {
    setMouseTracking(true);
    // Built once: resolving the family list is not free, and axes draw on every frame.
    m_axisFont = kitFont(10, 400);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_spinner = new Spinner(28, 2.5, this);
    m_intro = new paint_math::ClockTween(
        clock, 0, paint_math::ClockTween::cubic(0.25, 0.1, 0.25, 1), 1, this);
    connect(m_intro, &paint_math::ClockTween::valueChanged, this, [this] { update(); });
    // Dot and tag are held back while the chart draws in, so they are brought up to date once at
    // the end.
    connect(m_intro, &paint_math::ClockTween::finished, this, [this] {
        updateDot();
        scheduleMarker();
        update();
    });
    // Candle charts get no dot; `m_dot` stays null for them and is tested before use.
    if (kind == Kind::lineArea) {
        m_dot = new LivePointDot(false, m_line, this);
        m_dot->hide();
    }
}

QSize PriceChart::sizeHint() const {
    return QSize(480, int(std::lround(m_scale.h(170))));
}

// Takes one of two paths. With the same first time and an equal count or one row more, this is a
// live step that keeps the user's zoom: 100 rows followed by 100 or 101. Anything else, such as
// 102 rows or another first bar, fits the whole series again and starts the draw-in.
void PriceChart::setRows(std::vector<cm::Candle> rows) {
    const bool liveStep = !m_rows.empty() && !rows.empty() &&
                          (rows.size() == m_rows.size() || rows.size() == m_rows.size() + 1) &&
                          rows.front().time == m_rows.front().time;
    // Has to be read before `stepView` widens the bounds, or a view resting on the old end would
    // no longer count as being there. The small tolerance absorbs rounding from zooming and
    // panning.
    const bool followEnd = m_view.x.max >= m_view.xBounds.max - 1e-9;
    const size_t oldCount = m_rows.size();
    m_rows = std::move(rows);
    m_labels.clear();
    m_labels.reserve(qsizetype(m_rows.size()));
    const QFontMetricsF fm(m_axisFont);
    m_labelWidth = 20;
    // Each row gets a label, so `m_labels` and `m_rows` share their indices. Of 100 rows, 0 to 15
    // and 85 to 99 are measured for the width.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        m_labels << m_rows[i].time;
        // Label widths differ little; a sample keeps this cheap for long series.
        if (i < 16 || i + 16 > m_rows.size()) {
            m_labelWidth = std::max(m_labelWidth, fm.horizontalAdvance(m_rows[i].time));
        }
    }
    if (liveStep) {
        stepView(oldCount, followEnd);
        return;
    }
    m_view = cm::ChartViewport::fitAll(m_rows, m_kind == Kind::lineArea);
    if (!m_rows.empty())
        startIntro();
    if (m_spinner) {
        m_spinner->setVisible(m_rows.empty());
    }
    // Comes after `startIntro`, because the dot's visibility depends on whether the draw-in is
    // under way.
    updateDot();
    invalidateLayer();
    scheduleMarker();
}

// The cheap path for a live price: it replaces the last row, or appends one if `grows` is set,
// without measuring the other labels again. Rows and labels are changed together to keep their
// indices equal. An empty chart goes through `setRows` instead, which also fits the view.
void PriceChart::setNewestRow(const cm::Candle& row, bool grows) {
    if (m_rows.empty()) {
        setRows({row});
        return;
    }
    const bool followEnd = m_view.x.max >= m_view.xBounds.max - 1e-9;
    const size_t oldCount = m_rows.size();
    if (grows) {
        m_rows.push_back(row);
        m_labels << row.time;
    } else {
        m_rows.back() = row;
        m_labels.last() = row.time;
    }
    // The old width is kept for the comparison below, since a wider label can change the spacing
    // of the time axis.
    const double labelWidth = m_labelWidth;
    m_labelWidth = std::max(m_labelWidth, QFontMetricsF(m_axisFont).horizontalAdvance(row.time));
    const chart_math::Range x = m_view.x, y = m_view.y;
    // True when the layer is up to date, or when its one pending change was itself a move of the
    // newest close. Several price updates before a single paint thus still qualify for the small
    // redraw.
    const bool onlyNewest = !m_layerDirty || m_newestOnly;
    // This call ends in `invalidateLayer`, which clears `m_newestOnly`; the flag must be read
    // before it and set after it.
    stepView(oldCount, followEnd);
    // The same bars, axes and scales: only the newest close moved.
    m_newestOnly =
        !grows && onlyNewest && m_view.x == x && m_view.y == y && m_labelWidth == labelWidth;
}

// Adapts the viewport to rows that are already stored. Both callers add at most one row, which is
// why a shift of one category is enough to follow the end.
void PriceChart::stepView(size_t oldCount, bool followEnd) {
    m_view.xBounds = {0, double(m_rows.size())};
    // With 100 rows and a view of 60 to 100, a new bar moves the view to 61 to 101. A view the
    // user has panned back stays where it is.
    if (followEnd && m_rows.size() > oldCount) {
        m_view.x = {m_view.x.min + 1, m_view.x.max + 1};
    }
    m_view.x = cm::clampRange(m_view.x, m_view.xBounds);
    m_view.refitY(m_rows, m_kind == Kind::lineArea);
    if (m_spinner) {
        m_spinner->setVisible(m_rows.empty());
    }
    updateDot();
    invalidateLayer();
    scheduleMarker();
}

void PriceChart::setIntroMs(int ms) {
    m_intro->setDuration(ms);
}

double PriceChart::introProgress() const {
    return m_intro->value();
}

// Goes by the value, not by a running timer, so a draw-in still waiting for the first show counts
// as well and keeps dot and tag hidden.
bool PriceChart::introRunning() const {
    return m_intro->value() < 1;
}

void PriceChart::startIntro() {
    // Without a positive duration there is no draw-in, and the value is left untouched.
    if (m_intro->duration() <= 0)
        return;
    m_intro->jumpTo(0);
    // A chart not on screen yet draws in when it is first shown, so the motion is seen.
    if (isVisible())
        m_intro->animateTo(1);
    else
        m_introPending = true;
}

void PriceChart::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The flag is cleared first, so hiding and showing the chart again does not replay the motion.
    if (m_introPending) {
        m_introPending = false;
        m_intro->animateTo(1);
    }
}

// Given mode stays on even when `price` is empty: the tag is then not painted, while the newest
// point falls back to the last close.
void PriceChart::setGivenMarker(std::optional<double> price, const QColor& colour) {
    m_givenMode = true;
    m_givenPrice = price;
    m_givenColour = colour;
    scheduleMarker();
    // Needed for a change of colour or text alone, because the scheduled measurement repaints only
    // if the position has moved.
    update();
}

void PriceChart::setLineColours(const QColor& line, const QColor& area) {
    m_line = line;
    m_area = area;
    if (m_dot) {
        m_dot->setColour(line);
    }
    invalidateLayer();
}

void PriceChart::setLook(const Look& look) {
    // Compared before `m_look` is overwritten; afterwards both sides would be equal.
    const bool newSpinner = look.spinnerDiameter != m_look.spinnerDiameter ||
                            look.spinnerStroke != m_look.spinnerStroke;
    m_look = look;
    updateDot();
    scheduleMarker();
    if (newSpinner) {
        // The replacement is a new child outside any layout, so its visibility and its centred
        // position have to be set again by hand.
        delete m_spinner;
        m_spinner = new Spinner(look.spinnerDiameter, look.spinnerStroke, this);
        m_spinner->setVisible(m_rows.empty());
        m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
    }
    invalidateLayer();
}

void PriceChart::setBuiltInMarks(bool shown) {
    m_builtInMarks = shown;
    updateDot();
    invalidateLayer();
}

// The viewport is taken as given, without clamping it to the rows; keeping it sensible is up to
// the caller.
void PriceChart::setViewport(const cm::ChartViewport& v) {
    m_view = v;
    updateDot();
    invalidateLayer();
    scheduleMarker();
}

void PriceChart::resetZoom() {
    setViewport(cm::ChartViewport::fitAll(m_rows, m_kind == Kind::lineArea));
}

// The one source of the plot's geometry, for drawing and pointer handling alike. The sizes stop at
// 0, so a widget smaller than its axes yields an empty plot instead of a negative one.
QRectF PriceChart::plotRect() const {
    return QRectF(m_look.leftMargin, kPlotInset,
                  std::max(0.0, width() - kPriceAxisWidth - m_look.leftMargin),
                  std::max(0.0, double(height() - kTimeAxisHeight - kPlotInset)));
}

QPointF PriceChart::newestPoint() const {
    if (m_rows.empty()) {
        return {};
    }
    const QRectF plot = plotRect();
    // On the category axis the label stands for its index; an unknown one yields the origin.
    const int idx = cm::categoryIndexOf(m_labels, m_rows.back().time);
    if (idx < 0) {
        return {};
    }
    // A given price moves the point only vertically; it still stands on the newest bar's category.
    const double newest = m_givenMode && m_givenPrice ? *m_givenPrice : m_rows.back().close;
    // A close that is NaN or infinite is placed at 0, so that no such value reaches the pixel
    // conversion.
    const double close = std::isfinite(newest) ? newest : 0;
    return QPointF(cm::categoryCentre(idx, m_view.x, plot.left(), plot.width()),
                   cm::valueToPixel(close, m_view.y, plot.bottom(), plot.top()));
}

void PriceChart::updateDot() {
    if (!m_dot) {
        return;
    }
    if (m_rows.empty() || !m_builtInMarks || introRunning()) {
        m_dot->hide();
        return;
    }
    const cm::Candle& last = m_rows.back();
    // Time and close together form the key: a row timed "10:00" that closes at 101.5 gives
    // "10:00|101.5". A new bar or a moved close changes it, while differences beyond 12
    // significant digits do not.
    m_dot->setPointKey(last.time + QLatin1Char('|') + QString::number(last.close, 'g', 12));
    const QPointF at = newestPoint();
    m_dot->centreOn(at);
    // One pixel of tolerance keeps a point lying on the plot's edge visible; a point panned
    // further out hides the dot.
    m_dot->setVisible(plotRect().adjusted(-1, -1, 1, 1).contains(at));
}

std::optional<QPointF> PriceChart::tagPosition() const {
    return m_tag;
}

QString PriceChart::priceTagText() const {
    if (m_givenMode)
        return cm::groupedDecimal(m_givenPrice.value_or(0));
    return cm::groupedDecimal(m_rows.empty() ? 0 : m_rows.back().close);
}

QColor PriceChart::priceTagColour() const {
    if (m_givenMode)
        return m_givenColour;
    if (m_kind == Kind::lineArea) {
        return m_line;
    }
    const ThemeColors theme = ThemeColors::of(this);
    // With no rows there is nothing to compare, and the rising shade is used.
    return (m_rows.empty() || cm::isRising(m_rows.back())) ? theme.rising() : theme.falling();
}

// Gathers any number of calls within one event into a single measurement on the next pass of the
// event loop. With `this` as context, the timer does not fire for a deleted chart.
void PriceChart::scheduleMarker() {
    if (m_markerScheduled) {
        return;
    }
    m_markerScheduled = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the measurement, so that a request made during it can be queued again.
        m_markerScheduled = false;
        repositionChartMarker();
    });
}

// Does nothing until a frame with rows has been painted, which sets `m_rendered` and schedules
// this again.
void PriceChart::repositionChartMarker() {
    if (m_rows.empty() || !m_rendered) {
        return;
    }
    const QPointF at = newestPoint();
    std::optional<cm::Pt> stored;
    if (m_tag) {
        stored = cm::Pt{m_tag->x(), m_tag->y()};
    }
    // An unmoved tag causes no repaint, which keeps the many requests from zooming, panning and
    // live prices cheap.
    if (!cm::tagPositionChanged(stored, {at.x(), at.y()})) {
        return;
    }
    m_tag = at;
    ++m_tagRedraws;
    update();
}

void PriceChart::setCrosshairAt(std::optional<QPointF> pos) {
    m_crosshair = pos;
    // -1 stands for no tracked bar; `paintCrosshair` then leaves out the tracker point.
    m_tracked = -1;
    if (pos) {
        const QRectF plot = plotRect();
        m_tracked =
            cm::categoryAt(pos->x(), m_view.x, plot.left(), plot.width(), int(m_rows.size()));
    }
    update();
}

// Finds how many categories apart the time labels must be for the widest sampled label and a gap
// of 16. With a width of 20 and categories of 10 pixels, 36 / 10 rounds up to 4, so every fourth
// is labelled. The lower limit on the category width prevents a division by zero in an empty plot.
int PriceChart::labelStep(const QRectF& plot) const {
    const double cw = cm::categoryWidth(m_view.x, plot.width());
    return std::max(1, int(std::ceil((m_labelWidth + 16) / std::max(cw, 1e-6))));
}

const QStaticText& PriceChart::staticText(const QString& text) {
    // Axis labels repeat from frame to frame; laid-out glyphs are kept (bounded).
    auto it = m_textCache.find(text);
    // The returned reference points into the cache, which the next miss may clear or move, so it
    // must be used before another call.
    if (it == m_textCache.end()) {
        // Tested before inserting, so the cache holds at most 2049 texts before it is emptied as a
        // whole.
        if (m_textCache.size() > 2048) {
            m_textCache.clear();
        }
        QStaticText st(text);
        st.setTextFormat(Qt::PlainText);
        // The glyphs are laid out for the present axis font; whoever changes `m_axisFont` must
        // clear the cache too.
        st.prepare(QTransform(), m_axisFont);
        it = m_textCache.insert(text, st);
    }
    return it.value();
}

// Asks for a complete redraw, so a pending request for the small one is withdrawn.
void PriceChart::invalidateLayer() {
    m_layerDirty = true;
    m_newestOnly = false;
    update();
}

void PriceChart::rebuildLayer() {
    const double dpr = devicePixelRatioF();
    // Rounded up so that the picture covers the widget at fractional ratios too: 101 wide at 1.25
    // is 126.25, hence 127 pixels. `paintEvent` compares against the same formula.
    const QSize px(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
    if (m_layer.size() != px) {
        // Opaque, so that putting it on screen is a plain copy.
        m_layer = QImage(px, QImage::Format_RGB32);
    }
    const QRectF plot = plotRect();
    const bool newestOnly = m_newestOnly;
    // The request holds for one rebuild. If the small redraw declines, the code below draws
    // everything.
    m_newestOnly = false;
    if (newestOnly && m_kind == Kind::lineArea && redrawNewestOnly(plot)) {
        m_layerDirty = false;
        ++m_newestRedraws;
        return;
    }
    // Set before any painter opens on the image, so that painters work in widget units; the direct
    // pixel writers read the ratio back from it.
    m_layer.setDevicePixelRatio(dpr);
    m_layer.fill(palette().color(backgroundRole()));
    // Asks for about one tick per 40 units of height and at least 2, so a plot 200 high asks for
    // 5.
    const std::vector<double> yTicks =
        cm::niceTicks(m_view.y, std::max(2, int(plot.height() / 40)));
    const int step = labelStep(plot);
    if (m_kind == Kind::candle) {
        paintGrid(m_layer, plot, yTicks, step);
        // Lies between grid and candles, so the bars cover it. The painter's scope closes before
        // `paintCandles` writes to the same pixels directly.
        if (m_look.closeUnderlay > 0) {
            QPainter under(&m_layer);
            paintCloseUnderlay(under, plot);
        }
        paintCandles(m_layer, plot);
    }
    QPainter p(&m_layer);
    if (m_kind == Kind::lineArea) {
        paintLineFloor(p);
        // Copied before the curve and the axes go on, so the base holds the floor alone.
        m_layerBase = m_layer.copy();
        paintLineArea(p, plot);
    } else {
        // Candle charts take no part in the small redraw, so a base would only occupy memory.
        m_layerBase = QImage();
    }
    paintAxes(p, plot, yTicks, step);
    m_layerDirty = false;
    ++m_layerBuilds;
}

void PriceChart::paintEvent(QPaintEvent*) {
    // The axis font follows the text factor of the window the chart is shown in.
    if (const double factor = windowTextFactor(this); factor != m_axisFontFactor) {
        m_axisFontFactor = factor;
        m_axisFont = kitFont(this, 10, 400);
        // The cached texts were laid out with the old font and would be drawn at the old size.
        m_textCache.clear();
        m_layerDirty = true;
        m_newestOnly = false;
    }
    QPainter p(this);
    if (m_rows.empty()) {
        if (m_spinner) {
            m_spinner->move((width() - m_spinner->width()) / 2,
                            (height() - m_spinner->height()) / 2);
        }
        return;
    }
    // Series, grid and axes change only with the rows, the viewport, the size or the theme; the
    // crosshair and the tag move over a cached picture of them.
    if (m_layerDirty || m_layer.isNull() ||
        m_layer.size() != QSize(int(std::ceil(width() * devicePixelRatioF())),
                                int(std::ceil(height() * devicePixelRatioF())))) {
        rebuildLayer();
    }
    // The layer is opaque, so its pixels can replace the widget's without blending. The mode is
    // set back right after, because crosshair and tag have translucent or smoothed parts.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPointF(0, 0), m_layer);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QRectF plot = plotRect();
    if (introRunning()) {
        // Drawing in from the left: the part of the plot not reached yet stays bare.
        const double reached = plot.left() + plot.width() * m_intro->value();
        // Only the plot is covered, so the labels beside and below it show from the first frame.
        // With the plot starting at 0, 400 wide, a value of 0.25 leaves everything right of 100
        // bare.
        p.fillRect(
            QRectF(QPointF(reached, plot.top() - 1), QPointF(plot.right() + 1, plot.bottom())),
            palette().color(backgroundRole()));
    }
    paintCrosshair(p, plot);
    if (!introRunning())
        paintPriceTag(p);
    if (!m_rendered) {
        m_rendered = true; // the series exists now; measure the tag after this frame
        scheduleMarker();
    }
}

namespace {
// Source-over of a premultiplied colour onto a premultiplied pixel.
inline QRgb blendOver(QRgb d, QRgb s) {
    // Each channel becomes s + d * (255 - alpha) / 255, where 127 rounds to nearest. With alpha
    // 128, s 64 and d 200, that is 64 + 100 = 164. A premultiplied channel does not exceed its
    // alpha, so the sum stays within 255.
    const uint sa = qAlpha(s);
    const uint k = 255 - sa;
    auto ch = [&](uint sc, uint dc) { return sc + (dc * k + 127) / 255; };
    return qRgba(int(ch(qRed(s), qRed(d))), int(ch(qGreen(s), qGreen(d))),
                 int(ch(qBlue(s), qBlue(d))), int(ch(sa, qAlpha(d))));
}

// A dashed rule, 4 on and 4 off, written straight into the layer: a dash pen costs a stroke
// per dash in the raster engine and a textured vertical rule a span call per row.
void dashedRule(QImage& img, int x, int y, int length, bool horizontal, const QColor& colour) {
    const QRgb s = qPremultiply(colour.rgba());
    // The stride is counted in pixels, which holds only for formats of 32 bits such as the
    // layer's. Position and length are in device pixels as well.
    const qsizetype stride = img.bytesPerLine() / 4;
    QRgb* bits = reinterpret_cast<QRgb*>(img.bits());
    for (int i = 0; i < length; ++i) {
        // `i & 7` is the place within a period of 8: 0 to 3 are painted, 4 to 7 skipped. Counting
        // starts at the rule's own start, so clipping does not shift the pattern.
        if ((i & 7) >= 4) {
            continue;
        }
        const int px = horizontal ? x + i : x;
        const int py = horizontal ? y : y + i;
        if (px < 0 || py < 0 || px >= img.width() || py >= img.height()) {
            continue;
        }
        QRgb& d = bits[py * stride + px];
        d = blendOver(d, s);
    }
}
} // namespace

void PriceChart::paintGrid(QImage& layer, const QRectF& plot, const std::vector<double>& yTicks,
                           int step) {
    const ThemeColors theme = ThemeColors::of(this);
    const QColor c = withAlpha(theme.muted, 0.12);
    const double dpr = layer.devicePixelRatio();
    // The area is in device pixels. QRect includes its last column and row, hence the - 1 on both.
    const QRect area(QPoint(int(plot.left() * dpr), int(plot.top() * dpr)),
                     QPoint(int(plot.right() * dpr) - 1, int(plot.bottom() * dpr) - 1));
    for (double v : yTicks) {
        const int y =
            int(std::round(cm::valueToPixel(v, m_view.y, plot.bottom(), plot.top()) * dpr));
        // A tick at the very bottom of the range falls one row below the area, so it is pulled up
        // onto the last row.
        const int row = std::min(y, area.bottom());
        if (m_look.dashedPriceGrid) {
            dashedRule(layer, area.left(), row, area.width(), true, c);
            continue;
        }
        if (row < 0 || row >= layer.height()) {
            continue;
        }
        QRgb* line = reinterpret_cast<QRgb*>(layer.scanLine(row));
        const QRgb s = qPremultiply(c.rgba());
        for (int x = std::max(0, area.left()); x <= std::min(area.right(), layer.width() - 1);
             ++x) {
            line[x] = blendOver(line[x], s);
        }
    }
    if (!m_look.timeGrid) {
        return;
    }
    const auto [first, last] = cm::visibleCategories(m_view.x, int(m_rows.size()));
    // Starting from a multiple of `step` keeps the rules on the same bars while panning. With
    // first 7 and step 5 the loop begins at 5, skips it and draws 10, 15 and so on. `paintAxes`
    // counts the same way, so rules and labels belong to the same bars.
    for (int i = first - first % step; i <= last; i += step) {
        if (i < first) {
            continue;
        }
        // Ticks sit between categories, at the left edge of a labelled one.
        const int x =
            int(std::round(cm::valueToPixel(i, m_view.x, plot.left(), plot.right()) * dpr));
        dashedRule(layer, x, area.top(), area.height(), false, c);
    }
}

void PriceChart::paintCandles(QImage& layer, const QRectF& plot) {
    // Bars are opaque, axis-aligned and unblended: written straight into the layer's pixels.
    // The raster engine pays a span call per row for a one-pixel vertical line, which for a
    // few thousand wicks costs several milliseconds a frame.
    const ThemeColors theme = ThemeColors::of(this);
    const QRgb up = theme.rising().rgba();
    const QRgb down = theme.falling().rgba();
    const double dpr = layer.devicePixelRatio();
    // These limits replace a painter's clip, which does not apply to direct writes; they keep
    // `column` inside both the plot and the image.
    const int clipL = int(std::floor(plot.left() * dpr));
    const int clipR = std::min(layer.width() - 1, int(std::ceil(plot.right() * dpr)) - 1);
    const int clipT = int(std::floor(plot.top() * dpr));
    const int clipB = std::min(layer.height() - 1, int(std::ceil(plot.bottom() * dpr)) - 1);
    const auto [first, last] = cm::visibleCategories(m_view.x, int(m_rows.size()));
    const double cw = cm::categoryWidth(m_view.x, plot.width()) * dpr;
    // The body takes 70 % of the category and at least one pixel: 10 pixels give a body of 7,
    // while a category of 1 pixel still shows its bar.
    const int bodyW = std::max(1, int(std::floor(cw * 0.7)));
    const qsizetype stride = layer.bytesPerLine() / 4;
    QRgb* bits = reinterpret_cast<QRgb*>(layer.bits());
    auto column = [&](int x, int y0, int y1, QRgb c) {
        if (x < clipL || x > clipR) {
            return;
        }
        // Both ends are inclusive, and a span lying wholly outside the limits leaves the loop with
        // nothing to do.
        y0 = std::max(y0, clipT);
        y1 = std::min(y1, clipB);
        for (int y = y0; y <= y1; ++y) {
            bits[y * stride + x] = c;
        }
    };
    const double y0 = plot.bottom(), y1 = plot.top();
    for (int i = first; i <= last; ++i) {
        const cm::Candle& c = m_rows[size_t(i)];
        const int x =
            int(std::lround(cm::categoryCentre(i, m_view.x, plot.left(), plot.width()) * dpr));
        const int yh = int(std::lround(cm::valueToPixel(c.high, m_view.y, y0, y1) * dpr));
        const int yl = int(std::lround(cm::valueToPixel(c.low, m_view.y, y0, y1) * dpr));
        const int yo = int(std::lround(cm::valueToPixel(c.open, m_view.y, y0, y1) * dpr));
        const int yc = int(std::lround(cm::valueToPixel(c.close, m_view.y, y0, y1) * dpr));
        const QRgb colour = cm::isRising(c) ? up : down;
        // The wick goes first, so the body is painted over it. Pixel rows grow downwards, which
        // makes the high the smaller number.
        column(x, std::min(yh, yl), std::max(yh, yl), colour);
        const int top = std::min(yo, yc);
        // The lower edge is exclusive for the body: open at row 100 and close at 110 fill 100 to
        // 109. With both at 100 the outer `max` still leaves one row, so an unchanged bar shows as
        // a dash.
        const int bottom = std::max(top, std::max(yo, yc) - 1);
        // An odd width is centred on the wick, 7 reaching from x - 3 to x + 3; an even one has its
        // spare pixel on the left.
        const int left = x - bodyW / 2;
        for (int bx = left; bx < left + bodyW; ++bx) {
            column(bx, top, bottom, colour);
        }
    }
}

// Fills `pts` with the visible closes in pixels and returns the curve through them from
// `fromPoint` on. With nothing visible both are empty, which is what callers have to test for.
QPainterPath PriceChart::closesPath(const QRectF& plot, std::vector<cm::Pt>& pts,
                                    size_t fromPoint) const {
    pts.clear();
    const auto [first, last] = cm::visibleCategories(m_view.x, int(m_rows.size()));
    if (first > last) {
        return {};
    }
    // One category of room each side keeps the curve continuous at the plot's edges.
    const int from = std::max(0, first - 1);
    // With bars 10 to 20 of 100 visible, points 9 to 21 are taken; at the ends of the series there
    // is no neighbour to add.
    const int to = std::min(int(m_rows.size()) - 1, last + 1);
    pts.reserve(size_t(to - from + 1));
    for (int i = from; i <= to; ++i) {
        pts.push_back(
            {cm::categoryCentre(i, m_view.x, plot.left(), plot.width()),
             cm::valueToPixel(m_rows[size_t(i)].close, m_view.y, plot.bottom(), plot.top())});
    }
    const size_t start = std::min(fromPoint, pts.size() - 1);
    QPainterPath line(QPointF(pts[start].x, pts[start].y));
    // The segments are computed from all points even when the path begins later, so a partial path
    // follows exactly the same curve as the full one. Segment `i` has to begin at point `i`.
    const std::vector<cm::CubicSegment> segments = cm::splineSegments(pts, 0.5);
    for (size_t i = start; i < segments.size(); ++i) {
        const cm::CubicSegment& s = segments[i];
        line.cubicTo(QPointF(s.c1.x, s.c1.y), QPointF(s.c2.x, s.c2.y), QPointF(s.end.x, s.end.y));
    }
    return line;
}

void PriceChart::paintCloseUnderlay(QPainter& p, const QRectF& plot) {
    std::vector<cm::Pt> pts;
    const QPainterPath line = closesPath(plot, pts);
    if (pts.empty()) {
        return;
    }
    p.save();
    // The curve reaches one category past the plot on each side and would otherwise run into the
    // margins.
    p.setClipRect(plot);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(withAlpha(m_line, m_look.closeUnderlay), 1.5, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.drawPath(line);
    p.restore();
}

void PriceChart::paintAxes(QPainter& p, const QRectF& plot, const std::vector<double>& yTicks,
                           int step) {
    const ThemeColors theme = ThemeColors::of(this);
    // Must be the font that `staticText` lays its texts out with.
    p.setFont(m_axisFont);
    p.setPen(theme.muted);
    const QFontMetricsF fm(m_axisFont);
    const double lh = fm.height();
    for (double v : yTicks) {
        double y = cm::valueToPixel(v, m_view.y, plot.bottom(), plot.top());
        // "Shift": edge labels move inside the plot instead of being cut.
        y = std::clamp(y, plot.top() + lh / 2, plot.bottom() - lh / 2);
        // Baseline positions: a rectangle with alignment costs a text layout per label.
        p.drawStaticText(QPointF(plot.right() + 6, y - lh / 2), staticText(cm::compactLabel(v)));
    }
    if (m_kind == Kind::candle) {
        p.setPen(withAlpha(theme.muted, 0.3));
        p.drawLine(QPointF(plot.right() + 0.5, plot.top()),
                   QPointF(plot.right() + 0.5, plot.bottom()));
        p.setPen(theme.muted);
    }
    const auto [first, last] = cm::visibleCategories(m_view.x, int(m_rows.size()));
    const double ty = plot.bottom() + 3;
    std::vector<double> centres, widths;
    std::vector<int> indices;
    for (int i = first - first % step; i <= last; i += step) {
        if (i < first) {
            continue;
        }
        // The three lists run in parallel. A placed label's `index` is a position in them, not a
        // row number, so it is taken back through `indices` below.
        indices.push_back(i);
        centres.push_back(cm::categoryCentre(i, m_view.x, plot.left(), plot.width()));
        // Each label's own width is measured here, since `m_labelWidth` comes from a sample and
        // serves only to choose the step.
        widths.push_back(fm.horizontalAdvance(m_labels[i]));
    }
    // Labels pushed inside the axis at its ends would otherwise run into their neighbours.
    for (const cm::PlacedLabel& l :
         cm::placeAxisLabels(centres, widths, 0.0, plot.right(), kLabelGap)) {
        p.drawStaticText(QPointF(l.left, ty), staticText(m_labels[indices[size_t(l.index)]]));
    }
}

void PriceChart::paintCrosshair(QPainter& p, const QRectF& plot) {
    // The position is kept while the pointer is outside the plot, so the crosshair returns when it
    // comes back in.
    if (!m_crosshair || !plot.contains(*m_crosshair)) {
        return;
    }
    const ThemeColors theme = ThemeColors::of(this);
    // Half a unit puts a line of width 1 on the middle of a pixel row instead of between two.
    const double y = std::round(m_crosshair->y()) + 0.5;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(withAlpha(theme.heading, 0.55), 1);
    pen.setDashPattern({3, 3});
    p.setPen(pen);
    p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    // The price under the pointer on the axis.
    const double price = cm::pixelToValue(m_crosshair->y(), m_view.y, plot.bottom(), plot.top());
    const QFontMetricsF fm(m_axisFont);
    const QString label = cm::compactLabel(price);
    // Centred on the line and sized to its text, this box covers any axis label beneath it.
    const QRectF box(plot.right() + 2, y - fm.height() / 2 - 1, fm.horizontalAdvance(label) + 8,
                     fm.height() + 2);
    p.fillRect(box, theme.heading);
    p.setPen(theme.surface);
    p.setFont(m_axisFont);
    p.drawText(box, Qt::AlignCenter, label);
    // The tracker: the point of the category under the pointer.
    if (m_tracked >= 0) {
        // The point sits on the bar's close and its category centre, not at the pointer.
        const cm::Candle& c = m_rows[size_t(m_tracked)];
        const QPointF at(cm::categoryCentre(m_tracked, m_view.x, plot.left(), plot.width()),
                         cm::valueToPixel(c.close, m_view.y, plot.bottom(), plot.top()));
        p.setRenderHint(QPainter::Antialiasing);
        const QColor mark =
            m_kind == Kind::candle ? (cm::isRising(c) ? theme.rising() : theme.falling()) : m_line;
        p.setPen(QPen(theme.surface, 1.5));
        p.setBrush(mark);
        p.drawEllipse(at, 4, 4);
    }
    p.restore();
}

void PriceChart::paintPriceTag(QPainter& p) {
    // Nothing is drawn before the first measurement, with the built-in marks off, or in given mode
    // without a price.
    if (!m_tag || !m_builtInMarks || (m_givenMode && !m_givenPrice)) {
        return;
    }
    const cm::TagBand band = cm::priceTagBand({m_tag->x(), m_tag->y()}, width(), height());
    if (!band.visible) {
        return;
    }
    const QColor colour = priceTagColour();
    const QFont font = kitFont(this, 9, 700);
    const QFontMetricsF fm(font);
    const QString text = priceTagText();
    const double padX = m_scale.w(4), padY = m_scale.h(1.5);
    const double boxW = fm.horizontalAdvance(text) + 2 * padX;
    const double boxH = fm.height() + 2 * padY;
    const double right = band.left + band.width;
    // The box ends flush with the band's right edge and is centred in its height; the dashed line
    // takes whatever width is left.
    const QRectF box(right - boxW, band.top + (band.height - boxH) / 2, boxW, boxH);
    p.save();
    // A text wider than the band leaves a line of length 0 rather than a negative one.
    const double lineW = std::max(0.0, box.left() - band.left);
    p.translate(band.left, std::round(band.top + band.height / 2));
    paintDashedLine(p, QSizeF(lineW, 1), colour);
    p.restore();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(box, m_scale.r(3), m_scale.r(3));
    p.setPen(Qt::white);
    p.setFont(font);
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}

void PriceChart::resizeEvent(QResizeEvent*) {
    if (m_spinner) {
        m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
    }
    // No `update` is needed here, since Qt follows a resize with a paint event.
    m_layerDirty = true;
    m_newestOnly = false;
    updateDot();
    scheduleMarker();
}

void PriceChart::wheelEvent(QWheelEvent* e) {
    if (m_rows.empty()) {
        return;
    }
    const QRectF plot = plotRect();
    // Qt reports 120 per notch of a common wheel, so finer devices give fractions, and purely
    // sideways scrolling gives 0.
    const double notches = e->angleDelta().y() / 120.0;
    if (notches == 0) {
        return;
    }
    // Powers make the steps compound: two notches give 0.85 * 0.85 = 0.7225 of the span, and one
    // notch back gives about 1.18.
    const double factor = std::pow(kWheelStep, notches);
    const QPointF at = e->position();
    // Over the price axis, or with Ctrl held, the wheel scales prices; elsewhere it scales time
    // and fits the prices again.
    if (at.x() > plot.right() || (e->modifiers() & Qt::ControlModifier)) {
        m_view.zoomY(factor, at.y(), plot.top(), plot.height());
    } else {
        m_view.zoomX(factor, at.x(), plot.left(), plot.width());
        m_view.refitY(m_rows, m_kind == Kind::lineArea);
    }
    e->accept();
    updateDot();
    invalidateLayer();
    scheduleMarker();
}

void PriceChart::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || m_rows.empty()) {
        return;
    }
    const QRectF plot = plotRect();
    m_pressAt = e->position();
    m_lastDrag = e->position();
    // A press on the price axis scales at once. In the plot it may still become either a pan or a
    // long press, so only there is the timer started.
    m_drag = e->position().x() > plot.right() ? Drag::scaleY : Drag::pan;
    if (m_drag == Drag::pan) {
        m_pressTimer = m_clock.singleShot(kLongPressMs, this, [this] {
            // A nonzero id means that the long press is still pending; clearing it here keeps
            // later handlers from cancelling a timer that has already fired.
            m_pressTimer = 0;
            if (m_pressAt) {
                // Ends the pan, so that further movement leads the crosshair instead. `m_lastDrag`
                // is still the place of the press, since small movements do not update it.
                m_drag = Drag::none;
                setCrosshairAt(m_lastDrag);
            }
        });
    }
    e->accept();
}

void PriceChart::mouseMoveEvent(QMouseEvent* e) {
    // A visible crosshair takes all movement, before any question of dragging arises.
    if (m_crosshair) {
        setCrosshairAt(e->position());
        return;
    }
    if (!m_pressAt || m_drag == Drag::none) {
        return;
    }
    const QPointF d = e->position() - m_lastDrag;
    // Returning without touching `m_lastDrag` loses no distance: after moves to 3 and then 5
    // pixels, the pan starts with the full 5.
    if (m_pressTimer && QLineF(*m_pressAt, e->position()).length() < kDragSlop) {
        return; // still a press, maybe a long one
    }
    if (m_pressTimer) {
        m_clock.cancel(m_pressTimer);
        m_pressTimer = 0;
    }
    const QRectF plot = plotRect();
    if (m_drag == Drag::pan) {
        m_view.panBy(d.x(), d.y(), plot.width(), plot.height());
        // Prices follow the visible bars only while the view is in automatic mode; otherwise the
        // vertical part of the pan is left to stand.
        if (m_view.autoY) {
            m_view.refitY(m_rows, m_kind == Kind::lineArea);
        }
    } else {
        // The exponential makes equal drags up and down cancel out. Dragging down by 200 gives a
        // factor of about 0.37, dragging up by 200 about 2.72. The plot's middle stays the anchor,
        // wherever the press was.
        m_view.zoomY(std::exp(-d.y() / 200.0), plot.center().y(), plot.top(), plot.height());
    }
    m_lastDrag = e->position();
    updateDot();
    invalidateLayer();
    scheduleMarker();
}

void PriceChart::mouseReleaseEvent(QMouseEvent*) {
    // A release before the timer fires must cancel it, or the crosshair would appear with no
    // button held.
    if (m_pressTimer) {
        m_clock.cancel(m_pressTimer);
        m_pressTimer = 0;
    }
    m_pressAt.reset();
    m_drag = Drag::none;
    // The crosshair lasts only as long as the button is held.
    if (m_crosshair) {
        setCrosshairAt(std::nullopt);
    }
}

// Qt sends this in place of the second press, so that press starts neither a drag nor a long-press
// timer.
void PriceChart::mouseDoubleClickEvent(QMouseEvent*) {
    resetZoom();
}

void PriceChart::changeEvent(QEvent* e) {
    // The cached picture has the old theme's colours painted into it, so a plain repaint would
    // show them again.
    if (e->type() == QEvent::PaletteChange) {
        invalidateLayer(); // candle and tag shades follow the theme
    }
    QWidget::changeEvent(e);
}

} // namespace app::ui_kit::ui
