#pragma once

namespace app::core {
class AppInstance;
}
namespace app::core::ui {
class PageFactories;
}

namespace app::page_set::ui {

// "/Reports" of the page set and the preview that opens over it.
void registerCashReportPages(core::ui::PageFactories& pages, core::AppInstance& instance);

} // namespace app::page_set::ui
