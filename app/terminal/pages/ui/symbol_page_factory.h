#pragma once

namespace app::core {
class AppInstance;
}
namespace app::core::ui {
class PageFactories;
}

namespace app::terminal::ui {

// Gives the page set's symbol route "/BuySell" its page over the signed-in home's sockets.
void registerSymbolPage(core::ui::PageFactories& pages, core::AppInstance& instance);

} // namespace app::terminal::ui
