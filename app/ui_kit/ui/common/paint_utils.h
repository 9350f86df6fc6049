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

// The kit's font: Inter with its fallbacks at the design size `pixelSize` and `weight`
// (100..900). Set on a widget, it follows the text factor of the widget's window by itself (see
// setWindowTextFactor); callers give design sizes.
QFont kitFont(double pixelSize, int weight = 400);
// The same font already at `widget`'s window's text factor, for fonts made while painting or
// measuring, which no widget carries (set on a widget, it would be scaled once more).
QFont kitFont(const QWidget* widget, double pixelSize, int weight = 400);

// The text factor of the window that shows `widget`: the one its root set on that window, or the
// one of the window it opens over (a popup, a dialog); 1 where none is set.
double windowTextFactor(const QWidget* widget);
// Sets the text factor of the top-level `window` (1 until its root lays it out; secondary windows
// keep 1) and brings the kit fonts set on its widgets to it. Kit fonts set later follow when
// their widget is first shown, set again, or moved into the window.
void setWindowTextFactor(QWidget* window, double factor);

// Lays `text` out in `width` and keeps at most `maxLines` lines; when more would follow, the last
// kept line ends with an ellipsis.
QStringList elideToLines(const QString& text, const QFont& font, double width, int maxLines);

// How many distinct colours an image holds (stops counting at `cap`); the gallery test uses it
// to tell a drawn control from a blank one.
int distinctColours(const QImage& image, int cap = 64);

} // namespace app::ui_kit::ui
