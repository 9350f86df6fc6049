#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace app::session::ui {

// Small pieces the page-set session pages share.

// A centred text of `size` design units and `weight`, wrapping.
QLabel* pageText(const QString& text, double size, int weight, QWidget* parent);

} // namespace app::session::ui
