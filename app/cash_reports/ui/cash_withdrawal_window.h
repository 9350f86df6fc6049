#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace app::cash_reports {
class DCashWithdrawal;
}

namespace app::cash_reports::ui {

struct CashWithdrawalWindowPorts {
    std::function<void(const QString&)> toast;
    // The user's remembered order PIN, brought up to date ("" when none).
    std::function<QString()> rememberedPin;
    // True when the signed-in user has exactly one account.
    std::function<bool()> hasSingleAccount;
    std::function<QStringList(const QString& typed)> accountSuggestions;
};

// The desktop Cash Withdrawal panel: account and PIN with "Inquiry", the amounts, the bank
// account with "Submit", and the account's requests with "Cancel" on the undecided ones.
class CashWithdrawalWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CashWithdrawalWindow)
public:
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
    QComboBox* m_iban;
    QPushButton* m_submit;
    QVBoxLayout* m_requests;
    QWidget* m_requestHost;
    int m_seenRequests = 0;
    bool m_started = false;
};

} // namespace app::cash_reports::ui
