#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace app::ui_kit::ui {
class PillButton;
}

namespace app::cash_reports {
class AccountStatementController;
class StatementTableModel;
} // namespace app::cash_reports

namespace app::cash_reports::ui {

class StatementBody;
class StatementGrid;

// The desktop Account Statement panel: filters, the ledger grid and its summary. It keeps no
// ledger of its own: everything is read from the controller, which outlives it.
class AccountStatementWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountStatementWindow)
public:
    explicit AccountStatementWindow(AccountStatementController* controller,
                                    QWidget* parent = nullptr);
    ~AccountStatementWindow() override;

    StatementGrid* grid() const { return m_grid; }

private:
    void buildFilters(QWidget* host);
    void renderState();
    void renderRows();

    QPointer<AccountStatementController> m_c;
    StatementTableModel* m_model;
    StatementGrid* m_grid = nullptr;
    QLineEdit* m_account = nullptr;
    QWidget* m_customRange = nullptr;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QPushButton* m_get = nullptr;
    QList<ui_kit::ui::PillButton*> m_rangeChips;
    QList<ui_kit::ui::PillButton*> m_natureChips;
    QLabel* m_error = nullptr;
    StatementBody* m_body = nullptr;
    QLabel* m_records = nullptr;
    QLabel* m_debit = nullptr;
    QLabel* m_credit = nullptr;
    QWidget* m_balanceBar = nullptr;
    QLabel* m_balance = nullptr;
    QWidget* m_summarySpinner = nullptr;
};

} // namespace app::cash_reports::ui
