#pragma once

#include <QSizeF>

#include <optional>

namespace app::core {

// Scale factors that map design units of the 1920 x 1080 design onto the window.
struct ScreenFactors {
    double width = 1.0;
    double height = 1.0;
    double text = 1.0;
    double radius = 1.0;
};

// The screen-size adaptation of one window. The main window scales every design length down in
// windows smaller than the design and never up; a secondary window is never scaled. The only state
// is the last reference size, kept between layouts of the main window.
class ScreenAdaptation {
public:
    // The desktop terminal's design.
    static constexpr double designWidth = 1920.0;
    static constexpr double designHeight = 1080.0;
    // The page set's screens are laid out for a window 480 wide (and 900 high).
    static constexpr double pageSetDesignWidth = 480.0;
    static constexpr double pageSetDesignHeight = 900.0;
    // Heights below this are not scaled further down.
    static constexpr double minimumScaledHeight = 700.0;

    explicit ScreenAdaptation(QSizeF design = QSizeF(designWidth, designHeight))
        : m_design(design) {}
    static ScreenAdaptation forPageSet() {
        return ScreenAdaptation(QSizeF(pageSetDesignWidth, pageSetDesignHeight));
    }
    QSizeF designSize() const { return m_design; }

    // The reference size for a layout that allows `available`: each side clamped to the design
    // size when both are finite and above 0; otherwise the last reference size, or the design size
    // on the very first layout. The result becomes the last reference size.
    QSizeF screenReferenceSize(const QSizeF& available);

    // width = w / 1920; height = max(h, 700) / 1080; text and radius = the smaller of the two. A
    // switched-off factor is 1.
    static ScreenFactors factorsFor(const QSizeF& reference, bool scaleSize = true,
                                    bool scaleText = true);
    // The same over another design size.
    static ScreenFactors factorsFor(const QSizeF& reference, const QSizeF& design, bool scaleSize,
                                    bool scaleText);

    // Main window: called on every layout with the largest size the layout allows.
    ScreenFactors configureMainWindow(const QSizeF& available);
    // Secondary window: size and text scaling off, the window size as reference.
    ScreenFactors configureSecondaryWindow(const QSizeF& windowSize);

    // Most of the page set's pages keep fixed widths laid out for the design's width (the order
    // page's form beside its depth column); below it they would scroll sideways, so neither the
    // column nor the page set's window goes narrower while the window or the display allows it.
    static constexpr double pageSetMinimumColumnWidth = pageSetDesignWidth;

    // The width of the page set's column in a window `windowWidth` wide: the design width at the
    // text scale (at least the minimum column), never wider than the window. Wider windows keep
    // the column and centre it, since one-column pages stretched across a landscape window put a
    // row's two ends far apart.
    static double pageSetColumnWidth(double windowWidth, const ScreenFactors& factors) {
        const double scaled = pageSetDesignWidth * factors.text;
        const double column =
            scaled < pageSetMinimumColumnWidth ? pageSetMinimumColumnWidth : scaled;
        return windowWidth < column ? windowWidth : column;
    }

    const ScreenFactors& factors() const { return m_factors; }
    std::optional<QSizeF> lastReferenceSize() const { return m_lastReference; }

    // Design lengths converted with the current factors.
    double w(double designUnits) const { return designUnits * m_factors.width; }
    double h(double designUnits) const { return designUnits * m_factors.height; }
    double sp(double designUnits) const { return designUnits * m_factors.text; }
    double r(double designUnits) const { return designUnits * m_factors.radius; }

private:
    QSizeF m_design;
    std::optional<QSizeF> m_lastReference;
    ScreenFactors m_factors;
};

} // namespace app::core
