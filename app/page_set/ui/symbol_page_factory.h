#pragma once

namespace app::core {
class AppInstance;
}
namespace app::core::ui {
class PageFactories;
}

namespace app::page_set::ui {

// Gives the page set's symbol route "/BuySell" its page over the signed-in home's sockets.
void registerSymbolPage(core::ui::PageFactories& pages, core::AppInstance& instance);

} // namespace app::page_set::ui
