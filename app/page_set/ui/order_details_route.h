#pragma once

namespace app::core {
class AppInstance;
namespace ui {
class PageFactories;
}
} // namespace app::core

namespace app::page_set::ui {

// "/OrderDetails" of the signed-in page set: its controller over the home's sockets, account
// list and the keyring's remembered PIN.
void registerOrderDetailsPage(core::ui::PageFactories& pages, core::AppInstance& instance);

} // namespace app::page_set::ui
