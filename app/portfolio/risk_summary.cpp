/*
 * Loads the risk summary list and lays it out as a text grid. The controller builds a query from
 * its filter fields and awaits the fetch function it was given; RiskSummaryRepositoryImpl makes
 * such a request over HTTP and parses the reply. Amounts stay as text until riskSummaryCells
 * formats them. Since the controller can be destroyed while a request is running, the code after
 * the await checks for that before it touches any member.
 */
#include "app/portfolio/risk_summary.h"

#include "app/accounts/account_codes.h"
#include "app/core/net/repository_error.h"
#include "app/portfolio/position_rows.h"
#include "app/portfolio/reply_fields.h"

#include <QPointer>

namespace app::portfolio {

namespace {

constexpr int kMaxSuggestions = 40;

} // namespace

// A reply without a "success" flag counts as failed. Missing names stay empty, but missing amounts
// become "0", because formatPositionAmount would return an empty text unchanged and leave the cell
// blank.
RiskSummaryResult parseRiskSummaryResponse(const QJsonObject& r) {
    RiskSummaryResult out;
    out.success = r.value(QStringLiteral("success")).toBool(false);
    out.msg = reply::envelopeMsg(r);
    const QString zero = QStringLiteral("0");
    for (const QJsonObject& o : reply::tabularRows(r)) {
        RiskSummaryRow row;
        row.clientCode = replyTextOr(o, QStringLiteral("client_code"), {});
        row.partyName = replyTextOr(o, QStringLiteral("party_name"), {});
        row.agentCode = replyTextOr(o, QStringLiteral("agent_code"), {});
        row.agentName = replyTextOr(o, QStringLiteral("agent_name"), {});
        row.ledgerBalance = replyTextOr(o, QStringLiteral("ledger_bal"), zero);
        row.netWorth = replyTextOr(o, QStringLiteral("net_worth"), zero);
        row.totalCash = replyTextOr(o, QStringLiteral("total_cash"), zero);
        row.leveragePercent = replyTextOr(o, QStringLiteral("lev_per"), zero);
        row.openPositions = replyTextOr(o, QStringLiteral("open_pos"), zero);
        row.accountPercent = replyTextOr(o, QStringLiteral("acc_per"), zero);
        out.rows.append(row);
    }
    return out;
}

QCoro::Task<RiskSummaryResult> RiskSummaryRepositoryImpl::get(core::ApiRequestParams p) {
    core::SharedHttpClient* client = m_http.client;
    auto guarded = core::guardRepositoryCall(
        m_log,
        {QStringLiteral("get"), QStringLiteral("RiskSummaryRepositoryImpl"),
         QStringLiteral("RiskSummary")},
        core::apiGet(*client, client->fixedRequestHeaders(), p.path, p.body));
    const QJsonObject reply = co_await std::move(guarded);
    co_return parseRiskSummaryResponse(reply);
}

// The order here must match the cells of riskSummaryCells, which are paired with the columns by
// position alone.
const QList<TextGridColumn>& riskSummaryColumns() {
    static const QList<TextGridColumn> columns = {
        {QStringLiteral("Client"), 100, false},    {QStringLiteral("Party Name"), 220, false},
        {QStringLiteral("Agent"), 80, false},      {QStringLiteral("Agent Name"), 180, false},
        {QStringLiteral("Ledger Bal"), 130, true}, {QStringLiteral("Net Worth"), 130, true},
        {QStringLiteral("Total Cash"), 130, true}, {QStringLiteral("Lev %"), 90, true},
        {QStringLiteral("Open Pos"), 110, true},   {QStringLiteral("Acc %"), 90, true}};
    return columns;
}

TextGridRow riskSummaryCells(const RiskSummaryRow& r) {
    return {{r.clientCode, true},
            {r.partyName},
            {r.agentCode},
            {r.agentName},
            {formatPositionAmount(r.ledgerBalance), false, signToneOf(r.ledgerBalance)},
            {formatPositionAmount(r.netWorth), false, signToneOf(r.netWorth)},
            {formatPositionAmount(r.totalCash)},
            {r.leveragePercent},
            {formatPositionQuantity(r.openPositions)},
            {r.accountPercent}};
}

// The base class is built before m_d, so deps.layouts is read before deps is moved from.
RiskSummaryController::RiskSummaryController(RiskSummaryDeps deps, QObject* parent)
    : TextGridListController(riskSummaryColumns(), kTableKey, deps.layouts, parent)
    , m_d(std::move(deps)) {}

// Keeps digits and drops everything else, so "15%" is stored as "15" and a text without digits
// clears the filter.
void RiskSummaryController::setAccountPercentText(const QString& t) {
    QString digits;
    for (const QChar c : t)
        if (c.isDigit())
            digits.append(c);
    m_accountPercent = digits;
}

QCoro::Task<> RiskSummaryController::loadRiskSummary() {
    // beginLoad decides whether a load may start; once it has agreed, endLoad at the bottom closes
    // the load.
    if (!beginLoad(m_d.path, m_d.copyCookiesTo, m_d.networkAvailable))
        co_return;
    QJsonObject query;
    const QString account = accounts::normalizedAccount(m_account);
    // Empty filters are left out of the query rather than sent as empty values.
    if (!account.isEmpty())
        query.insert(QStringLiteral("clientCode"), account);
    if (!m_dealer.trimmed().isEmpty())
        query.insert(QStringLiteral("dealerCode"), m_dealer.trimmed());
    if (!m_accountPercent.trimmed().isEmpty())
        query.insert(QStringLiteral("accountPercent"), m_accountPercent.trimmed());
    // The pointer turns null if the controller is deleted during the await. The log is copied for
    // the same reason, as m_d goes with the controller.
    QPointer<RiskSummaryController> self(this);
    const core::DevLog log = m_d.log;
    try {
        // A local copy keeps the callable alive until the coroutine ends, even if m_d is destroyed
        // meanwhile.
        auto fetch = m_d.fetch;
        // A named request: g++ 12 destroys a braced temporary in a co_await expression twice.
        core::ApiRequestParams request{m_d.path, query};
        const RiskSummaryResult r = co_await fetch(std::move(request));
        if (!self)
            co_return;
        // The result is replaced on success; a refused request just sets the error and leaves
        // m_result alone here.
        if (r.success) {
            m_result = r;
            resultChanged();
            Q_EMIT accountFocusRequested();
        } else {
            setError(QStringLiteral("Risk Summary ") + r.msg);
        }
    } catch (const std::exception& e) {
        // Uses the copied log, so a failure is recorded even when the controller is gone; the
        // error text needs the controller and is checked.
        core::logMessage(log, QStringLiteral("RiskSummary ") + failureText(e));
        if (self)
            setError(QStringLiteral("Risk Summary ") + failureText(e));
    }
    if (self)
        endLoad();
}

// Gives no suggestions without an account source or before its codes have loaded. Otherwise the
// ranked list is requested with a limit of 40.
QStringList RiskSummaryController::riskSummaryAccountSuggestions(const QString& typed) const {
    if (!m_d.accounts)
        return {};
    const accounts::AccountCodeList list = m_d.accounts->accountCodes();
    if (!list.loaded)
        return {};
    return accounts::rankedAccountCodes(list.codes, typed, kMaxSuggestions);
}

} // namespace app::portfolio
