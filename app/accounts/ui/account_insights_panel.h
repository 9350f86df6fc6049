#pragma once

#include "app/ui_kit/ui/common/accessible_alert.h"
#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableWidget;

namespace app::accounts {
class DAccountInsights;
}
namespace app::accounts::ui {
class CgtSection;
class DesktopInsightsSection;
} // namespace app::accounts::ui
namespace app::ui_kit::ui {
class SymbolSuggestionField;
}

namespace app::accounts::ui {

// The desktop "Account Insights" panel: the Account field (suggesting the user's accounts) with
// "Get", the busy indicator and the error line, one tab per report (CGT, trading history, markup,
// funds in/out) and the chosen report's chart and yearly breakdown with the account they belong
// to. Get stays enabled while a report loads; the controller ignores a second press meanwhile.
class AccountInsightsPanel : public QWidget {
    Q_OBJECT
public:
    explicit AccountInsightsPanel(DAccountInsights* controller, QWidget* parent = nullptr);

    QLineEdit* accountField() const { return m_account; }
    ui_kit::ui::SymbolSuggestionField* accountSuggestionField() const { return m_accountField; }
    QPushButton* getButton() const { return m_get; }
    QTabBar* tabs() const { return m_tabs; }
    QLabel* errorLine() const { return m_error; }
    QLabel* accountLine() const { return m_shownAccount; }
    // The tables of a section (CGT: the monthly breakdown, then the yearly one).
    QList<QTableWidget*> tables(int section) const;
    CgtSection* cgtSection() const { return m_cgt; }
    // Sections 1 to 3 (trading history, markup, funds in/out); null for another index.
    DesktopInsightsSection* section(int index) const;
    QWidget* busyIndicator() const { return m_spinner; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void sync();
    void fillSection(int section);
    void load();

    QPointer<DAccountInsights> m_controller;
    ui_kit::ui::SymbolSuggestionField* m_accountField;
    QLineEdit* m_account;
    QPushButton* m_get = nullptr;
    QTabBar* m_tabs = nullptr;
    app::ui_kit::ui::ErrorLine* m_error = nullptr;
    QLabel* m_shownAccount = nullptr;
    QWidget* m_spinner = nullptr;
    QStackedWidget* m_pages = nullptr;
    QList<DesktopInsightsSection*> m_sections; // by index, null at 0
    CgtSection* m_cgt = nullptr;
};

} // namespace app::accounts::ui
