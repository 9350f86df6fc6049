/*
 * Holds the arithmetic behind a candle chart, with no drawing of its own. Category i fills the
 * stretch from i to i + 1 of the x range. The pixel and value conversions feed the zoom and pan
 * helpers, through which ChartViewport changes its ranges, and refitY derives y from the bars in
 * view while autoY is set. zoomX and panBy are given no bars, so the caller has to run refitY
 * after them.
 */
#include "app/ui_kit/chart_math/chart_geometry.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace app::ui_kit::chart_math {

// p0 may be the larger pixel, as for a vertical axis given bottom first: with range 100 to 110, p0
// 200 and p1 0, the value 105 lands on 100. A range without span maps to the middle instead of
// dividing by zero.
double valueToPixel(double v, Range r, double p0, double p1) {
    const double span = r.span();
    if (span == 0) {
        return (p0 + p1) / 2;
    }
    return p0 + (v - r.min) / span * (p1 - p0);
}

double pixelToValue(double px, Range r, double p0, double p1) {
    if (p1 == p0) {
        return r.min;
    }
    return r.min + (px - p0) / (p1 - p0) * r.span();
}

double categoryCentre(int index, Range visible, double left, double width) {
    return valueToPixel(index + 0.5, visible, left, left + width);
}

int categoryAt(double px, Range visible, double left, double width, int count) {
    const double v = pixelToValue(px, visible, left, left + width);
    // floor takes -0.5 to -1, which is refused below; a plain cast would make it 0, a valid
    // category.
    const int i = int(std::floor(v));
    return (i >= 0 && i < count) ? i : -1;
}

double categoryWidth(Range visible, double width) {
    return visible.span() > 0 ? width / visible.span() : width;
}

std::pair<int, int> visibleCategories(Range visible, int count) {
    if (count <= 0) {
        return {0, -1};
    }
    // The upper edge is exclusive: 2.4 to 7 gives categories 2 to 6, as 7 only touches the edge.
    const int first = std::max(0, int(std::floor(visible.min)));
    const int last = std::min(count - 1, int(std::ceil(visible.max)) - 1);
    return {first, last};
}

Range clampRange(Range r, Range bounds) {
    // The span is kept while the range slides back inside: 90 to 120 within 0 to 100 becomes 70 to
    // 100. A range wider than the bounds shrinks to them.
    const double span = std::min(r.span(), bounds.span());
    if (r.min < bounds.min) {
        r = {bounds.min, bounds.min + span};
    } else if (r.max > bounds.max) {
        r = {bounds.max - span, bounds.max};
    } else {
        r.max = r.min + span;
    }
    return r;
}

Range zoomRange(Range r, double factor, double anchor, Range bounds, double minSpan) {
    if (!(factor > 0) || r.span() <= 0) {
        return r;
    }
    double span = r.span() * factor;
    span = std::max(span, std::min(minSpan, bounds.span()));
    span = std::min(span, bounds.span());
    // t keeps the anchor at the same share of the range: 0 to 100 zoomed by 0.5 about 25 gives
    // 12.5 to 62.5, with 25 still a quarter of the way in.
    const double t = (anchor - r.min) / r.span();
    Range out{anchor - t * span, anchor - t * span + span};
    return clampRange(out, bounds);
}

Range panRange(Range r, double delta, Range bounds) {
    return clampRange({r.min + delta, r.max + delta}, bounds);
}

namespace {
// Rounds up to 1, 2, 2.5, 5 or 10 times a power of ten: 19 becomes 20 and 23 becomes 25.
double niceStep(double rough) {
    if (!(rough > 0) || !std::isfinite(rough)) {
        return 1;
    }
    const double p = std::pow(10.0, std::floor(std::log10(rough)));
    const double m = rough / p;
    double nice = 10;
    if (m <= 1) {
        nice = 1;
    } else if (m <= 2) {
        nice = 2;
    } else if (m <= 2.5) {
        nice = 2.5;
    } else if (m <= 5) {
        nice = 5;
    }
    return nice * p;
}
} // namespace

