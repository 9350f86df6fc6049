#pragma once

#include <QPointer>
#include <QPushButton>

class QLabel;
class QString;
class QVBoxLayout;
class QWidget;

namespace app::page_set {
class LogsPageController;
}
namespace app::ui_kit::ui {
class AllPageSuggestionField;
}

namespace app::page_set::ui {

class LogsFilterSheet;

// "Market Type" at the start, the chosen type and the filter icon at the end: a tap opens the
// filter sheet, one at a time. The card follows the controller's chosen type.
class LogsMarketTypeCard final : public QPushButton {
    Q_OBJECT
public:
    LogsMarketTypeCard(LogsPageController& c, QWidget* parent);
    QLabel* chosenLabel() const { return m_chosen; }
    LogsFilterSheet* sheet() const;

private:
    void showChosen();
    LogsPageController& m_c;
    QLabel* m_chosen;
    QPointer<LogsFilterSheet> m_sheet;
};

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

} // namespace app::page_set::ui
