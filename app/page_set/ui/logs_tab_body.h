#pragma once

class QWidget;

namespace app::ui_kit::ui {
class IndexSliderCarousel;
}

namespace app::page_set {
class HomePageController;
class LogsPageController;
} // namespace app::page_set

namespace app::page_set::ui {

class LogsPage;

// The index slider of the Logs tab: the compact index rows at the Logs tab's own page; every
// index refresh gives it the current rows, and turning it moves only that page.
ui_kit::ui::IndexSliderCarousel* buildLogsIndexSlider(HomePageController& home, QWidget* parent);

// The Logs tab of "/Base": the index slider above the Logs page.
LogsPage* buildLogsTabBody(HomePageController& home, LogsPageController& logs, QWidget* parent);

} // namespace app::page_set::ui
