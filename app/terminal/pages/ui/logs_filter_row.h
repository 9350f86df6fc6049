#pragma once

class QPushButton;
class QString;
class QVBoxLayout;
class QWidget;

namespace app::terminal {
class LogsPageController;
}
namespace app::ui_kit::ui {
class AllPageSuggestionField;
}

namespace app::terminal::ui {

// The Account and Symbol inputs with their suggestions, then "Get": the one filter row of the
// Logs tab and of the logs under the Order Details form. A typed or picked text becomes the
// controller's filter text; "Get", or Enter in the account input, applies the filters.
struct LogsFilterRow {
    ui_kit::ui::AllPageSuggestionField* account = nullptr;
    ui_kit::ui::AllPageSuggestionField* symbol = nullptr;
    QPushButton* get = nullptr;
    // The controller's texts, where the inputs show others.
    void showTexts(const LogsPageController& c) const;
};
// Adds the row to `column`, its inputs named for screen readers as the screen names them.
LogsFilterRow addLogsFilterRow(QVBoxLayout* column, QWidget* parent, LogsPageController& c,
                               const QString& accountName, const QString& symbolName);

} // namespace app::terminal::ui
