#pragma once

#include "app/ui_kit/ui/common/accessible_alert.h"
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace app::accounts {
class AccountDirectoryController;
class AccountListModel;
} // namespace app::accounts

namespace app::accounts::ui {

// The dealer's Account List: search box, refresh, error line, the directory grid with resizable
// (remembered) column widths, "No accounts" when nothing matches, and the record count.
class AccountListWindow : public QWidget {
    Q_OBJECT
public:
    // `dockedOut`: the secondary window's copy, which has no "Refresh".
    AccountListWindow(AccountDirectoryController* controller, bool dockedOut = false,
                      QWidget* parent = nullptr);

    QLineEdit* searchField() const { return m_search; }
    QPushButton* refreshButton() const { return m_refresh; }
    QTableView* table() const { return m_table; }
    QLabel* footer() const { return m_footer; }
    QLabel* emptyLabel() const { return m_empty; }
    QLabel* errorLine() const { return m_error; }

Q_SIGNALS:
    void dockRequested();

private:
    void sync();

    QPointer<AccountDirectoryController> m_controller;
    AccountListModel* m_model;
    QLineEdit* m_search;
    QPushButton* m_refresh = nullptr;
    app::ui_kit::ui::ErrorLine* m_error;
    QTableView* m_table;
    QLabel* m_empty;
    QLabel* m_footer;
    bool m_applyingWidths = false;
};

// Gives the field the focus and, after the next frame, selects its whole text when it still has
// the focus and is not empty. A field that is not on screen is left alone.
void focusAndSelectAll(QLineEdit* field);

} // namespace app::accounts::ui
