#include "app/page_set/ui/logs_tab_body.h"

#include "app/page_set/home_page_controller.h"
#include "app/page_set/ui/logs_page.h"
#include "app/ui_kit/ui/controls/index_cards.h"

#include <QScreen>

namespace app::page_set::ui {

namespace kit = app::ui_kit::ui;

namespace {

QList<kit::CompactIndexEntry> sliderEntries(const HomePageController& home) {
    QList<kit::CompactIndexEntry> out;
    for (const market::IndexSliderRow& row : home.feed().indexRows())
        out.append({row.code, row.current, row.change, row.changePercent});
    return out;
}

} // namespace

kit::IndexSliderCarousel* buildLogsIndexSlider(HomePageController& home, QWidget* parent) {
    kit::IndexSliderCarousel::Options options;
    if (parent && parent->screen())
        options.screenHeight = parent->screen()->size().height();
    auto* slider = new kit::IndexSliderCarousel(
        sliderEntries(home), [&home](int page) { home.selectHomeSliderPage(page); },
        home.sliderPageLogs(), options, parent);
    slider->setObjectName(QStringLiteral("logsIndexSlider"));
    slider->setAccessibleName(QStringLiteral("Indices"));
    QObject::connect(&home, &HomePageController::updated, slider,
                     [slider, &home](const QStringList& ids) {
                         if (ids.contains(u"HomePageSliderExChange"))
                             slider->setRows(sliderEntries(home), home.sliderPageLogs());
                     });
    return slider;
}

LogsPage* buildLogsTabBody(HomePageController& home, LogsPageController& logs, QWidget* parent) {
    auto* page = new LogsPage(logs, parent);
    page->setIndexSlider(buildLogsIndexSlider(home, page));
    return page;
}

} // namespace app::page_set::ui
