#pragma once

#include "app/cash_reports/withdrawal.h"

namespace app::cash_reports {

// The four withdrawal endpoints, one repository each over the shared client; each serves its
// own operation of the withdrawal client.
class AvailableCashRepository : public WithdrawalServiceImpl {
public:
    using WithdrawalServiceImpl::WithdrawalServiceImpl;
};
class WithDrawalRequestRepository : public WithdrawalServiceImpl {
public:
    using WithdrawalServiceImpl::WithdrawalServiceImpl;
};
class PendingWithDrawalRequestRepository : public WithdrawalServiceImpl {
public:
    using WithdrawalServiceImpl::WithdrawalServiceImpl;
};
class CancelPayRequestRepository : public WithdrawalServiceImpl {
public:
    using WithdrawalServiceImpl::WithdrawalServiceImpl;
};

} // namespace app::cash_reports
