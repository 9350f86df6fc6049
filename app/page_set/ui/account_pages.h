#pragma once

namespace app::core {
class AppInstance;
}
namespace app::core::ui {
class PageFactories;
}

namespace app::page_set::ui {

// The page set's account pages: the password and PIN changes of Settings, and Account Insights
// and My Profile of the side menu.
void registerPageSetAccountPages(core::ui::PageFactories& pages, core::AppInstance& instance);

} // namespace app::page_set::ui
