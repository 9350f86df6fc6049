#include "app/cash_reports/withdrawal_actions.h"

#include "app/cash_reports/cash_withdrawal_controller.h"
#include "app/core/format/number_format.h"

#include <QPointer>
#include <QRegularExpression>
#include <cmath>

namespace app::cash_reports {

namespace {

void say(const ToastFn& toast, const QString& text) {
    if (toast)
        toast(text);
}

// Twelve whole digits reach 999 billion, more than any account holds; the back office takes no
// more either.
const QRegularExpression& amountShape() {
    static const QRegularExpression shape(QStringLiteral("^\\d{0,12}(\\.\\d{0,2})?$"));
    return shape;
}

} // namespace

AmountInput checkWithdrawalAmountInput(const QString& text, const QString& availableText) {
    if (text.isEmpty())
        return {true, {}};
    if (!isPlainAmountText(text))
        return {false, kAmountDigitsOnly};
    const auto available = core::parseDecimalStrict(availableText);
    if (!available)
        return {false, kInquiryFirst};
    // A point at either end is still being typed ("12.", "."): it counts as its digits.
    QString digits = text;
    if (digits.startsWith(QLatin1Char('.')))
        digits.prepend(QLatin1Char('0'));
    if (digits.endsWith(QLatin1Char('.')))
        digits.append(QLatin1Char('0'));
    const double amount = digits.toDouble();
    // Compared in cents, so that 0.1 + 0.2 style artefacts never refuse an exact amount.
    if (std::llround(amount * 100) > std::llround(*available * 100))
        return {false, QStringLiteral("At most ") + core::formatAmountValue(*available) +
                           QStringLiteral(" can be withdrawn")};
    return {true, {}};
}

bool isPlainAmountText(const QString& text) {
    return amountShape().match(text).hasMatch();
}

QString cancelRequestQuestion(const QString& amountRequested) {
    return QStringLiteral("Cancel the withdrawal request of ") +
           core::formatAmount(amountRequested) + QLatin1Char('?');
}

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
    // The field refuses such texts as they are typed; a text set another way is checked again.
    // An amount above the available cash leaves a negative remainder, refused below.
    if (!isPlainAmountText(c.amount())) {
        say(toast, kAmountDigitsOnly);
        return;
    }
    if (QString(c.amount()).remove(QRegularExpression(QStringLiteral("[0.]"))).isEmpty()) {
        say(toast, kAmountAboveZero);
        return;
    }
    // "12." or ".5" is still being typed; the back office takes whole amounts only.
    if (c.amount().startsWith(QLatin1Char('.')) || c.amount().endsWith(QLatin1Char('.'))) {
        say(toast, kAmountDigitsOnly);
        return;
    }
    if (c.remainingText().contains(QLatin1Char('-'))) {
        say(toast, kWithdrawalNotAllowed);
        return;
    }
    c.requestWithdrawalDesktop();
}

void runCancelCheck(DCashWithdrawal& c, const QString& serialNumber, const ToastFn& toast,
                    const ConfirmFn& confirm) {
    if (c.account().isEmpty() || !c.hasPin()) {
        say(toast, kFieldRequired);
        return;
    }
    if (!confirm) {
        c.cancelPayRequestDesktop(serialNumber);
        return;
    }
    QString amount;
    for (const WithdrawalRequestEntry& row : c.pending().rows)
        if (row.serialNumber == serialNumber)
            amount = row.amountRequested;
    // The answer may come after the window closed.
    QPointer<DCashWithdrawal> guard(&c);
    confirm(cancelRequestQuestion(amount), [guard, serialNumber] {
        if (guard)
            guard->cancelPayRequestDesktop(serialNumber);
    });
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
