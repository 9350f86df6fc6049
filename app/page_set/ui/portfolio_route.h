#pragma once

namespace app::core {
class AppInstance;
namespace ui {
class PageFactories;
}
} // namespace app::core

namespace app::page_set::ui {

// "/Portfolio" of the signed-in page set: the page over its controller, with the Liquidate
// button of each position card sending through the message socket with the remembered PIN.
void registerPortfolioPage(core::ui::PageFactories& pages, core::AppInstance& instance);

} // namespace app::page_set::ui
