#pragma once

class QWidget;

namespace app::ui_kit::ui {
class AppTextFormField;
}

namespace app::page_set::ui {

// The order PIN input of the page set's order forms and the confirmations of its order rows
// (cancel, liquidate): the kit's standard field with the hint "Pin", obscured, digits only, at
// most four, with the number keyboard. The caller reads and sets the text through edit().
ui_kit::ui::AppTextFormField* makeOrderPinField(QWidget* parent);

} // namespace app::page_set::ui
