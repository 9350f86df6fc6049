#include "app/core/root/screen_adaptation.h"

#include <algorithm>
#include <cmath>

namespace app::core {

QSizeF ScreenAdaptation::screenReferenceSize(const QSizeF& available) {
    const double width = available.width();
    const double height = available.height();
    if (std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0) {
        m_lastReference = QSizeF(std::min(width, designWidth), std::min(height, designHeight));
    } else if (!m_lastReference) {
        m_lastReference = QSizeF(designWidth, designHeight);
    }
    return *m_lastReference;
}

ScreenFactors ScreenAdaptation::factorsFor(const QSizeF& reference, bool scaleSize,
                                           bool scaleText) {
    ScreenFactors f;
    if (scaleSize) {
        f.width = reference.width() / designWidth;
        f.height = std::max(reference.height(), minimumScaledHeight) / designHeight;
    }
    const double smaller = std::min(f.width, f.height);
    f.text = scaleText ? smaller : 1.0;
    f.radius = smaller;
    return f;
}

ScreenFactors ScreenAdaptation::configureMainWindow(const QSizeF& available) {
    m_factors = factorsFor(screenReferenceSize(available));
    return m_factors;
}

ScreenFactors ScreenAdaptation::configureSecondaryWindow(const QSizeF& windowSize) {
    // Switching size scaling off covers both the width and the height factor, so that a secondary
    // window lays out every length unscaled whatever its size.
    m_factors = factorsFor(windowSize, false, false);
    return m_factors;
}

} // namespace app::core
