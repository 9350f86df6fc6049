#pragma once

class QLabel;
class QString;
class QWidget;

namespace app::accounts::ui {

// A text in the current theme's body style: the body size, the theme's text colour (followed
// when the theme changes), wrapping at the available width.
QLabel* buildThemedText(const QString& text, QWidget* parent = nullptr);

} // namespace app::accounts::ui
