/*
 * Combines a filtered line edit with a calendar button that opens a picker for the current mode.
 * Typed text passes through the mode's filter on each edit; picked text comes back through a
 * callback and is set directly. The picker is a replaceable function, and the default one built in
 * the constructor opens a calendar for full dates and a month-and-year dialog otherwise. Neither
 * blocks, so the answer arrives after openPicker() has returned.
 */
#include "app/ui_kit/ui/desktop/date_input_field.h"

#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/month_year_picker.h"
#include "app/ui_kit/ui/controls/text_form_field.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

namespace app::ui_kit::ui {

namespace tr = app::ui_kit::text_rules;

// Keeps a reference to the clock, which must outlive the field.
DateInputField::DateInputField(engine::Clock& clock, tr::DDateMode mode, const QString& label,
                               bool labelAbove, double designWidth, ScreenScale scale,
                               QWidget* parent)
    : QWidget(parent)
    , m_clock(clock)
    , m_mode(mode)
    , m_scale(scale)
    , m_edit(new QLineEdit) {
    QBoxLayout* layout = labelAbove ? static_cast<QBoxLayout*>(new QVBoxLayout(this))
                                    : static_cast<QBoxLayout*>(new QHBoxLayout(this));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(labelAbove ? 4 : 8);
    // An empty label creates no widget, so label() then returns null.
    if (!label.isEmpty()) {
        m_label = new QLabel(labelAbove ? label : label + QStringLiteral(":"), this);
        m_label->setFont(kitFont(12, 600));
        layout->addWidget(m_label);
    }
    m_edit->setMaxLength(tr::dateMaxChars(mode));
    m_edit->setPlaceholderText(tr::dateHint(mode));
    m_edit->setFont(kitFont(13, 500));
    m_box = new FieldBox(m_edit, this);
    m_box->setRadius(scale.r(8));
    m_box->setPadding(8, 4);
    m_box->useBorderOutline(true);
    m_box->useSurfaceFill(true);
    m_calendar = new KitIconButton(KitIcon::calendar, QPalette::Text, 17, m_box);
    m_calendar->setMinimumWidth(34);
    m_calendar->setFocusPolicy(Qt::NoFocus);
    m_calendar->setAccessibleName(QStringLiteral("Open calendar"));
    m_box->addTrailing(m_calendar);
    // The added 34 matches the calendar button's minimum width, so the button does not eat into
    // the scaled text width: a scaled 130 gives a box of 164.
    m_box->setFixedWidth(int(std::lround(scale.w(designWidth))) + 34);
    m_box->setFixedHeight(int(std::lround(scale.h(30))) + 4);
    layout->addWidget(m_box);
    if (!labelAbove) {
        layout->addStretch();
    }
    // textEdited fires for user edits alone, so the setText() below does not come back here.
    // setText() also sends the caret to the end, so its place is worked out first as the filtered
    // length of the text before it: typing a letter after 12 in 12/03 leaves the caret at 2.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& typed) {
        const QString clean = tr::filterDateInput(m_mode, typed);
        if (clean != typed) {
            const int caret =
                int(tr::filterDateInput(m_mode, typed.left(m_edit->cursorPosition())).size());
            m_edit->setText(clean);
            m_edit->setCursorPosition(caret);
        }
    });
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        if (m_onSubmit) {
            m_onSubmit();
        }
    });
    connect(m_calendar, &QToolButton::clicked, this, &DateInputField::openPicker);
    m_picker = [this](tr::DDateMode m, const tr::PickerRange& r,
                      std::function<void(std::optional<QString>)> done) {
        QPointer<DateInputField> self(this);
        if (m == tr::DDateMode::date) {
            auto* dialog = new QDialog(this);
            dialog->setObjectName(QStringLiteral("datePicker"));
            dialog->setAccessibleName(QStringLiteral("Pick a date"));
            // open() returns at once and nothing else deletes the dialog, so without this each
            // opening would leave a hidden one behind as a child of the field.
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            auto* cal = new QCalendarWidget(dialog);
            cal->setDateRange(r.first, r.last);
            cal->setSelectedDate(r.initial);
            auto* l = new QVBoxLayout(dialog);
            l->addWidget(cal);
            // A picked 5 March 2024 is handed over as 05/03/2024. Dismissing the calendar makes no
            // call, and the field keeps its text.
            connect(cal, &QCalendarWidget::activated, dialog, [dialog, done](QDate d) {
                done(d.toString(QStringLiteral("dd/MM/yyyy")));
                dialog->accept();
            });
            dialog->open();
            return;
        }
        auto* dialog = new MonthYearPickerDialog(m == tr::DDateMode::year, r.initial,
                                                 r.first.year(), r.last.year(), m_scale, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // finished() comes on accept and on cancel alike, so answer() carries the outcome and the
        // result code is ignored.
        connect(dialog, &QDialog::finished, this, [dialog, done](int) { done(dialog->answer()); });
        dialog->open();
    };
}

// Only the length limit and the hint are stored in the edit. The typing filter and the picker read
// m_mode when they run, so they follow by themselves.
void DateInputField::setMode(tr::DDateMode mode) {
    m_mode = mode;
    m_edit->setMaxLength(tr::dateMaxChars(mode));
    m_edit->setPlaceholderText(tr::dateHint(mode));
}

tr::PickerRange DateInputField::pickerRange() const {
    return tr::datePickerRange(m_mode, m_edit->text(), m_clock.now().date());
}

void DateInputField::openPicker() {
    // A picker may answer after the field is gone, hence the guarded pointer. An empty answer
    // leaves the text alone.
    QPointer<DateInputField> self(this);
    m_picker(m_mode, pickerRange(), [self](std::optional<QString> text) {
        if (self && text) {
            self->m_edit->setText(*text);
        }
    });
}

} // namespace app::ui_kit::ui
