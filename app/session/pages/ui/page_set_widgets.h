#pragma once

#include <QString>

class QLabel;
class QSize;
class QWidget;

namespace app::session::ui {

// Small pieces the page-set session pages share.

// A packaged picture ("assets/images/..png" or "assets/vectors/..svg") fitted into `size`; an
// empty box of that size when the file is missing, so the page keeps its layout.
QWidget* pageImage(const QString& assetPath, const QSize& size, QWidget* parent);

// A centred text of `size` design units and `weight`, wrapping.
QLabel* pageText(const QString& text, double size, int weight, QWidget* parent);

// Fades `w` in from clear over `ms`; the animation is a child of `w` named `name`.
void startFadeIn(QWidget* w, int ms, const QString& name);

// Shows or hides `w`; each time it comes back it fades in over `ms` (hiding is at once).
void setShownFading(QWidget* w, bool shown, int ms);

} // namespace app::session::ui
