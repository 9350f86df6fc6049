#pragma once

#include "app/ui_kit/ui/desktop/symbol_suggestion_field.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class QColor;
class QLabel;
class QWidget;
class QHBoxLayout;

namespace app::ui_kit::ui {
class DateInputField;
}

namespace app::cash_reports::ui {

// The vertical separator of summary bars: a 1 x 28 line in the divider colour with 32 of empty
// space on each side.
QWidget* buildThinPaddedBar(QWidget* parent = nullptr);

// One summary item, "Caption: " in the secondary colour then the value in bold; gives the value
// label (named `objectName`).
QLabel* addSummaryItem(QHBoxLayout* row, const QString& caption, const QString& objectName);
void setSummaryValue(QLabel* value, const QString& text, const QColor& colour);

// The red error line under a desktop form; hidden while empty.
QLabel* makeErrorLine(QWidget* parent = nullptr);
void showErrorLine(QLabel* line, const QString& text);

// An account box whose suggestions come from `suggest` as the user types; Enter and choosing a
// suggestion run `submit`. The box itself is the field's lineEdit().
ui_kit::ui::SymbolSuggestionField*
makeSuggestionEdit(const QString& accessibleName, int width,
                   std::function<QStringList(const QString&)> suggest, std::function<void()> submit,
                   QWidget* parent);
// The same with a second text beside each suggestion (a symbol's company name); choosing one
// writes its value (the first text) into the box.
using Suggestion = std::pair<QString, QString>;
ui_kit::ui::SymbolSuggestionField*
makeNamedSuggestionEdit(const QString& accessibleName, int width,
                        std::function<QList<Suggestion>(const QString&)> suggest,
                        std::function<void()> submit, QWidget* parent);

// The kit's date field of the statement windows, in the "dd/MM/yyyy" mode: the label beside it
// ("From:"), the box `width` design units wide, the edit named `objectName`; Enter runs `submit`.
ui_kit::ui::DateInputField* makeStatementDateField(const QString& label, const QString& objectName,
                                                   int width, std::function<void()> submit,
                                                   QWidget* parent);

// Every edit of the box goes to the controller's setter, while the controller lives.
template <class C>
void bindTextTo(QLineEdit* edit, QPointer<C> controller, void (C::*set)(const QString&)) {
    QObject::connect(edit, &QLineEdit::textChanged, edit, [controller, set](const QString& t) {
        if (controller)
            (controller.data()->*set)(t);
    });
}
// Shows the controller's text without moving the cursor when it already stands there.
void syncText(QLineEdit* edit, const QString& text);

} // namespace app::cash_reports::ui
