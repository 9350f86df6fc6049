#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace app::session::ui {

// Small pieces the page-set session pages share.

// A centred text of `size` design units and `weight`, wrapping.
QLabel* pageText(const QString& text, double size, int weight, QWidget* parent);

// Fades `w` in from clear over `ms`; the animation is a child of `w` named `name`.
void startFadeIn(QWidget* w, int ms, const QString& name);

// Shows or hides `w`; each time it comes back it fades in over `ms` (hiding is at once).
void setShownFading(QWidget* w, bool shown, int ms);

} // namespace app::session::ui
