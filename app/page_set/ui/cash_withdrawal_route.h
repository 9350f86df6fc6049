#pragma once

namespace app::core {
class AppInstance;
}
namespace app::core::ui {
class PageFactories;
}

namespace app::page_set::ui {

// "/CashWithDrawal": the page set's withdrawal page over the route's controller.
void registerCashWithdrawalPage(core::ui::PageFactories& pages, core::AppInstance& instance);

} // namespace app::page_set::ui
