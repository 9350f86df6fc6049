/*
 * Builds the PIN input by setting up the kit's form field and its inner line edit; the widget
 * belongs to the given parent.
 */
#include "app/page_set/ui/order_pin_field.h"

#include "app/ui_kit/ui/controls/text_form_field.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace app::page_set::ui {

ui_kit::ui::AppTextFormField* makeOrderPinField(QWidget* parent) {
    auto* field = new ui_kit::ui::AppTextFormField({}, parent);
    field->setHint(QStringLiteral("Pin"));
    field->setObscured(true);
    QLineEdit* pin = field->edit();
    pin->setAccessibleName(QStringLiteral("Pin"));
    pin->setMaxLength(4);
    // The keyboard neither learns nor suggests what is typed here.
    pin->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData);
    // The keyboard hint restricts nothing by itself: this rejects letters, and the lower bound of
    // zero lets the field be emptied.
    pin->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), pin));
    return field;
}

} // namespace app::page_set::ui
