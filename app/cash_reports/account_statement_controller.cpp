/*
 * Holds the filter state of the account statement and turns it into one ledger request at a time.
 * startAccountStatement sets the defaults and follows the account list; the setters then change
 * filters, and loadAccountStatement checks them, sends the request and stores the reply. Views
 * learn of changes through signals and read the new state back through the getters. A failed load
 * sets the error line and leaves the previous ledger in place.
 */
#include "app/cash_reports/account_statement_controller.h"

#include "app/cash_reports/suggestions.h"
#include "app/portfolio/reply_fields.h"
#include "app/portfolio/statement_default_account.h"

#include <QPointer>

namespace app::cash_reports {

AccountStatementController::AccountStatementController(AccountStatementDeps deps, QObject* parent)
    : QObject(parent)
    , m_d(std::move(deps))
    , m_widths(m_d.layouts, kTable) {}

void AccountStatementController::startAccountStatement() {
    // A second start would reset the chosen natures and connect to the account list twice.
    if (m_started)
        return;
    m_started = true;
    m_widths.load();
    m_natures = QList<bool>(ledgerNatureLabels().size(), true);
    applyDefaultStatementAccount();
    // The list may arrive or change after the start, so the default is tried again each time.
    if (m_d.accounts)
        connect(m_d.accounts, &accounts::AccountCodeSource::changed, this,
                &AccountStatementController::applyDefaultStatementAccount);
}

void AccountStatementController::applyDefaultStatementAccount() {
    // The one rule the account statement shares with the position screens: a blank field takes
    // the remembered default, else the only account; a stored record that can't be read is
    // logged and the only account still applies.
    const portfolio::StatementDefaultSources sources{m_d.storedDefaultAccount, m_d.accounts,
                                                     m_d.log};
    // No value means the field stays as it is, and then no signal is sent.
    if (const std::optional<QString> account =
            portfolio::applyDefaultStatementAccount(m_account, sources)) {
        m_account = *account;
        Q_EMIT stateChanged();
    }
}

void AccountStatementController::selectAccountStatementRange(int index) {
    if (index < 0 || index >= ledgerRangePresets().size())
        return;
    m_rangeIndex = index;
    // Choosing a preset drops the typed dates, so a later switch to the custom range starts with
    // blank fields.
    if (index != kCustomRange) {
        m_from.clear();
        m_to.clear();
    }
    Q_EMIT stateChanged();
}

void AccountStatementController::toggleAccountStatementNature(int position) {
    if (position < 0 || position >= m_natures.size())
        return;
    m_natures[position] = !m_natures[position];
    Q_EMIT stateChanged();
}

void AccountStatementController::resizeAccountStatementColumn(const QString& title, double width) {
    m_widths.resize(title, width);
    Q_EMIT columnWidthsChanged();
}

QStringList AccountStatementController::accountStatementSuggestions(const QString& typed) const {
    if (!m_d.accounts)
        return {};
    return rankedAccountSuggestions(m_d.accounts->accountCodes().codes, typed);
}

std::optional<QDate> AccountStatementController::parseTypedDate(const QString& text) {
    return tryParseDateStrict(text, QStringLiteral("dd/MM/yyyy"));
}

QString AccountStatementController::typedDateToApiDate(const QString& text) {
    const auto d = parseTypedDate(text);
    // Text that does not parse becomes an empty string, so callers that need to tell the user must
    // check parseTypedDate first, as loadAccountStatement does.
    return d ? apiDateText(*d) : QString();
}

// A preset derives its start from today's date, and a custom range uses the typed text. A custom
// range with a blank From falls back to today.
QString AccountStatementController::accountStatementFromDate() const {
    const QDate today = m_d.today ? m_d.today() : QDate::currentDate();
    if (!isAccountStatementCustomRange())
        return rangeStartDate(ledgerRangePresets().at(m_rangeIndex), today);
    if (!m_from.isEmpty())
        return typedDateToApiDate(m_from);
    return apiDateText(today);
}

QString AccountStatementController::accountStatementToDate() const {
    // Presets send an empty end date; only the custom range has one.
    return isAccountStatementCustomRange() ? typedDateToApiDate(m_to) : QString();
}

void AccountStatementController::showAccountStatementError(const QString& message, Field field) {
    m_error = message;
    // The error is published before focus is requested, so a view already shows the message when
    // the field gets the cursor.
    Q_EMIT stateChanged();
    Q_EMIT focusRequested(field, false);
}

void AccountStatementController::setBusy(bool busy) {
    m_busy = busy;
    Q_EMIT stateChanged();
}

QCoro::Task<> AccountStatementController::loadAccountStatement() {
    // A call made while a request is running is dropped, not queued.
    if (m_busy)
        co_return;
    m_error.clear();
    Q_EMIT stateChanged();
    const QString code = accounts::normalizedAccount(m_account);
    if (code.isEmpty()) {
        showAccountStatementError(QStringLiteral("Please Select Account"), Field::account);
        co_return;
    }
    // Refused only by an arrived list that lacks it; before the list, the server decides.
    if (accounts::checkAccount(m_d.accounts, code) != accounts::AccountCheck::ok) {
        showAccountStatementError(QStringLiteral("Please Select a valid Account"), Field::account);
        co_return;
    }
    if (isAccountStatementCustomRange()) {
        if (!parseTypedDate(m_from)) {
            showAccountStatementError(QStringLiteral("Invalid From Date — use dd/MM/yyyy"),
                                      Field::from);
            co_return;
        }
        // A blank To is accepted; only text that is not a valid date stops the load.
        if (!m_to.isEmpty() && !parseTypedDate(m_to)) {
            showAccountStatementError(QStringLiteral("Invalid To Date — use dd/MM/yyyy"),
                                      Field::to);
            co_return;
        }
    }
    setBusy(true);
    if (m_d.copyCookiesTo)
        m_d.copyCookiesTo(m_d.path);
    // Without a check installed the network counts as available. When offline, the load ends here
    // with no error line.
    if (m_d.networkAvailable && !m_d.networkAvailable()) {
        setBusy(false);
        co_return;
    }
    LedgerRequest request{m_d.path, code, accountStatementFromDate(), accountStatementToDate(),
                          ledgerNatureParam(m_natures)};
    // The controller may be destroyed while the request is pending. The service and the log are
    // copied into the coroutine so they outlast it, and members are touched after the wait only
    // once self is checked.
    QPointer<AccountStatementController> self(this);
    auto service = m_d.service;
    const core::DevLog log = m_d.log;
    try {
        const LedgerResponse reply = co_await service->requestTransactionDetails(request);
        if (!self)
            co_return;
        if (reply.success) {
            // The ledger and the counter are updated before the signal, so a slot reading them
            // sees the new reply.
            m_ledger = reply;
            ++m_refreshCounter;
            Q_EMIT rowsChanged();
            Q_EMIT focusRequested(Field::account, true);
        } else {
            m_error = QStringLiteral("Account Statement ") + reply.msg;
        }
    } catch (const std::exception& e) {
        const QString text = portfolio::failureText(e);
        // Logged through the copy and before the self check, so the failure is recorded even if
        // the controller is gone.
        logMessage(log, QStringLiteral("AccountStatement ") + text);
        if (!self)
            co_return;
        m_error = QStringLiteral("Account Statement ") + text;
    }
    // Success, a refusal by the server and an exception all end here, so busy is cleared in one
    // place.
    setBusy(false);
}

} // namespace app::cash_reports
