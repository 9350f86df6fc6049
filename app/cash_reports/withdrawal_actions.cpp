#include "app/cash_reports/withdrawal_actions.h"

#include "app/cash_reports/cash_withdrawal_controller.h"

namespace app::cash_reports {

namespace {

void say(const ToastFn& toast, const QString& text) {
    if (toast)
        toast(text);
}

} // namespace

bool runInquiryCheck(DCashWithdrawal& c, const ToastFn& toast) {
    const bool filled = !c.account().trimmed().isEmpty() && c.pinHasText();
    if (c.account().isEmpty() || !c.hasPin()) {
        say(toast, kFieldRequired);
        return false;
    }
    c.loadAvailableCashDesktop();
    return filled;
}

void validateWithdrawalForm(DCashWithdrawal& c, const ToastFn& toast) {
    if (c.account().isEmpty() || !c.hasPin() || c.amount().isEmpty()) {
        say(toast, kFieldRequired);
        return;
    }
    if (c.remainingText().contains(QLatin1Char('-'))) {
        say(toast, kWithdrawalNotAllowed);
        return;
    }
    c.requestWithdrawalDesktop();
}

void runCancelCheck(DCashWithdrawal& c, const QString& serialNumber, const ToastFn& toast) {
    if (c.account().isEmpty() || !c.hasPin()) {
        say(toast, kFieldRequired);
        return;
    }
    c.cancelPayRequestDesktop(serialNumber);
}

AmountEnter withdrawalAmountEnter(DCashWithdrawal& c, const ToastFn& toast) {
    if (c.amount().trimmed().isEmpty())
        return AmountEnter::nothing;
    const QStringList& ibans = c.availableCash().ibans;
    if (ibans.size() != 1)
        return AmountEnter::chooseBankAccount;
    c.selectWithdrawalIban(ibans.first());
    validateWithdrawalForm(c, toast);
    return AmountEnter::submitted;
}

bool isCancellableStatus(const QString& status) {
    return status == QLatin1String("Not Review") || status == QLatin1String("Under Review");
}

bool isRefusedStatus(const QString& status) {
    return status == QLatin1String("Canceled") || status == QLatin1String("Rejected");
}

QString requestedDatePart(const QString& requestedDate) {
    return requestedDate.section(QLatin1Char(' '), 0, 0);
}

QString requestedTimePart(const QString& requestedDate) {
    return requestedDate.section(QLatin1Char(' '), -1);
}

} // namespace app::cash_reports
