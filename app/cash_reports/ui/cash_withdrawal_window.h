#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace app::cash_reports {
class DCashWithdrawal;
struct WithdrawalRequestEntry;
} // namespace app::cash_reports

namespace app::cash_reports::ui {

// The parts both withdrawal screens share: the thin divider, the request table's header, the
// scrolled list and its request blocks ("Cancel" only on undecided requests; `emptyText`, when
// not empty, stands in for an empty list).
QFrame* withdrawalDivider(QWidget* parent);
// The bank account drop-down, "None" while nothing is chosen.
QComboBox* withdrawalIbanChoice(QWidget* parent);
// Runs the refresh of the parts an update of the controller names ("RemainingCash",
// "CashWithdrawalPageDropDown"); any other update refreshes all three and gives true.
bool refreshWithdrawalParts(const QString& id, const std::function<void()>& amounts,
                            const std::function<void()>& bankAccounts,
                            const std::function<void()>& requests);
QGridLayout* withdrawalRequestHeader(QWidget* parent);
QScrollArea* withdrawalRequestList(QWidget** host, QVBoxLayout** list, QWidget* parent);
void fillWithdrawalRequests(QVBoxLayout* list, QWidget* host,
                            const QList<WithdrawalRequestEntry>& rows, const QString& emptyText,
                            const std::function<void(const QString& serial)>& cancel);

// The controller's amounts and bank accounts in a screen's fields.
void showWithdrawalAmounts(const DCashWithdrawal& c, QLineEdit* available, QLineEdit* amount,
                           QLineEdit* remaining);
void showWithdrawalIbans(const DCashWithdrawal& c, QComboBox* choice);
// The amount field takes only what `checkWithdrawalAmountInput` accepts against the
// controller's available cash; a refused keystroke shows its reason in `notice` (hidden again
// by the next change of the text).
void bindWithdrawalAmountRule(QLineEdit* amount, const DCashWithdrawal* c, QLabel* notice);
QLabel* withdrawalAmountNotice(QWidget* parent);

struct CashWithdrawalWindowPorts {
    std::function<void(const QString&)> toast;
    // The user's remembered order PIN, brought up to date ("" when none).
    std::function<QString()> rememberedPin;
    // True when the signed-in user has exactly one account.
    std::function<bool()> hasSingleAccount;
    std::function<QStringList(const QString& typed)> accountSuggestions;
    // Asks the question and runs `yes` when the user agrees (a request's Cancel). Unset: the
    // cancel runs without asking.
    std::function<void(const QString& question, std::function<void()> yes)> confirm;
};

// The desktop Cash Withdrawal panel: account and PIN with "Inquiry", the amounts, the bank
// account with "Submit", and the account's requests with "Cancel" on the undecided ones.
class CashWithdrawalWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CashWithdrawalWindow)
public:
    QLineEdit* accountField() const { return m_account; }
    CashWithdrawalWindow(DCashWithdrawal* controller, CashWithdrawalWindowPorts ports,
                         QWidget* parent = nullptr);
    ~CashWithdrawalWindow() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void renderAmounts();
    void renderBankAccounts();
    void renderRequests();
    void inquiry();

    QPointer<DCashWithdrawal> m_c;
    CashWithdrawalWindowPorts m_ports;
    QLineEdit* m_account;
    QLineEdit* m_pin;
    QLineEdit* m_available;
    QLineEdit* m_amount;
    QLineEdit* m_remaining;
    QLabel* m_amountNotice;
    QComboBox* m_iban;
    QPushButton* m_submit;
    QVBoxLayout* m_requests;
    QWidget* m_requestHost;
    int m_seenRequests = 0;
    bool m_started = false;
};

} // namespace app::cash_reports::ui
