#pragma once

#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/text_rules/field_text.h"
#include "engine/api/clock.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace app::ui_kit::ui {

class FieldBox;

// A typed date of the desktop filter bars with a calendar button. Only [0-9/] can be typed, at
// most 10, 7 or 4 characters by mode; the owner reads and validates the text itself.
class DateInputField : public QWidget {
    Q_OBJECT
public:
    // Opens a picker for the range and calls back with the text to put in the field (nothing
    // when cancelled). The default one opens the calendar or the month-and-year dialog.
    using Picker = std::function<void(text_rules::DDateMode, const text_rules::PickerRange&,
                                      std::function<void(std::optional<QString>)>)>;

    DateInputField(engine::Clock& clock, text_rules::DDateMode mode = text_rules::DDateMode::date,
                   const QString& label = {}, bool labelAbove = true, double designWidth = 130,
                   ScreenScale scale = {}, QWidget* parent = nullptr);

    QLineEdit* edit() const { return m_edit; }
    QToolButton* calendarButton() const { return m_calendar; }
    QLabel* label() const { return m_label; }
    text_rules::DDateMode mode() const { return m_mode; }
    // A form whose period switches between month and year keeps one field; the text stays as
    // the owner set it.
    void setMode(text_rules::DDateMode mode);
    void setOnSubmit(std::function<void()> fn) { m_onSubmit = std::move(fn); }
    void setPicker(Picker picker) { m_picker = std::move(picker); }
    // What the calendar button would open with now.
    text_rules::PickerRange pickerRange() const;
    void openPicker();

private:
    engine::Clock& m_clock;
    text_rules::DDateMode m_mode;
    ScreenScale m_scale;
    QLineEdit* m_edit;
    FieldBox* m_box;
    QLabel* m_label = nullptr;
    QToolButton* m_calendar;
    std::function<void()> m_onSubmit;
    Picker m_picker;
};

} // namespace app::ui_kit::ui
