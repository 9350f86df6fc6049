#pragma once

namespace app::ui_kit {

// Factors of the screen adaptation: design sizes (a 1920 x 1080 design) are multiplied by these.
// The root computes them per window; secondary windows keep the identity.
struct ScreenScale {
    double width = 1;
    double height = 1;
    double text = 1;
    double radius = 1;

    double w(double designUnits) const { return designUnits * width; }
    double h(double designUnits) const { return designUnits * height; }
    double t(double designUnits) const { return designUnits * text; }
    double r(double designUnits) const { return designUnits * radius; }

    // The factors for a reference size: width / 1920, max(height, 700) / 1080, and the smaller of
    // the two for text and radii.
    static ScreenScale forReferenceSize(double referenceWidth, double referenceHeight) {
        ScreenScale s;
        s.width = referenceWidth / 1920.0;
        s.height = (referenceHeight < 700 ? 700 : referenceHeight) / 1080.0;
        s.text = s.width < s.height ? s.width : s.height;
        s.radius = s.text;
        return s;
    }
};

} // namespace app::ui_kit
