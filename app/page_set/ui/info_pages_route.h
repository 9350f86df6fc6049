#pragma once

namespace app::core {
class AppInstance;
}
namespace app::core::ui {
class PageFactories;
}

namespace app::page_set::ui {

// "/AboutUs", "/ContactUs", "/AppNotification" and "/FundDeposit": each page over its route's
// controller, under the titled bar with the back button.
void registerInfoPages(core::ui::PageFactories& pages, core::AppInstance& instance);

} // namespace app::page_set::ui