std::vector<double> niceTicks(Range r, int target) {
    std::vector<double> out;
    if (!(r.span() > 0) || target < 1) {
        return out;
    }
    const double step = niceStep(r.span() / target);
    // The tolerances keep an end tick that rounding would drop, and the cap of 1000 ends the loop
    // even when step is too small to change v. For 3 to 98 with target 5, step is 20 and the ticks
    // are 20, 40, 60 and 80.
    const double first = std::ceil(r.min / step - 1e-9) * step;
    for (double v = first; v <= r.max + step * 1e-9 && out.size() < 1000; v += step) {
        out.push_back(std::abs(v) < step * 1e-9 ? 0.0 : v);
    }
    return out;
}

Range paddedRange(double lo, double hi, int targetTicks) {
    if (lo > hi) {
        std::swap(lo, hi);
    }
    if (hi - lo <= 0) {
        const double pad = std::abs(lo) > 0 ? std::abs(lo) * 0.01 : 1;
        lo -= pad;
        hi += pad;
    }
    // Values 100 to 110 with five target ticks give step 2; both ends lie on ticks, so the result
    // is 98 to 112.
    const double step = niceStep((hi - lo) / targetTicks);
    double a = std::floor(lo / step) * step;
    double b = std::ceil(hi / step) * step;
    // "Additional": a value sitting exactly on a round tick still gets a step of room.
    if (a >= lo - step * 1e-9) {
        a -= step;
    }
    if (b <= hi + step * 1e-9) {
        b += step;
    }
    return {a, b};
}

QString compactLabel(double v) {
    if (!std::isfinite(v)) {
        return QStringLiteral("0.00");
    }
    static const struct {
        double size;
        const char* suffix;
    } units[] = {{1e12, "T"}, {1e9, "B"}, {1e6, "M"}, {1e3, "K"}};
    const double a = std::abs(v);
    // The largest unit comes first, so the first match wins. Only the comparison drops the sign:
    // -1500 gives "-1.50K".
    for (const auto& u : units) {
        if (a >= u.size) {
            return QString::number(v / u.size, 'f', 2) + QLatin1String(u.suffix);
        }
    }
    return QString::number(v, 'f', 2);
}

QString groupedDecimal(double v) {
    if (!std::isfinite(v)) {
        v = 0;
    }
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(v, 'f', 2);
}

std::optional<double> parseNumberText(const QString& text) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Texts such as "inf" and "nan" convert without error, so the finite check has to refuse them.
    if (!ok || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

Candle candleFromTexts(const QString& time, const QString& open, const QString& close,
                       const QString& high, const QString& low) {
    Candle c;
    c.time = time;
    c.open = parseNumberText(open).value_or(0);
    c.close = parseNumberText(close).value_or(0);
    c.high = parseNumberText(high).value_or(0);
    c.low = parseNumberText(low).value_or(0);
    return c;
}

std::optional<Range> valueExtent(const std::vector<Candle>& bars, int first, int last,
                                 bool closeOnly) {
    first = std::max(first, 0);
    last = std::min(last, int(bars.size()) - 1);
    if (first > last) {
        return std::nullopt;
    }
    Range r{bars[first].close, bars[first].close};
    for (int i = first; i <= last; ++i) {
        const Candle& c = bars[i];
        // Open and close count too, so that a candle body reaching past its given high or low
        // still fits.
        const double lo = closeOnly ? c.close : std::min({c.low, c.open, c.close});
        const double hi = closeOnly ? c.close : std::max({c.high, c.open, c.close});
        r.min = std::min(r.min, lo);
        r.max = std::max(r.max, hi);
    }
    return r;
}

int categoryIndexOf(const QStringList& labels, const QString& label) {
    return int(labels.indexOf(label));
}

TagBand priceTagBand(Pt newest, double boxWidth, double boxHeight) {
    TagBand b;
    b.visible = newest.y >= 0 && newest.y <= boxHeight;
    // The inner max keeps the upper limit from falling below the lower one in a box narrower than
    // 56, which std::clamp does not allow.
    b.left = std::clamp(newest.x, 0.0, std::max(0.0, boxWidth - 56));
    b.top = newest.y - b.height / 2;
    b.width = boxWidth - b.left;
    return b;
}

bool tagPositionChanged(const std::optional<Pt>& stored, Pt next) {
    if (!stored) {
        return true;
    }
    return std::hypot(stored->x - next.x, stored->y - next.y) > 0.5;
}

// The points must ascend in x, since the clamps need p1.x no greater than p2.x. The end points
// stand in for their missing neighbours, and tension 1 makes k zero, which gives straight
// segments.
std::vector<CubicSegment> splineSegments(const std::vector<Pt>& p, double tension) {
    std::vector<CubicSegment> out;
    if (p.size() < 2) {
        return out;
    }
    // Cardinal tangents (1 - tension) x (next - previous) / 2, a third of which sets each
    // Bezier control point.
    const double k = (1.0 - tension) / 6.0;
    out.reserve(p.size() - 1);
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const Pt& p0 = p[i == 0 ? 0 : i - 1];
        const Pt& p1 = p[i];
        const Pt& p2 = p[i + 1];
        const Pt& p3 = p[std::min(i + 2, p.size() - 1)];
        CubicSegment s;
        s.c1 = {p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k};
        s.c2 = {p2.x - (p3.x - p1.x) * k, p2.y - (p3.y - p1.y) * k};
        // Keep the curve monotone in x so that a category chart never loops backwards.
        s.c1.x = std::clamp(s.c1.x, p1.x, p2.x);
        s.c2.x = std::clamp(s.c2.x, p1.x, p2.x);
        s.end = p2;
        out.push_back(s);
    }
    return out;
}

