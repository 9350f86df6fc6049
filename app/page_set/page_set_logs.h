#pragma once

#include <memory>

namespace app::page_set {

class LogsPageController;
class PageSetHome;

// The Logs tab's controller over the home's REST client, account list, message socket and the
// keyring's remembered PIN of the signed-in user.
std::unique_ptr<LogsPageController> makePageSetLogs(PageSetHome& home);

} // namespace app::page_set
