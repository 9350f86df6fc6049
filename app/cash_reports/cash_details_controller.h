#pragma once

#include "app/cash_reports/ledger.h"
#include "app/portfolio/portfolio_records.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace app::cash_reports {

struct CashDetailsPorts {
    std::shared_ptr<LedgerService> ledger;
    std::function<QCoro::Task<portfolio::AccountSummaryResponse>(core::ApiRequestParams)>
        fetchSummary;
    const accounts::AccountCodeSource* accounts = nullptr;
    std::function<bool()> networkAvailable; // null: always online
    // The Account tab's account text while that tab is the selected one, else "".
    std::function<QString()> accountTabText;
    std::function<std::optional<QString>()> storedDefaultAccount;
    QString ledgerPath;  // signed-in prefix + "/client/ledger-nature-rs"
    QString summaryPath; // signed-in prefix + "/client/position"
    std::function<void(const QString&)> toast;
    std::function<void(bool shown)> loadingOverlay;
    std::function<void(const QString&)> log;
    std::function<void(const QString& route)> open;
    std::function<QDateTime()> now; // null: the system clock
};

// The page set's Cash Details page and its filter sheet: one account's name, net worth and
// ledger, by a range preset (or a custom range) and the chosen transaction natures.
class CashDetailsController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CashDetailsController)
public:
    static const QStringList& fundActions();

    explicit CashDetailsController(CashDetailsPorts ports, QObject* parent = nullptr);

    QCoro::Task<> startCashDetails();
    void initCashDetailsDefaultAccount();
    void loadCashTransactionDetails();
    QCoro::Task<> loadCashDetailsSummary();
    QCoro::Task<> loadCashTransactions();
    QString cashDetailsFromDate() const;

    void openCashDetailsFilters();
    void selectCashDetailsRange(int index);
    void setCashDetailsNature(int index, bool selected);
    // True when the filters were taken (the sheet then closes).
    bool applyCashDetailsFilters();
    void pickFromDate(const QDate& d);
    void pickToDate(const QDate& d);
    // Opening a date box fills it with today when its date is today.
    void openFromPicker();
    void openToPicker();

    QString account() const { return m_account; }
    void setAccount(const QString& t) { m_account = t; }
    // What the account field offers: the user's codes as the server sent them.
    QStringList accountCodes() const;
    // The client list arrived while the page is open: the account row is shown afresh.
    void refreshAccountSection();
    const LedgerResponse& ledger() const { return m_ledger; }
    const portfolio::AccountSummaryResponse& summary() const { return m_summary; }
    int pendingRange() const { return m_pendingRange; }
    int appliedRange() const { return m_appliedRange; }
    const QList<bool>& natures() const { return m_natures; }
    const QList<bool>& appliedNatures() const { return m_appliedNatures; }
    QString fromField() const { return m_fromField; }
    QString toField() const { return m_toField; }
    QDate fromDate() const { return m_fromDate; }
    QDate toDate() const { return m_toDate; }

Q_SIGNALS:
    // "CashDetailsPageAccountSection", "AccountPageAccountSummary", "CashDetailsPageFilters" or
    // "CashDetailsPageTransactions".
    void updated(const QString& id);

private:
    bool online() const;
    bool ownAccount() const;
    QDate today() const;
    void toast(const QString& t) const;

    CashDetailsPorts m_p;
    QString m_account;
    LedgerResponse m_ledger;
    portfolio::AccountSummaryResponse m_summary;
    int m_pendingRange = kDefaultRangePreset;
    int m_appliedRange = kDefaultRangePreset;
    QList<bool> m_natures, m_appliedNatures;
    QString m_fromField, m_toField;
    QDate m_fromDate, m_toDate;
};

} // namespace app::cash_reports
