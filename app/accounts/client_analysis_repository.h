/*
 * Four named operations that differ only in the section they pass to the inherited get(), to which
 * each moves its request parameters.
 */
#pragma once

#include "app/accounts/account_insights.h"

namespace app::accounts {

// The four Account Insights reports as operations of one repository.
class ClientAnalysisRepositoryImpl : public InsightsRepositoryImpl {
public:
    using InsightsRepositoryImpl::InsightsRepositoryImpl;
    // Not a coroutine itself: it hands back the task that get() makes, so no second frame wraps
    // the request.
    QCoro::Task<InsightsReply> capitalGains(core::ApiRequestParams p) {
        return get(InsightsSection::cgt, std::move(p));
    }
    QCoro::Task<InsightsReply> markup(core::ApiRequestParams p) {
        return get(InsightsSection::markup, std::move(p));
    }
    QCoro::Task<InsightsReply> tradingHistory(core::ApiRequestParams p) {
        return get(InsightsSection::tradingHistory, std::move(p));
    }
    QCoro::Task<InsightsReply> fundsInOut(core::ApiRequestParams p) {
        return get(InsightsSection::fundsInOut, std::move(p));
    }
};

} // namespace app::accounts
