#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QComboBox;
class QLineEdit;
class QVBoxLayout;

namespace app::cash_reports {
class CashWithdrawalController;
}

namespace app::cash_reports::ui {

struct CashWithdrawalPagePorts {
    std::function<void(const QString&)> toast;
    // The signed-in user's account codes, which the account field offers.
    std::function<QStringList()> accountCodes;
    // Asks before a request is cancelled (see CashWithdrawalWindowPorts::confirm).
    std::function<void(const QString& question, std::function<void()> yes)> confirm;
};

// The page set's "/CashWithDrawal": under the given title bar, account and PIN with "Inquiry",
// the available, withdrawal and remaining amounts, the bank account with "Submit", and the
// account's requests with "Cancel" on the undecided ones. All state is the controller's.
class CashWithdrawalPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CashWithdrawalPage)
public:
    CashWithdrawalPage(CashWithdrawalController* controller, CashWithdrawalPagePorts ports,
                       QWidget* titleBar, QWidget* parent = nullptr);
    ~CashWithdrawalPage() override;

private:
    void renderAmounts();
    void renderBankAccounts();
    void renderRequests();

    QPointer<CashWithdrawalController> m_c;
    CashWithdrawalPagePorts m_ports;
    QLineEdit* m_account;
    QLineEdit* m_pin;
    QLineEdit* m_available;
    QLineEdit* m_amount;
    QLineEdit* m_remaining;
    QComboBox* m_iban;
    QWidget* m_requestHost = nullptr;
    QVBoxLayout* m_requests = nullptr;
};

} // namespace app::cash_reports::ui
