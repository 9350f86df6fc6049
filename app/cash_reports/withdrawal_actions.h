#pragma once

#include <QString>
#include <functional>

namespace app::cash_reports {

class DCashWithdrawal;

using ToastFn = std::function<void(const QString&)>;

inline const QString kFieldRequired = QStringLiteral("Field is required");
inline const QString kWithdrawalNotAllowed = QStringLiteral("Withdrawal is not Allowed");

// The window's three presses, each checked before the controller is asked.
// Inquiry: account and PIN must be filled. Gives whether both held more than blanks (the window
// then moves on to the amount).
bool runInquiryCheck(DCashWithdrawal& c, const ToastFn& toast);
// Submit: account, PIN and amount filled, and a remaining amount that is not negative.
void validateWithdrawalForm(DCashWithdrawal& c, const ToastFn& toast);
// Cancel of one request: account and PIN filled.
void runCancelCheck(DCashWithdrawal& c, const QString& serialNumber, const ToastFn& toast);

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
