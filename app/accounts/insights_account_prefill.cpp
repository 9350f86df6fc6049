#include "app/accounts/insights_account_prefill.h"

#include "app/session/session_store.h"

#include <exception>

namespace app::accounts {

InsightsAccountPrefill prefillInsightsAccount(const session::SessionStore& store) {
    InsightsAccountPrefill out;
    try {
        out.user = store.readUserEntity();
    } catch (const std::exception&) {
        // An unreadable record is no record: the field stays empty rather than the start failing.
        return out;
    }
    if (!out.user)
        return out;
    const std::optional<QString> stored = store.readDefaultAccount(out.user->username);
    if (out.user->success && stored)
        out.accountField = *stored;
    return out;
}

} // namespace app::accounts
