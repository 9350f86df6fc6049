/*
 * Runs the registered disposals newest first and leaves the scope empty for reuse.
 */
#include "app/accounts/user_scope.h"

namespace app::accounts {

void UserScope::disposeAll() {
    std::vector<std::function<void()>> all;
    // Emptied before the loop, so a disposal that calls add() changes m_disposals and not the list
    // being walked.
    all.swap(m_disposals);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (*it)
            (*it)();
    }
}

} // namespace app::accounts
