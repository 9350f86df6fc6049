#pragma once

class QCompleter;

namespace app::ui_kit::ui {

// A completer's suggestion list closes on a click outside it, and that click then reaches the
// widget under the pointer as well: the next field takes focus, a button is pressed, with the
// first click. Without this the click only closes the list on platforms that do not replay it.
void letClicksPassSuggestionPopup(QCompleter* completer);

} // namespace app::ui_kit::ui
