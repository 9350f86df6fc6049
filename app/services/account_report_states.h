#pragma once

#include <memory>

namespace app::core {
class AppInstance;
}
namespace app::session {
class ClientListService;
}
namespace app::accounts {
class AccountCodeSource;
class DAccountInsights;
class ProfileViewerController;
} // namespace app::accounts

namespace app::services {

// The Profile and Account Insights states over the window's REST client, one per opening of the
// desktop panel or the page-set page, as each keeps its own. `accounts` checks the typed account
// and `list` gives the user's default one (none while it is absent); both must outlive the state.
std::unique_ptr<accounts::ProfileViewerController>
profileViewerOf(core::AppInstance& app, session::ClientListService* list,
                const accounts::AccountCodeSource& accounts);
std::unique_ptr<accounts::DAccountInsights>
accountInsightsOf(core::AppInstance& app, session::ClientListService* list,
                  const accounts::AccountCodeSource& accounts);

} // namespace app::services
