#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The geometry of the kit's price charts in plain numbers: value to pixel, the visible range of
// each axis, zoom and pan, axis ticks and labels, and the rules of the live price tag. The
// widgets paint what these functions compute.
namespace app::ui_kit::chart_math {

struct Range {
    double min = 0;
    double max = 1;
    double span() const { return max - min; }
    bool operator==(const Range&) const = default;
};

struct Pt {
    double x = 0;
    double y = 0;
};

// Linear mapping of `v` in `r` onto [p0, p1] (p1 < p0 is fine: a price axis grows upwards).
double valueToPixel(double v, Range r, double p0, double p1);
double pixelToValue(double px, Range r, double p0, double p1);

// Category axis: category i occupies [i, i + 1) in axis units, its label and its candle sit at
// i + 0.5 (labels between ticks). `visible` is in axis units.
double categoryCentre(int index, Range visible, double left, double width);
// The category under `px`, or -1 outside [0, count).
int categoryAt(double px, Range visible, double left, double width, int count);
// Pixels per category.
double categoryWidth(Range visible, double width);
// First and last category (inclusive) touching the visible range, clamped to [0, count - 1];
// first > last when nothing is visible.
std::pair<int, int> visibleCategories(Range visible, int count);

// Zooms `r` by `factor` (< 1 zooms in) about `anchor`, keeping the anchor's pixel; the result
// keeps at least `minSpan` and lies within `bounds` (it is shifted, then cut, to fit).
Range zoomRange(Range r, double factor, double anchor, Range bounds, double minSpan);
// Moves `r` by `delta` axis units, stopping at the bounds without changing the span.
Range panRange(Range r, double delta, Range bounds);
Range clampRange(Range r, Range bounds);

// About `target` ticks at round steps (1, 2, 2.5, 5 x 10^n) inside `r`.
std::vector<double> niceTicks(Range r, int target);
// The "additional" padding of a numeric axis: the data range widened to the next round ticks
// beyond each end, and a flat series opened around its value.
Range paddedRange(double lo, double hi, int targetTicks = 5);

// Where the time axis draws its labels. Each candidate (in axis order) is centred on its tick,
// then moved inside [left, right]; one that would then come closer than `gap` to the label drawn
// before it is left out, so no two labels ever touch. Gives, per label drawn, the candidate's
// index and its left edge.
struct PlacedLabel {
    int index = 0;
    double left = 0;
};
std::vector<PlacedLabel> placeAxisLabels(const std::vector<double>& centres,
                                         const std::vector<double>& widths, double left,
                                         double right, double gap);

// Compact axis label: thousands as K, millions as M, billions as B, trillions as T, two
// decimals, no currency sign ("1.23K", "-4.50M", "999.00").
QString compactLabel(double v);
// "#,##0.00" in the program's English locale ("1,234.50"); not a number gives "0.00".
QString groupedDecimal(double v);
// Reads a number the server sent as text, with or without grouping commas; nullopt otherwise.
std::optional<double> parseNumberText(const QString& text);

// One bar of a price chart.
struct Candle {
    QString time;
    double open = 0;
    double high = 0;
    double low = 0;
    double close = 0;
};
// Close not below open counts as rising.
inline bool isRising(const Candle& c) {
    return c.close >= c.open;
}
// A bar from the server's texts; a price that is not a number reads as 0.
Candle candleFromTexts(const QString& time, const QString& open, const QString& close,
                       const QString& high, const QString& low);

// The lowest low and highest high (or lowest and highest close for `closeOnly`) over categories
// first..last; nullopt when the range holds no bar.
std::optional<Range> valueExtent(const std::vector<Candle>& bars, int first, int last,
                                 bool closeOnly);

// Index of `label` among the axis labels, -1 when unknown.
int categoryIndexOf(const QStringList& labels, const QString& label);

// The price tag's band: 18 high, centred on y, from x clamped to [0, boxWidth - 56] to the
// right edge; drawn only while 0 <= y <= boxHeight.
struct TagBand {
    bool visible = false;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 18;
};
TagBand priceTagBand(Pt newest, double boxWidth, double boxHeight);
// The tag moves only when the newest point moved by more than 0.5 px.
bool tagPositionChanged(const std::optional<Pt>& stored, Pt next);

// A cubic segment of a smooth curve through points (cardinal spline; tension 0.5 gives the
// usual natural look without overshooting much).
struct CubicSegment {
    Pt c1;
    Pt c2;
    Pt end;
};
std::vector<CubicSegment> splineSegments(const std::vector<Pt>& points, double tension);

// The two axes of a chart and the per-axis zoom and pan rules of its gestures.
struct ChartViewport {
    Range x;       // visible categories, axis units
    Range y;       // visible prices
    Range xBounds; // [0, count]
    bool autoY = true;

    // Shows every category, price range from the data.
    static ChartViewport fitAll(const std::vector<Candle>& bars, bool closeOnly);
    // Re-fits y to the visible bars while autoY is on.
    void refitY(const std::vector<Candle>& bars, bool closeOnly);
    // Wheel over the plot: zoom the time axis about the pixel (in [left, left + width]).
    void zoomX(double factor, double anchorPx, double left, double width);
    // Wheel over the price axis (or with the modifier): zoom the price axis about the pixel.
    void zoomY(double factor, double anchorPx, double top, double height);
    // Drag in the plot: both axes follow the pointer (a vertical drag turns autoY off).
    void panBy(double dxPx, double dyPx, double plotWidth, double plotHeight);
};

} // namespace app::ui_kit::chart_math
