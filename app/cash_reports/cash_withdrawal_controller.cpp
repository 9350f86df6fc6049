#include "app/cash_reports/cash_withdrawal_controller.h"

#include "app/cash_reports/ledger.h"
#include "app/core/format/number_format.h"
#include "app/portfolio/reply_fields.h"

namespace app::cash_reports {

DCashWithdrawal::DCashWithdrawal(CashWithdrawalDeps deps, QObject* parent)
    : QObject(parent)
    , m_d(std::move(deps)) {
    updateRemainingCash();
}

void DCashWithdrawal::onStart() {
    if (!m_account.trimmed().isEmpty() || !m_d.accounts)
        return;
    const auto list = m_d.accounts->accountCodes();
    if (list.loaded && list.codes.size() == 1)
        m_account = list.codes.first();
}

void DCashWithdrawal::onClose() {
    ++m_generation;
    m_pin.fill(QLatin1Char('\0'));
    m_pin.clear();
    m_account.clear();
    m_iban.reset();
    m_available.clear();
    m_amount.clear();
    m_cash = {};
    m_pending = {};
    updateRemainingCash();
}

void DCashWithdrawal::toast(const QString& text) {
    if (m_d.toast)
        m_d.toast(withoutSecrets(text));
}

void DCashWithdrawal::failed(const QString& logPrefix, const QString& toastPrefix,
                             const std::exception& e) {
    const QString text = withoutSecrets(portfolio::failureText(e));
    logLongText(m_d.log, logPrefix + text);
    toast(toastPrefix + text);
}

void DCashWithdrawal::setAmount(const QString& amount) {
    m_amount = amount;
    updateRemainingCash();
}

void DCashWithdrawal::updateRemainingCash() {
    const double available = core::parseDecimalStrict(m_available).value_or(0.0);
    const double amount = core::parseDecimalStrict(m_amount).value_or(0.0);
    m_remaining = QString::number(available - amount, 'f', 2);
    Q_EMIT updated(QStringLiteral("RemainingCash"));
}

void DCashWithdrawal::selectWithdrawalIban(const QString& iban) {
    m_iban = iban;
    Q_EMIT updated(QStringLiteral("CashWithdrawalPageDropDown"));
}

bool DCashWithdrawal::validateWithdrawalAccount() {
    const QString account = accounts::normalizedAccount(m_account);
    const auto check = accounts::checkAccount(m_d.accounts, account);
    if (check == accounts::AccountCheck::empty)
        return false;
    if (check != accounts::AccountCheck::ok) {
        toast(kNotValid);
        return false;
    }
    return true;
}

bool DCashWithdrawal::pageSetGate(const QString& path) const {
    if (m_d.copyCookiesTo)
        m_d.copyCookiesTo(path);
    if (m_d.networkAvailable && !m_d.networkAvailable())
        return false;
    // Exactly as listed, letter case and blanks counting; an unloaded list refuses.
    return !m_account.isEmpty() && isOwnClientCode(m_d.accounts, m_account);
}

std::optional<QString> DCashWithdrawal::gate(const QString& path) {
    if (m_d.pageSet)
        return pageSetGate(path) ? std::optional<QString>(m_account) : std::nullopt;
    if (!validateWithdrawalAccount())
        return std::nullopt;
    if (m_d.copyCookiesTo)
        m_d.copyCookiesTo(path);
    // The value checked is the value sent.
    return accounts::normalizedAccount(m_account);
}

QCoro::Task<> DCashWithdrawal::loadAvailableCashDesktop() {
    return inquire(true);
}

QCoro::Task<> DCashWithdrawal::refreshAvailableCash() {
    return inquire(false);
}

QCoro::Task<> DCashWithdrawal::inquire(bool withRequests) {
    const auto account = gate(m_d.paths.availableCash);
    if (!account)
        co_return;
    QPointer<DCashWithdrawal> self(this);
    const quint64 generation = m_generation;
    try {
        auto service = m_d.service;
        // Requests are built as locals: temporaries inside a co_await expression are not safe
        // with this compiler.
        AccountPinRequest request{m_d.paths.availableCash, *account, m_pin};
        const AvailableCash r = co_await service->availableCash(std::move(request));
        if (!self || generation != m_generation)
            co_return;
        if (!r.success) {
            toast(QStringLiteral("Cash Withdrawal ") + r.msg);
            co_return;
        }
        m_cash = r;
        m_available = r.availableCash;
        // Remaining is what is left of this Available: a new figure (after a request, a cancel
        // or another account's inquiry) must not leave the old remainder beside it.
        updateRemainingCash();
        if (r.ibans.size() == 1 && !m_d.pageSet)
            m_iban = r.ibans.first();
        if (withRequests)
            loadPendingWithdrawalsDesktop();
        Q_EMIT updated(QStringLiteral("all"));
        Q_EMIT updated(QStringLiteral("CashWithdrawalPageDropDown"));
    } catch (const std::exception& e) {
        if (self)
            failed(m_d.pageSet ? QStringLiteral("Available Cash ")
                               : QStringLiteral("DCashWithdrawal available "),
                   // The page set's words run straight on, without a blank.
                   m_d.pageSet ? QStringLiteral("Cash Withdrawal")
                               : QStringLiteral("Cash Withdrawal "),
                   e);
    }
}

QCoro::Task<> DCashWithdrawal::loadPendingWithdrawalsDesktop() {
    const auto account = gate(m_d.paths.pending);
    if (!account)
        co_return;
    QPointer<DCashWithdrawal> self(this);
    const quint64 generation = m_generation;
    try {
        auto service = m_d.service;
        AccountPinRequest request{m_d.paths.pending, *account, m_pin};
        const PendingWithdrawals r = co_await service->pendingRequests(std::move(request));
        if (!self || generation != m_generation)
            co_return;
        if (!r.success) {
            toast(QStringLiteral("Pending WithDrawal ") + r.msg);
            co_return;
        }
        m_pending = r;
        Q_EMIT updated(QStringLiteral("all"));
    } catch (const std::exception& e) {
        if (self)
            failed(m_d.pageSet ? QStringLiteral("Pending WithDrawal Request ")
                               : QStringLiteral("DCashWithdrawal pending "),
                   QStringLiteral("Pending WithDrawal "), e);
    }
}

QCoro::Task<> DCashWithdrawal::requestWithdrawalDesktop() {
    const auto account = gate(m_d.paths.payRequest);
    if (!account)
        co_return;
    QPointer<DCashWithdrawal> self(this);
    const quint64 generation = m_generation;
    try {
        auto service = m_d.service;
        PayRequest request{m_d.paths.payRequest, *account, m_pin, m_amount,
                           m_iban.value_or(QString())};
        const PayRequestResult r = co_await service->payRequest(std::move(request));
        if (!self || generation != m_generation)
            co_return;
        if (!r.success) {
            toast(QStringLiteral("WithDrawal ") + r.msg);
            co_return;
        }
        setAmount(QString());
        // The request holds part of the cash back: ask again, so that Available (and with it
        // the limit of the next request) counts it; the inquiry brings the request list too.
        loadAvailableCashDesktop();
        ++m_requestCounter;
        Q_EMIT updated(QStringLiteral("all"));
    } catch (const std::exception& e) {
        if (self)
            failed(m_d.pageSet ? QStringLiteral("WithDrawal Request ")
                               : QStringLiteral("DCashWithdrawal request "),
                   QStringLiteral("WithDrawal "), e);
    }
}

QCoro::Task<> DCashWithdrawal::cancelPayRequestDesktop(QString serialNumber) {
    const auto account = gate(m_d.paths.cancelRequest);
    if (!account)
        co_return;
    QPointer<DCashWithdrawal> self(this);
    const quint64 generation = m_generation;
    try {
        auto service = m_d.service;
        CancelPayRequest request{m_d.paths.cancelRequest, *account, m_pin, serialNumber};
        const CancelPayResult r = co_await service->cancelPayRequest(std::move(request));
        if (!self || generation != m_generation)
            co_return;
        if (!r.success) {
            toast(QStringLiteral("Cancel Pay ") + r.msg);
            co_return;
        }
        auto it = std::find_if(m_pending.rows.begin(), m_pending.rows.end(),
                               [&](const auto& row) { return row.serialNumber == serialNumber; });
        if (it == m_pending.rows.end())
            throw portfolio::ReplyFormatError(QStringLiteral("No request ") + serialNumber);
        it->status = QStringLiteral("cancelled");
        Q_EMIT updated(QStringLiteral("all"));
        // The cancelled amount is free again.
        refreshAvailableCash();
    } catch (const std::exception& e) {
        if (self)
            failed(m_d.pageSet ? QStringLiteral("Cancel Pay Request ")
                               : QStringLiteral("DCashWithdrawal cancel "),
                   QStringLiteral("Cancel Pay "), e);
    }
}

CashWithdrawalController::CashWithdrawalController(CashWithdrawalDeps deps, QObject* parent)
    : DCashWithdrawal(
          [&deps] {
              deps.pageSet = true;
              return std::move(deps);
          }(),
          parent) {}

void DCashWithdrawal::offerRememberedPin(const QString& stored) {
    if (stored.isEmpty() || hasPin())
        return;
    m_pin = stored;
    Q_EMIT updated(QStringLiteral("RememberedPin"));
}

void CashWithdrawalController::startCashWithdrawalPage(const Start& start) {
    if (start.defaultAccount && !start.defaultAccount->isEmpty())
        setAccount(*start.defaultAccount);
    if (start.rememberedPin && !start.rememberedPin->isEmpty())
        setPin(*start.rememberedPin);
}

} // namespace app::cash_reports
