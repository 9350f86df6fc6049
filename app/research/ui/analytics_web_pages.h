#pragma once

#include "app/research/analytics_download.h"
#include "app/research/analytics_pages.h"
#include "app/ui_kit/ui/controls/web_page_view.h"

#include <memory>

namespace app::research::ui {

// The page of "/Analytics" over its controller: titled by the route arguments, the web view on
// the reply's address (with "&symbol=" and the symbol when one is given) once it has arrived. Its
// downloads go through `download` (none handled when its get is not set).
app::ui_kit::ui::WebPageView* makeAnalyticsPage(std::shared_ptr<AnalyticsPageController> controller,
                                                const QStringList& arguments,
                                                app::ui_kit::ui::WebPageView::Options options,
                                                AnalyticsDownloadPorts download = {},
                                                QWidget* parent = nullptr);
// The full-screen charting page of "/TradingView": no header, a close button over the view, and
// no downloads.
app::ui_kit::ui::WebPageView*
makeTradingViewPage(std::shared_ptr<AnalyticsPageController> controller,
                    app::ui_kit::ui::WebPageView::Options options, QWidget* parent = nullptr);

} // namespace app::research::ui
