/*
 * Registers the builder of panel "1": each build fetches the index chart feed and sets a chart
 * panel over its chart and market data, or makes no panel when there is no feed.
 */
#include "app/desktop/ui/index_chart_panel_body.h"

#include "app/core/app_instance.h"
#include "app/research/index_chart_feed.h"
#include "app/research/ui/index_chart_panel.h"
#include "app/workspace/ui/panel_bodies.h"

namespace app::desktop::ui {

using namespace app::research::ui;
using namespace app::research;

void addIndexChartPanelBodies(workspace::ui::PanelBodyFactories& bodies, core::AppInstance& app,
                              connections::LiveConnections& live) {
    bodies.add(QStringLiteral("1"), [&app, &live](QWidget* parent) -> QWidget* {
        std::shared_ptr<IndexChartFeed> feed = indexChartFeedOf(app, live);
        if (!feed)
            return nullptr;
        auto* panel = new IndexChartPanel(feed->chart(), feed->market(), app.clock(), parent);
        // The panel works on parts of the feed, so it keeps a share in it.
        panel->keepAlive(feed);
        return panel;
    });
}

} // namespace app::desktop::ui
