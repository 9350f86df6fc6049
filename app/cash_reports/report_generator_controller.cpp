#include "app/cash_reports/report_generator_controller.h"

#include "app/cash_reports/ledger.h"
#include "app/portfolio/reply_fields.h"

#include <QPointer>

namespace app::cash_reports {

DMiscReports::DMiscReports(ReportGeneratorDeps deps, QObject* parent)
    : QObject(parent)
    , m_d(std::move(deps)) {}

void DMiscReports::loadDefaultReportAccount() {
    try {
        if (m_d.storedDefaultAccount) {
            const auto stored = m_d.storedDefaultAccount();
            // Kept as stored, a trailing blank included; blanks alone are no default.
            if (stored && !stored->trimmed().isEmpty())
                m_account = *stored;
        }
    } catch (const std::exception& e) {
        logMessage(m_d.log,
                   QStringLiteral("DMiscReports default account ") + portfolio::failureText(e));
    }
    if (m_account.trimmed().isEmpty() && m_d.accounts) {
        const auto list = m_d.accounts->accountCodes();
        if (list.loaded && list.codes.size() == 1)
            m_account = list.codes.first();
    }
    Q_EMIT stateChanged();
}

void DMiscReports::selectReportKind(ReportKind kind) {
    m_from.clear();
    m_to.clear();
    m_symbol.clear();
    m_error.clear();
    m_kind = kind;
    ++m_version;
    Q_EMIT formChanged();
    Q_EMIT stateChanged();
}

void DMiscReports::selectPeriodMode(int index) {
    m_from.clear();
    m_period = index == yearly ? yearly : monthly;
    ++m_version;
    Q_EMIT formChanged();
    Q_EMIT stateChanged();
}

void DMiscReports::toggleIncludeFutureSymbol() {
    m_includeFuture = !m_includeFuture;
    Q_EMIT stateChanged();
}

QStringList DMiscReports::findAccountSuggestions(const QString& typed) const {
    if (!m_d.accounts)
        return {};
    return rankedAccountSuggestions(m_d.accounts->accountCodes().codes, typed);
}

QList<SymbolChoice> DMiscReports::findSymbolSuggestions(const QString& typed) const {
    return m_d.symbolList ? rankedSymbolSuggestions(m_d.symbolList(), typed)
                          : QList<SymbolChoice>();
}

ReportForm DMiscReports::form() const {
    ReportForm f;
    f.kindLabel = reportKindInfo(m_kind).label;
    f.from = m_from;
    f.to = m_to;
    f.period = m_period == yearly ? QStringLiteral("Yearly") : QStringLiteral("Monthly");
    f.symbol = m_symbol;
    f.includeFutureSymbol = m_includeFuture;
    return f;
}

bool DMiscReports::fail(const QString& text, Field field) {
    m_error = text;
    Q_EMIT stateChanged();
    Q_EMIT focusRequested(field);
    return false;
}

bool DMiscReports::validateReportForm() {
    m_error.clear();
    Q_EMIT stateChanged();
    const ReportKindInfo& kind = reportKindInfo(m_kind);
    const QString account = accounts::normalizedAccount(m_account);
    if (account.isEmpty())
        return fail(QStringLiteral("Please Select Account"), Field::account);
    // Refused only by an arrived list that lacks it; before the list, the server decides.
    if (accounts::checkAccount(m_d.accounts, account) != accounts::AccountCheck::ok)
        return fail(kReportAccountNotValid, Field::account);
    const QString symbol = m_symbol.trimmed().toUpper();
    if (m_kind == ReportKind::transactionStatement && !symbol.isEmpty() && m_d.symbols &&
        !m_d.symbols->isKnownSymbol(symbol))
        return fail(QStringLiteral("Symbol Not Found."), Field::symbol);
    if ((kind.needsPeriod || kind.needsYear) && m_from.isEmpty())
        return fail(QStringLiteral("Please Select Date"), Field::from);
    if (kind.needsDateRange && m_to.isEmpty())
        return fail(QStringLiteral("Please Select Date"), Field::to);
    if (kind.needsDateRange) {
        if (!tryParseDateStrict(m_from, QStringLiteral("dd/MM/yyyy")))
            return fail(QStringLiteral("Invalid From Date — use dd/MM/yyyy"), Field::from);
        if (!tryParseDateStrict(m_to, QStringLiteral("dd/MM/yyyy")))
            return fail(QStringLiteral("Invalid To Date — use dd/MM/yyyy"), Field::to);
    }
    if (kind.needsPeriod && m_period == monthly &&
        !tryParseDateStrict(QStringLiteral("01/") + m_from.trimmed(), QStringLiteral("dd/MM/yyyy")))
        return fail(QStringLiteral("Invalid Month — use MM/yyyy"), Field::from);
    if (kind.needsYear || (kind.needsPeriod && m_period == yearly)) {
        bool whole = false;
        m_from.trimmed().toLongLong(&whole);
        if (!whole)
            return fail(QStringLiteral("Invalid Year — use yyyy"), Field::from);
    }
    return true;
}

QCoro::Task<> DMiscReports::requestReportFile() {
    if (m_busy || !validateReportForm())
        co_return;
    m_busy = true;
    Q_EMIT stateChanged();
    if (m_d.copyCookiesTo)
        m_d.copyCookiesTo(m_d.path);
    QPointer<DMiscReports> self(this);
    auto service = m_d.service;
    const core::DevLog log = m_d.log;
    try {
        const PreparedReport prepared =
            prepareReportRequest(form(), m_account, m_d.accounts, m_d.symbols, m_d.path);
        if (!prepared.request) {
            m_error = prepared.errorText;
        } else {
            ReportRequest request = *prepared.request;
            const ReportResponse reply = co_await service->requestReport(std::move(request));
            if (!self)
                co_return;
            const ReportOutcome outcome = reportOutcome(reply);
            if (outcome.file)
                Q_EMIT reportReady(*outcome.file);
            else
                m_error = outcome.errorText;
        }
    } catch (const std::exception& e) {
        const QString text = portfolio::failureText(e);
        logMessage(log, QStringLiteral("DMiscReports ") + text);
        if (!self)
            co_return;
        m_error = text;
    }
    m_busy = false;
    Q_EMIT stateChanged();
}

} // namespace app::cash_reports
