/*
 * Holds the filter texts of the statement, checks them and runs one load at a time, reporting each
 * change through signals. startTransactionStatement fills in dates and a default account;
 * loadTransactionStatement validates account and dates, sends the query and keeps the reply. A
 * failed check or request ends as error text, and the trades of the last successful load stay in
 * place.
 */
#include "app/cash_reports/transaction_statement_controller.h"

#include "app/cash_reports/ledger.h"
#include "app/portfolio/reply_fields.h"

#include <QLocale>
#include <QPointer>

namespace app::cash_reports {

namespace {

// The C locale keeps the digits and separators independent of the user's settings, so the text
// matches the pattern that parseStatementDate expects.
QString typedDate(const QDate& d) {
    return QLocale::c().toString(d, QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// The store pointer is read from m_d, since deps has already been moved from by then. This relies
// on m_d being declared before m_widths.
TransactionStatementController::TransactionStatementController(TransactionStatementDeps deps,
                                                               QObject* parent)
    : QObject(parent)
    , m_d(std::move(deps))
    , m_widths(m_d.layouts, kTable) {}

void TransactionStatementController::startTransactionStatement() {
    // A second call must not overwrite dates the user has typed or connect the account signal
    // twice.
    if (m_started)
        return;
    m_started = true;
    m_widths.load();
    const QDate today = m_d.today ? m_d.today() : QDate::currentDate();
    m_from = typedDate(monthsBackRolling(today, 1));
    m_to = typedDate(today);
    resolveDefaultAccount();
    // The account list may arrive or change later, so the default is tried again on every change
    // until an account is set.
    if (m_d.accounts)
        connect(m_d.accounts, &accounts::AccountCodeSource::changed, this,
                &TransactionStatementController::resolveDefaultAccount);
    Q_EMIT stateChanged();
}

QStringList TransactionStatementController::accountCodes() const {
    return m_d.accounts ? m_d.accounts->accountCodes().codes : QStringList();
}

// Never replaces an account that is already there. The stored default comes first; without one, a
// list with exactly one code decides, and with two or more the field stays empty.
void TransactionStatementController::resolveDefaultAccount() {
    if (!m_account.isEmpty())
        return;
    try {
        if (m_d.storedDefaultAccount) {
            const auto stored = m_d.storedDefaultAccount();
            if (stored && !stored->isEmpty()) {
                m_account = *stored;
                Q_EMIT stateChanged();
                return;
            }
        }
    } catch (const std::exception& e) {
        // A failure to read the stored default is logged and not fatal: the single-code rule below
        // still gets its chance.
        logMessage(m_d.log, QStringLiteral("TransactionStatement default account ") +
                                portfolio::failureText(e));
    }
    const QStringList codes = accountCodes();
    if (codes.size() == 1) {
        m_account = codes.first();
        Q_EMIT stateChanged();
    }
}

void TransactionStatementController::toggleBuySide() {
    m_buy = !m_buy;
    Q_EMIT stateChanged();
}

void TransactionStatementController::toggleSellSide() {
    m_sell = !m_sell;
    Q_EMIT stateChanged();
}

QString TransactionStatementController::tradeSideFilter() const {
    // Both sides on and both sides off mean no filter. From the initial state, one toggleBuySide
    // leaves just the sell side on and gives "SELL".
    if (m_buy == m_sell)
        return {};
    return m_buy ? QStringLiteral("BUY") : QStringLiteral("SELL");
}

std::optional<QDate> TransactionStatementController::parseStatementDate(const QString& text) {
    return tryParseDateStrict(text, QStringLiteral("dd/MM/yyyy"));
}

// Text that does not parse as a date gives an empty string.
QString TransactionStatementController::toTradeDetailApiDate(const QString& text) {
    const auto d = parseStatementDate(text);
    return d ? apiDateText(*d) : QString();
}

QStringList TransactionStatementController::accountSuggestions(const QString& typed) const {
    return rankedAccountSuggestions(accountCodes(), typed);
}

QList<SymbolChoice> TransactionStatementController::symbolSuggestions(const QString& typed) const {
    return m_d.symbolList ? rankedSymbolSuggestions(m_d.symbolList(), typed)
                          : QList<SymbolChoice>();
}

void TransactionStatementController::resizeColumn(const QString& title, double width) {
    m_widths.resize(title, width);
    Q_EMIT columnWidthsChanged();
}

// The state goes out before the focus request, so the error text is already published when the
// field gets the focus. The text in the field is not selected.
void TransactionStatementController::showStatementFieldError(const QString& message, Field field) {
    m_error = message;
    Q_EMIT stateChanged();
    Q_EMIT focusRequested(field, false);
}

void TransactionStatementController::setLoading(bool loading) {
    m_loading = loading;
    Q_EMIT stateChanged();
}

QCoro::Task<> TransactionStatementController::loadTransactionStatement() {
    // A press during a running load is ignored, so two replies can't compete for m_reply.
    if (m_loading)
        co_return;
    m_error.clear();
    Q_EMIT stateChanged();
    const QString account = accounts::normalizedAccount(m_account);
    // An empty account goes out as it is (a dealer's all accounts); a typed one must be the
    // user's once the list has arrived (before that, the server decides).
    if (!account.isEmpty() &&
        accounts::checkAccount(m_d.accounts, account) != accounts::AccountCheck::ok) {
        showStatementFieldError(QStringLiteral("Please Select a valid Account"), Field::account);
        co_return;
    }
    const auto from = parseStatementDate(m_from);
    if (!from) {
        showStatementFieldError(QStringLiteral("Invalid From Date — use dd/MM/yyyy"), Field::from);
        co_return;
    }
    const auto to = parseStatementDate(m_to);
    if (!to) {
        showStatementFieldError(QStringLiteral("Invalid To Date — use dd/MM/yyyy"), Field::to);
        co_return;
    }
    // Equal dates pass, which allows a statement of a single day.
    if (*to < *from) {
        showStatementFieldError(QStringLiteral("To Date cannot be before From Date"), Field::to);
        co_return;
    }
    setLoading(true);
    // The controller may be destroyed while the request is pending. The service and the log are
    // therefore held in local copies, and self is tested after the wait before any member is
    // touched.
    QPointer<TransactionStatementController> self(this);
    auto service = m_d.service;
    const core::DevLog log = m_d.log;
    try {
        if (m_d.copyCookiesTo)
            m_d.copyCookiesTo(m_d.path);
        // An unset check counts as online. When the check says no, nothing is sent and the earlier
        // reply stays.
        if (!m_d.networkAvailable || m_d.networkAvailable()) {
            TradeDetailQuery query{m_d.path, apiDateText(*from),           apiDateText(*to),
                                   account,  m_symbol.trimmed().toUpper(), tradeSideFilter()};
            const TradeDetailResponse r = co_await service->requestTradeDetail(std::move(query));
            if (!self)
                co_return;
            if (r.success) {
                // Reply and version are replaced before rowsChanged, so listeners read the new
                // trades. Loading is still true at that moment.
                m_reply = r;
                ++m_version;
                Q_EMIT rowsChanged();
                Q_EMIT focusRequested(Field::account, true);
            } else {
                m_error = QStringLiteral("Transaction Statement ") + r.msg;
            }
        }
    } catch (const std::exception& e) {
        const QString text = portfolio::failureText(e);
        // Logged through the local copy, because this object may be gone by now.
        logMessage(log, QStringLiteral("TransactionStatement ") + text);
        if (!self)
            co_return;
        m_error = QStringLiteral("Transaction Statement ") + text;
    }
    // Reached after success, refusal and exception alike; its stateChanged also publishes the
    // error text set above.
    setLoading(false);
}

} // namespace app::cash_reports
