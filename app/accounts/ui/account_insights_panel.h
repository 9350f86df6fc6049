#pragma once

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
}

namespace app::accounts::ui {

// The desktop "Account Insights" panel: the Account field with "Get", one tab per report (CGT,
// trading history, markup, funds in/out), the error line, and the chosen report's tables with
// the account they belong to.
class AccountInsightsPanel : public QWidget {
    Q_OBJECT
public:
    explicit AccountInsightsPanel(DAccountInsights* controller, QWidget* parent = nullptr);

    QLineEdit* accountField() const { return m_account; }
    QPushButton* getButton() const { return m_get; }
    QTabBar* tabs() const { return m_tabs; }
    QLabel* errorLine() const { return m_error; }
    QLabel* accountLine() const { return m_shownAccount; }
    // The tables of a section (CGT: the monthly breakdown, then the yearly one).
    QList<QTableWidget*> tables(int section) const { return m_tables.value(section); }
    CgtSection* cgtSection() const { return m_cgt; }

private:
    void sync();
    void fillSection(int section);
    void load();

    QPointer<DAccountInsights> m_controller;
    QLineEdit* m_account;
    QPushButton* m_get;
    QTabBar* m_tabs;
    QLabel* m_error;
    QLabel* m_shownAccount;
    QWidget* m_spinner;
    QStackedWidget* m_pages;
    QList<QList<QTableWidget*>> m_tables;
    CgtSection* m_cgt = nullptr;
};

} // namespace app::accounts::ui
