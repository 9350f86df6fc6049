#pragma once

namespace app::core {
class AppInstance;
}
namespace app::core::ui {
class PageFactories;
}

namespace app::page_set::ui {

// Gives the page set's signed-in frame "/Base" its page, and the settings, splash, preferences
// and default-account pages theirs.
void registerPageSetPages(core::ui::PageFactories& pages, core::AppInstance& instance);

} // namespace app::page_set::ui
