#pragma once

#include "app/core/net/api_request.h"
#include "app/portfolio/portfolio_records.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <qcoro/qcorotask.h>

namespace app::page_set {

// How far a holdings bar is filled (0..1) by `part` of `total`: the share in percent
// (percentOfTotalText) over 100. A share of 100 or more fills it, a total of 0 included (an
// infinite share); no share, a negative one (a total below 0) and one that cannot be computed
// leave it empty.
double holdingsBarFill(const QString& part, const QString& total);

// The page set's Account tab: one account's money position from "/client/position".
class AccountPageController : public QObject {
    Q_OBJECT
public:
    struct Deps {
        std::function<QCoro::Task<portfolio::AccountSummaryResponse>(core::ApiRequestParams)> fetch;
        QString summaryPath;
        std::function<bool()> isOnline;
        std::function<QStringList()> accountCodes;
        std::function<void(const QString&)> toast;
        std::function<void(const QString&)> log;
        std::function<void()> hideKeyboard;
    };
    explicit AccountPageController(Deps deps, QObject* parent = nullptr);

    QString accountInput;
    const portfolio::AccountSummaryResponse& summary() const { return m_summary; }
    // The analysis chart's shares of cdcAmt + realizedPlAmt; kept as they were while that
    // total is not above 0.
    double cdcShare() const { return m_cdcShare; }
    double realizedShare() const { return m_realizedShare; }

    // Offline, or without one of the user's accounts in the field, nothing happens.
    QCoro::Task<> loadAccountPageSummary();
    // Get, or Enter in the account field.
    void refreshAccountPage();

Q_SIGNALS:
    // "AccountPageAccountSummary".
    void updateRequested(const QString& id);

private:
    Deps m_d;
    portfolio::AccountSummaryResponse m_summary;
    bool m_loading = false;
    double m_cdcShare = 0;
    double m_realizedShare = 0;
};

} // namespace app::page_set
