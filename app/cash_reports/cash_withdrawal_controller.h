#pragma once

#include "app/accounts/account_codes.h"
#include "app/cash_reports/withdrawal.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace app::cash_reports {

struct WithdrawalPaths {
    QString availableCash; // /account/balance/available-cash
    QString pending;       // /account/balance/pending-withdrawal-request
    QString payRequest;    // /account/balance/pay-request
    QString cancelRequest; // /account/balance/cancel-pay-request
};

struct CashWithdrawalDeps {
    std::shared_ptr<WithdrawalService> service;
    accounts::AccountCodeSource* accounts = nullptr;
    core::DevLog log;
    WithdrawalPaths paths;
    std::function<void(const QString&)> toast;
    std::function<void(const QString& path)> copyCookiesTo;
    // The page set's controller: a silent gate (connection, and the account exactly as listed)
    // and its own log and toast words.
    bool pageSet = false;
    std::function<bool()> networkAvailable;
};

// The desktop Cash Withdrawal window's state. It holds the user's order PIN while the window is
// open; close (and sign-out) wipes it with everything else of the account.
class DCashWithdrawal : public QObject {
    Q_OBJECT
public:
    static inline const QString kNotValid = QStringLiteral("Please Select a valid Account");

    explicit DCashWithdrawal(CashWithdrawalDeps deps, QObject* parent = nullptr);

    void onStart();
    void onClose();

    QString account() const { return m_account; }
    void setAccount(const QString& a) { m_account = a; }
    void setPin(const QString& pin) { m_pin = pin; }
    // A remembered PIN that arrived after the page opened; taken only while no PIN is typed.
    void offerRememberedPin(const QString& stored);
    bool hasPin() const { return !m_pin.isEmpty(); }
    // For the PIN field of a screen only; never for a log or a toast.
    QString pinText() const { return m_pin; }
    bool pinHasText() const { return !m_pin.trimmed().isEmpty(); }
    QString availableText() const { return m_available; }
    QString amount() const { return m_amount; }
    void setAmount(const QString& amount); // recomputes the remaining amount
    QString remainingText() const { return m_remaining; }
    std::optional<QString> selectedIban() const { return m_iban; }
    void selectWithdrawalIban(const QString& iban);
    const AvailableCash& availableCash() const { return m_cash; }
    const PendingWithdrawals& pending() const { return m_pending; }
    int requestCounter() const { return m_requestCounter; }

    // The account (trimmed, upper case) must be in the account list once it has arrived; an
    // empty, unloaded or unreadable list lets it through and the server decides.
    bool validateWithdrawalAccount();

    QCoro::Task<> loadAvailableCashDesktop();
    // The inquiry without the request list: after a cancel, whose row keeps its "cancelled"
    // until the list is asked again, the freed amount shows in Available.
    QCoro::Task<> refreshAvailableCash();
    QCoro::Task<> loadPendingWithdrawalsDesktop();
    QCoro::Task<> requestWithdrawalDesktop();
    QCoro::Task<> cancelPayRequestDesktop(QString serialNumber);

Q_SIGNALS:
    void updated(const QString& id);

private:
    // The checked account, or none when the gate refuses.
    std::optional<QString> gate(const QString& path);
    void failed(const QString& logPrefix, const QString& toastPrefix, const std::exception& e);
    void toast(const QString& text);
    void updateRemainingCash();

    bool pageSetGate(const QString& path) const;
    QCoro::Task<> inquire(bool withRequests);

    CashWithdrawalDeps m_d;
    std::optional<QString> m_iban;
    QString m_account;
    QString m_pin;
    QString m_available;
    QString m_amount;
    QString m_remaining;
    AvailableCash m_cash;
    PendingWithdrawals m_pending;
    int m_requestCounter = 0;
    quint64 m_generation = 0;
};

// The page set's twin on "/CashWithDrawal": the same state and calls behind a silent gate. Its
// start fills the user's default account and remembered order PIN.
class CashWithdrawalController : public DCashWithdrawal {
    Q_OBJECT
public:
    struct Start {
        // The stored default account, when the stored session record allows one.
        std::optional<QString> defaultAccount;
        std::optional<QString> rememberedPin;
    };
    explicit CashWithdrawalController(CashWithdrawalDeps deps, QObject* parent = nullptr);

    void startCashWithdrawalPage(const Start& start);
    QCoro::Task<> loadAvailableCash() { return loadAvailableCashDesktop(); }
    QCoro::Task<> loadPendingWithdrawals() { return loadPendingWithdrawalsDesktop(); }
    QCoro::Task<> requestWithdrawal() { return requestWithdrawalDesktop(); }
    QCoro::Task<> cancelPayRequest(QString serial) {
        return cancelPayRequestDesktop(std::move(serial));
    }
};

} // namespace app::cash_reports
