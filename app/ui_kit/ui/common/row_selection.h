#pragma once

class QAbstractItemView;

namespace app::ui_kit::ui {

// Gives an item view the theme's row selection (the accent as a tint, the heading text on it)
// and keeps it through theme switches. A view that sets the property "customSelection" to true
// (the market watch with the user's own highlight colour) keeps the selection it chose.
void keepRowSelectionThemed(QAbstractItemView* view);

} // namespace app::ui_kit::ui
