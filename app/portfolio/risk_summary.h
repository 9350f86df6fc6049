#pragma once

#include "app/core/log/dev_log.h"
#include "app/core/net/api_request.h"
#include "app/portfolio/text_grid.h"

#include <QObject>
#include <functional>
#include <qcoro/qcorotask.h>

namespace app::accounts {
class AccountCodeSource;
}

namespace app::portfolio {

// One client of "/client/risk-summary"; every figure as the text the server sent.
struct RiskSummaryRow {
    QString clientCode{};
    QString partyName{};
    QString agentCode{};
    QString agentName{};
    QString ledgerBalance{};
    QString netWorth{};
    QString totalCash{};
    QString leveragePercent{};
    QString openPositions{};
    QString accountPercent{};
};

struct RiskSummaryResult {
    bool success = false;
    QList<RiskSummaryRow> rows;
    QString msg;
};

// Throws ReplyFormatError on a reply of the wrong shape.
RiskSummaryResult parseRiskSummaryResponse(const QJsonObject& reply);

// GET /client/risk-summary with the filters as query.
class RiskSummaryRepositoryImpl {
public:
    RiskSummaryRepositoryImpl(core::SharedHttpClientHolder http, core::DevLog log)
        : m_http(http)
        , m_log(std::move(log)) {}
    QCoro::Task<RiskSummaryResult> get(core::ApiRequestParams p);

private:
    core::SharedHttpClientHolder m_http;
    core::DevLog m_log;
};

const QList<TextGridColumn>& riskSummaryColumns();
TextGridRow riskSummaryCells(const RiskSummaryRow& row);

struct RiskSummaryDeps {
    std::function<QCoro::Task<RiskSummaryResult>(core::ApiRequestParams)> fetch; // the use case
    QString path;                                           // prefix + /client/risk-summary
    std::function<bool()> networkAvailable;                 // none: online
    std::function<void(const QString& path)> copyCookiesTo; // none: nothing to copy
    const accounts::AccountCodeSource* accounts = nullptr;  // none: no suggestions
    ui_kit::columns::ColumnLayoutStore* layouts = nullptr;  // none: widths are not kept
    core::DevLog log;
};

// The dealer's Risk Summary: the filters, the last good reply and the grid's column widths.
class RiskSummaryController : public TextGridListController {
    Q_OBJECT
public:
    static inline const QString kTableKey = QStringLiteral("riskSummary");

    explicit RiskSummaryController(RiskSummaryDeps deps, QObject* parent = nullptr);

    QString accountText() const { return m_account; }
    QString dealerText() const { return m_dealer; }
    QString accountPercentText() const { return m_accountPercent; }
    void setAccountText(const QString& t) { m_account = t; }
    void setDealerText(const QString& t) { m_dealer = t; }
    // Digits only: anything else typed is dropped.
    void setAccountPercentText(const QString& t);

    const RiskSummaryResult& result() const { return m_result; }

    // "Get": one request with the filters that are filled; ignored while one runs.
    QCoro::Task<> loadRiskSummary();
    QStringList riskSummaryAccountSuggestions(const QString& typed) const;

Q_SIGNALS:
    // After a good load the account field takes the focus with its text selected.
    void accountFocusRequested();

private:
    RiskSummaryDeps m_d;
    QString m_account;
    QString m_dealer;
    QString m_accountPercent;
    RiskSummaryResult m_result;
};

} // namespace app::portfolio
