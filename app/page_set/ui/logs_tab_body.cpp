/*
 * Puts the Logs tab together. The LogsPage is made first and then serves as the parent of the
 * index slider handed to it, so both are destroyed together; the HomePageController is used for
 * the slider alone.
 */
#include "app/page_set/ui/logs_tab_body.h"

#include "app/page_set/home_page_controller.h"
#include "app/page_set/ui/index_slider_views.h"
#include "app/page_set/ui/logs_page.h"

namespace app::page_set::ui {

namespace kit = app::ui_kit::ui;

kit::IndexSliderCarousel* buildLogsIndexSlider(HomePageController& home, QWidget* parent) {
    auto* slider = buildCompactIndexSlider(home, &HomePageController::sliderPageLogs, parent);
    slider->setObjectName(QStringLiteral("logsIndexSlider"));
    return slider;
}

LogsPage* buildLogsTabBody(HomePageController& home, LogsPageController& logs, QWidget* parent) {
    auto* page = new LogsPage(logs, parent);
    page->setIndexSlider(buildLogsIndexSlider(home, page));
    return page;
}

} // namespace app::page_set::ui
