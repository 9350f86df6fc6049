/*
 * Feeds the compact index slider from the home controller. The entries are copied out of the
 * feed's rows, so the slider holds its own list and gets a new one with each refresh. A turn goes
 * to the controller, and the page to show is read back through the `page` member pointer.
 */
#include "app/page_set/ui/index_slider_views.h"

#include "app/page_set/home_page_controller.h"

#include <QScreen>

namespace app::page_set::ui {

namespace kit = app::ui_kit::ui;

QList<kit::CompactIndexEntry> indexSliderEntries(const HomePageController& home) {
    QList<kit::CompactIndexEntry> out;
    for (const market::IndexSliderRow& row : home.feed().indexRows())
        out.append({row.code, row.current, row.change, row.changePercent});
    return out;
}

kit::IndexSliderCarousel* buildCompactIndexSlider(HomePageController& home,
                                                  int (HomePageController::*page)() const,
                                                  QWidget* parent) {
    // The screen's height picks the compact layout; without a parent or a screen 1080 stands in.
    const kit::IndexSliderCarousel::Options options = kit::IndexSliderCarousel::Options::compact(
        parent && parent->screen() ? parent->screen()->size().height() : 1080);
    auto* slider = new kit::IndexSliderCarousel(
        indexSliderEntries(home), [&home](int turned) { home.selectHomeSliderPage(turned); },
        (home.*page)(), options, parent);
    slider->setAccessibleName(QStringLiteral("Indices"));
    // With the slider as context, the connection ends when the slider is destroyed.
    QObject::connect(&home, &HomePageController::updated, slider,
                     [slider, &home, page](const QStringList& ids) {
                         if (ids.contains(u"HomePageSliderExChange"))
                             slider->setRows(indexSliderEntries(home), (home.*page)());
                     });
    return slider;
}

} // namespace app::page_set::ui
