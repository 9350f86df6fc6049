/*
 * Drives the cash details page: it settles on an account, loads its summary and its transactions,
 * and keeps the filters. Filters exist twice, as pending values being edited and as applied ones;
 * opening the filter page copies applied to pending, and a successful apply copies them back and
 * reloads. Everything outside the class is reached through ports, several of which may be unset.
 * Each change is announced by updated() with the name of the section it concerns.
 */
#include "app/cash_reports/cash_details_controller.h"

#include "app/portfolio/reply_fields.h"

#include <QPointer>

namespace app::cash_reports {

namespace {

// These names are the arguments of updated() and tell a listener which part of the page to
// refresh.
const QString kAccountSection = QStringLiteral("CashDetailsPageAccountSection");
const QString kSummary = QStringLiteral("AccountPageAccountSummary");
const QString kFilters = QStringLiteral("CashDetailsPageFilters");
const QString kTransactions = QStringLiteral("CashDetailsPageTransactions");

int customRange() {
    // The custom range is taken to be the last preset: with seven presets its index is 6. Any new
    // preset must go before it.
    return int(ledgerRangePresets().size()) - 1;
}

} // namespace

const QStringList& CashDetailsController::fundActions() {
    static const QStringList actions{QStringLiteral("Add Funds"), QStringLiteral("Draw Funds")};
    return actions;
}

CashDetailsController::CashDetailsController(CashDetailsPorts ports, QObject* parent)
    : QObject(parent)
    , m_p(std::move(ports)) {
    // today() reads the clock port, so this must follow the move of the ports into m_p.
    m_fromDate = m_toDate = today();
    for (int i = 0; i < ledgerNatureLabels().size(); ++i)
        m_natures << false;
    m_appliedNatures = m_natures;
}

bool CashDetailsController::online() const {
    // An unset port counts as online.
    return !m_p.networkAvailable || m_p.networkAvailable();
}

QStringList CashDetailsController::accountCodes() const {
    return m_p.accounts ? m_p.accounts->accountCodes().codes : QStringList();
}

bool CashDetailsController::ownAccount() const {
    return !m_account.isEmpty() && isOwnClientCode(m_p.accounts, m_account);
}

QDate CashDetailsController::today() const {
    return (m_p.now ? m_p.now() : QDateTime::currentDateTime()).date();
}

void CashDetailsController::toast(const QString& t) const {
    if (m_p.toast)
        m_p.toast(t);
}

QCoro::Task<> CashDetailsController::startCashDetails() {
    // The account typed in the tab wins; the stored default is asked for only when that text is
    // empty.
    const QString fromTab = m_p.accountTabText ? m_p.accountTabText() : QString();
    if (!fromTab.isEmpty())
        m_account = fromTab;
    else
        initCashDetailsDefaultAccount();
    // The page opens with no nature chosen: all natures.
    for (bool& n : m_natures)
        n = false;
    m_appliedNatures = m_natures;
    Q_EMIT updated(kAccountSection);
    Q_EMIT updated(kFilters);
    // Not awaited: this task finishes while the requests may still be running.
    loadCashTransactionDetails();
    co_return;
}

void CashDetailsController::initCashDetailsDefaultAccount() {
    if (!m_p.storedDefaultAccount)
        return;
    // Without a stored default, the current account is kept.
    if (const std::optional<QString> stored = m_p.storedDefaultAccount())
        m_account = *stored;
}

void CashDetailsController::loadCashTransactionDetails() {
    // Leaves quietly, whereas loadCashTransactions would show a toast asking for an account.
    if (!ownAccount())
        return;
    // The two loads run independently, so a failure of one does not hold back the other.
    loadCashDetailsSummary();
    loadCashTransactions();
}

QCoro::Task<> CashDetailsController::loadCashDetailsSummary() {
    if (!online() || !ownAccount() || !m_p.fetchSummary)
        co_return;
    // The ports used after the wait are copied first, because the controller may be gone by then.
    // A failure is still logged and shown through those copies; a reply is dropped.
    QPointer<CashDetailsController> self(this);
    const auto fetch = m_p.fetchSummary;
    const auto toastPort = m_p.toast;
    const auto log = m_p.log;
    core::ApiRequestParams params{m_p.summaryPath,
                                  QJsonObject{{QStringLiteral("clientCode"), m_account.toUpper()}}};
    try {
        const portfolio::AccountSummaryResponse reply = co_await fetch(std::move(params));
        if (!self)
            co_return;
        if (reply.success) {
            m_summary = reply;
            Q_EMIT updated(kSummary);
        } else {
            toast(QStringLiteral("Cash Details ") + reply.msg);
        }
    } catch (const std::exception& e) {
        const QString text = portfolio::failureText(e);
        if (log)
            log(QStringLiteral("Cash Details ") + text);
        if (toastPort)
            toastPort(QStringLiteral("Cash Details ") + text);
    }
}

void CashDetailsController::refreshAccountSection() {
    Q_EMIT updated(kAccountSection);
}

QString CashDetailsController::cashDetailsFromDate() const {
    // The start date follows the pending range, which equals the applied one right after a
    // successful apply. In the custom range a picked From text wins over the stored date.
    if (m_pendingRange != customRange())
        return rangeStartDate(ledgerRangePresets().value(m_pendingRange), today());
    return m_fromField.isEmpty() ? apiDateText(m_fromDate) : m_fromField;
}

QCoro::Task<> CashDetailsController::loadCashTransactions() {
    if (!online())
        co_return;
    if (!ownAccount()) {
        toast(QStringLiteral("Please enter account number"));
        co_return;
    }
    if (!m_p.ledger)
        co_return;
    // Lives in the coroutine's own frame, so the overlay lambda may refer to it after the wait
    // even if the controller has been destroyed.
    const CashDetailsPorts ports = m_p;
    auto overlay = [&ports](bool on) {
        if (ports.loadingOverlay)
            ports.loadingOverlay(on);
    };
    overlay(true);
    QPointer<CashDetailsController> self(this);
    LedgerRequest request{m_p.ledgerPath, m_account.toUpper(), cashDetailsFromDate(), m_toField,
                          ledgerNatureParam(m_natures)};
    try {
        const LedgerResponse reply = co_await ports.ledger->requestTransactionDetails(request);
        if (reply.success) {
            // Only storing the reply needs the controller. The overlay is taken down in every
            // branch, or it would stay over the page.
            if (self) {
                m_ledger = reply;
                Q_EMIT updated(kTransactions);
            }
            overlay(false);
        } else {
            overlay(false);
            if (ports.toast)
                ports.toast(QStringLiteral("Transaction Details ") + reply.msg);
        }
    } catch (const std::exception& e) {
        overlay(false);
        const QString text = portfolio::failureText(e);
        if (ports.log)
            ports.log(QStringLiteral("Transaction Details Request ") + text);
        if (ports.toast)
            ports.toast(QStringLiteral("Transaction Details ") + text);
    }
}

void CashDetailsController::openCashDetailsFilters() {
    // Edits that were never applied are discarded here. The date fields are cleared too, so a
    // custom range needs both dates filled in again before it can be applied.
    m_natures = m_appliedNatures;
    m_pendingRange = m_appliedRange;
    m_fromField.clear();
    m_toField.clear();
    if (m_p.open)
        m_p.open(QStringLiteral("/Filters"));
}

void CashDetailsController::selectCashDetailsRange(int index) {
    // customRange() is itself a valid index, hence > and not >=.
    if (index < 0 || index > customRange())
        return;
    m_pendingRange = index;
    m_fromField.clear();
    m_toField.clear();
    Q_EMIT updated(kFilters);
}

void CashDetailsController::setCashDetailsNature(int index, bool selected) {
    if (index < 0 || index >= m_natures.size())
        return;
    m_natures[index] = selected;
    Q_EMIT updated(kFilters);
}

bool CashDetailsController::applyCashDetailsFilters() {
    // Refused before anything is copied, so the applied filters stay as they were and the caller
    // can keep the filter page open.
    if (m_pendingRange == customRange() && (m_fromField.isEmpty() || m_toField.isEmpty())) {
        toast(QStringLiteral("Please select time period or enter custom range"));
        return false;
    }
    m_appliedRange = m_pendingRange;
    m_appliedNatures = m_natures;
    Q_EMIT updated(kFilters);
    // Without an own account the filters are still applied and true is returned, but no load
    // starts and no toast appears.
    if (ownAccount())
        loadCashTransactions();
    return true;
}

void CashDetailsController::pickFromDate(const QDate& d) {
    m_fromDate = d;
    // The date and its text are set together; the text is what applyCashDetailsFilters checks and
    // what the request carries.
    m_fromField = apiDateText(d);
    Q_EMIT updated(kFilters);
}

void CashDetailsController::pickToDate(const QDate& d) {
    m_toDate = d;
    m_toField = apiDateText(d);
    Q_EMIT updated(kFilters);
}

void CashDetailsController::openFromPicker() {
    // Opening the picker while the stored date is today already fills in the field, so today
    // counts as chosen without a further pick. With any other stored date the field is left alone.
    if (apiDateText(m_fromDate) == apiDateText(today()))
        pickFromDate(today());
}

void CashDetailsController::openToPicker() {
    if (apiDateText(m_toDate) == apiDateText(today()))
        pickToDate(today());
}

} // namespace app::cash_reports
