/*
 * Turns the size available to a window into the factors that design lengths are multiplied by. For
 * the main window the size is first clamped and remembered as the reference, then divided by the
 * design size; a secondary window takes the same path with scaling off. Both keep the result in
 * m_factors, so lengths converted before the first configuration come out unscaled.
 */
#include "app/core/root/screen_adaptation.h"

#include <algorithm>
#include <cmath>

namespace app::core {

QSizeF ScreenAdaptation::screenReferenceSize(const QSizeF& available) {
    const double width = available.width();
    const double height = available.height();
    if (std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0) {
        m_lastReference =
            QSizeF(std::min(width, m_design.width()), std::min(height, m_design.height()));
    } else if (!m_lastReference) {
        m_lastReference = m_design;
    }
    return *m_lastReference;
}

ScreenFactors ScreenAdaptation::factorsFor(const QSizeF& reference, bool scaleSize,
                                           bool scaleText) {
    return factorsFor(reference, QSizeF(designWidth, designHeight), scaleSize, scaleText);
}

ScreenFactors ScreenAdaptation::factorsFor(const QSizeF& reference, const QSizeF& design,
                                           bool scaleSize, bool scaleText) {
    ScreenFactors f;
    if (scaleSize) {
        f.width = reference.width() / design.width();
        // The floor applies before the division: over a 1080-high design, a reference 600 high
        // counts as 700 and gives about 0.648 instead of 0.556.
        f.height = std::max(reference.height(), minimumScaledHeight) / design.height();
    }
    // With size scaling off both factors are still 1, so the radius factor is 1 as well.
    const double smaller = std::min(f.width, f.height);
    f.text = scaleText ? smaller : 1.0;
    f.radius = smaller;
    return f;
}

ScreenFactors ScreenAdaptation::configureMainWindow(const QSizeF& available) {
    m_factors = factorsFor(screenReferenceSize(available), m_design, true, true);
    return m_factors;
}

ScreenFactors ScreenAdaptation::configureSecondaryWindow(const QSizeF& windowSize) {
    // Switching size scaling off covers both the width and the height factor, so that a secondary
    // window lays out every length unscaled whatever its size.
    m_factors = factorsFor(windowSize, m_design, false, false);
    return m_factors;
}

} // namespace app::core
