#pragma once

#include <QString>
#include <functional>

namespace app::cash_reports {

class DCashWithdrawal;

using ToastFn = std::function<void(const QString&)>;

inline const QString kFieldRequired = QStringLiteral("Field is required");
inline const QString kWithdrawalNotAllowed = QStringLiteral("Withdrawal is not Allowed");
inline const QString kAmountAboveZero = QStringLiteral("Enter an amount above 0");
inline const QString kAmountDigitsOnly =
    QStringLiteral("The amount takes digits and at most two decimals");
inline const QString kInquiryFirst =
    QStringLiteral("Press Inquiry to see the available cash first");

// What the withdrawal amount field takes: a plain positive amount (digits, at most two
// decimals, no sign or grouping) that never exceeds the available cash, so that the remaining
// amount can never turn negative or meaningless. Nothing is taken before an inquiry gave the
// available cash. `reason` says why a text is refused; an empty text is always taken.
struct AmountInput {
    bool accepted = false;
    QString reason;
};
AmountInput checkWithdrawalAmountInput(const QString& text, const QString& availableText);
// The shape alone: digits with at most two decimals (a point at either end while typing).
bool isPlainAmountText(const QString& text);

// The window's three presses, each checked before the controller is asked.
// Inquiry: account and PIN must be filled. Gives whether both held more than blanks (the window
// then moves on to the amount).
bool runInquiryCheck(DCashWithdrawal& c, const ToastFn& toast);
// Submit: account, PIN and amount filled, an amount the field takes and above 0, and a remaining
// amount that is not negative; each refusal says why.
void validateWithdrawalForm(DCashWithdrawal& c, const ToastFn& toast);
// Cancel of one request: account and PIN filled, then `confirm` asks the user (with the
// question and the step to run on Yes); without a confirm port the cancel runs at once.
using ConfirmFn = std::function<void(const QString& question, std::function<void()> yes)>;
void runCancelCheck(DCashWithdrawal& c, const QString& serialNumber, const ToastFn& toast,
                    const ConfirmFn& confirm = {});
// "Cancel the withdrawal request of 1,000.50?"
QString cancelRequestQuestion(const QString& amountRequested);

// What Enter in the amount field does.
enum class AmountEnter { nothing, submitted, chooseBankAccount };
AmountEnter withdrawalAmountEnter(DCashWithdrawal& c, const ToastFn& toast);

// A request is undecided, and may be cancelled, only while its status reads exactly so.
bool isCancellableStatus(const QString& status);
bool isRefusedStatus(const QString& status);
// The first and the last blank-separated word of a requested date.
QString requestedDatePart(const QString& requestedDate);
QString requestedTimePart(const QString& requestedDate);

} // namespace app::cash_reports
