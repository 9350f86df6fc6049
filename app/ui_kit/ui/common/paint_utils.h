#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QStringList>

class QPainter;
class QWidget;

namespace app::ui_kit::ui {

// A soft drop shadow under a rounded rectangle, approximated by stacked translucent outlines so
// that no offscreen blur is needed per frame.
void drawSoftShadow(QPainter& p, const QRectF& rect, double radius, const QColor& colour,
                    QPointF offset, double blur, double spread = 0);

// Blurs an image in place (three box passes each way, radius about blur / 3).
void boxBlur(QImage& image, double blur);

// A cheap blur of an image (down-scale and smooth up-scale, twice), for the backdrop of dialogs.
QImage blurredImage(const QImage& source, double strength);

// A spinning arc (progress indicator) at `angleDeg` of its turn.
void drawSpinner(QPainter& p, const QRectF& box, const QColor& colour, double strokeWidth,
                 double angleDeg);

// The colour a fraction t (0..1) of the way from `a` to `b`, alpha included.
QColor blendColours(const QColor& a, const QColor& b, double t);

// The kit's font: Inter with its fallbacks, at the design size `pixelSize` times the text factor
// and `weight` (100..900). Callers give design sizes; the factor is applied here only.
QFont kitFont(double pixelSize, int weight = 400);

// The text factor of the main window's screen adaptation (1 until its root lays it out; secondary
// windows are designed at 1 and do not set it).
double kitTextFactor();
// Sets the factor and brings the explicitly set kit fonts of `window`'s widgets to it, so pages
// built before the window's first layout follow too.
void applyKitTextFactor(QWidget* window, double factor);

// Lays `text` out in `width` and keeps at most `maxLines` lines; when more would follow, the last
// kept line ends with an ellipsis.
QStringList elideToLines(const QString& text, const QFont& font, double width, int maxLines);

// How many distinct colours an image holds (stops counting at `cap`); the gallery test uses it
// to tell a drawn control from a blank one.
int distinctColours(const QImage& image, int cap = 64);

} // namespace app::ui_kit::ui