ChartViewport ChartViewport::fitAll(const std::vector<Candle>& bars, bool closeOnly) {
    ChartViewport v;
    // At least one category keeps the x range from being empty without bars. x and autoY are set
    // before refitY because it reads both.
    const double n = std::max<double>(1, double(bars.size()));
    v.x = {0, n};
    v.xBounds = {0, n};
    v.autoY = true;
    v.refitY(bars, closeOnly);
    return v;
}

void ChartViewport::refitY(const std::vector<Candle>& bars, bool closeOnly) {
    if (!autoY) {
        return;
    }
    const auto [first, last] = visibleCategories(x, int(bars.size()));
    if (auto e = valueExtent(bars, first, last, closeOnly)) {
        y = paddedRange(e->min, e->max);
    }
}

void ChartViewport::zoomX(double factor, double anchorPx, double left, double width) {
    const double anchor = pixelToValue(anchorPx, x, left, left + width);
    // Zooming in stops at five categories, or at the full width when there are fewer.
    x = zoomRange(x, factor, anchor, xBounds, std::min(5.0, xBounds.span()));
}

void ChartViewport::zoomY(double factor, double anchorPx, double top, double height) {
    // Screen y grows downwards; prices grow upwards.
    const double anchor = pixelToValue(anchorPx, y, top + height, top);
    const double span = y.span();
    // The limits are relative to the current y range and so move with each call.
    const Range wide{y.min - span * 50, y.max + span * 50};
    y = zoomRange(y, factor, anchor, wide, span * 1e-4);
    // Without this the next refitY would replace the range just chosen.
    autoY = false;
}

void ChartViewport::panBy(double dxPx, double dyPx, double plotWidth, double plotHeight) {
    if (plotWidth > 0) {
        // The content follows the pointer: dragging right by 50 on a plot 200 wide showing 10 to
        // 30 moves it to 5 to 25.
        x = panRange(x, -dxPx / plotWidth * x.span(), xBounds);
    }
    // A purely horizontal drag leaves autoY as it is. Unlike x, y is not held within bounds.
    if (plotHeight > 0 && dyPx != 0) {
        const double d = dyPx / plotHeight * y.span();
        y = {y.min + d, y.max + d};
        autoY = false;
    }
}

std::vector<PlacedLabel> placeAxisLabels(const std::vector<double>& centres,
                                         const std::vector<double>& widths, double left,
                                         double right, double gap) {
    std::vector<PlacedLabel> out;
    const size_t n = std::min(centres.size(), widths.size());
    // Labels are placed greedily from the left, so the centres should ascend. With widths of 20,
    // gap 5 and an axis from 0 to 100, centres 10, 30 and 60 place the first at 0, skip the second
    // (20 is below 25) and place the third at 50.
    double nextFree = -std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < n; ++i) {
        const double w = widths[i];
        if (w > right - left)
            continue; // wider than the whole axis
        const double at = std::clamp(centres[i] - w / 2, left, right - w);
        if (at < nextFree)
            continue;
        out.push_back({int(i), at});
        nextFree = at + w + gap;
    }
    return out;
}

} // namespace app::ui_kit::chart_math
