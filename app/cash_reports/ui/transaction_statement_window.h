#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app::cash_reports {
class StatementTableModel;
class TransactionStatementController;
} // namespace app::cash_reports

namespace app::cash_reports::ui {

class StatementBody;
class StatementGrid;

// The desktop Transaction Statement panel: the toolbar, the trades of one account and the
// totals. Everything is read from the controller, which outlives it.
class TransactionStatementWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TransactionStatementWindow)
public:
    QLineEdit* accountField() const { return m_account; }
    explicit TransactionStatementWindow(TransactionStatementController* controller,
                                        QWidget* parent = nullptr);
    ~TransactionStatementWindow() override;

    StatementGrid* grid() const { return m_grid; }

private:
    void renderState();
    void renderRows();

    QPointer<TransactionStatementController> m_c;
    StatementTableModel* m_model;
    StatementGrid* m_grid;
    StatementBody* m_body;
    QLineEdit* m_account;
    QLineEdit* m_symbol;
    QLineEdit* m_from;
    QLineEdit* m_to;
    QCheckBox* m_buy;
    QCheckBox* m_sell;
    QPushButton* m_get;
    QLabel* m_error;
    QLabel* m_records;
    QLabel* m_buyTotal;
    QLabel* m_sellTotal;
    QLabel* m_netTotal;
    QWidget* m_spinner;
};

} // namespace app::cash_reports::ui
