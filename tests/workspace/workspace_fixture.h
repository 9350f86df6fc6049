#pragma once

#include "app/workspace/desktop_workspace_controller.h"
#include "engine/api/clock.h"
#include "engine/api/preference_store.h"

#include <QSignalSpy>
#include <QStringList>

#include <memory>

namespace workspace_test {

// Records the watch and depth side effects in call order.
class RecordingHooks : public app::workspace::PanelFeedHooks {
public:
    void subscribeWatchListFeed() override { calls << QStringLiteral("watchFeed"); }
    void subscribeWatchListView() override { calls << QStringLiteral("watchView"); }
    void resubscribeDepthPanels(bool o, bool p) override {
        calls << QStringLiteral("depthOff:%1%2").arg(int(o)).arg(int(p));
    }
    void subscribeDepthPanels(bool o, bool p) override {
        calls << QStringLiteral("depthOn:%1%2").arg(int(o)).arg(int(p));
    }
    void clearWatchSearch() override { calls << QStringLiteral("watchSearchCleared"); }
    void reloadWatchRows() override { calls << QStringLiteral("watchRows"); }
    // What an open market watch stores in the column store when the terminal exits.
    void saveMarketWatchColumns(app::ui_kit::columns::ColumnPrefs& prefs) {
        prefs.saveTableColumnWidths(QStringLiteral("marketWatch"), {{"symbolCode", 120}});
        calls << QStringLiteral("watchColumns");
    }

    QStringList calls;
};

// One controller over an in-memory store, a fake clock and recording fakes, on a workspace of
// 1600 x 900 unless told otherwise.
struct Workspace {
    engine::FakeClock clock;
    engine::PreferenceStore prefs;
    RecordingHooks hooks;
    QStringList logLines;
    std::unique_ptr<app::workspace::DesktopWorkspaceController> ctl;

    explicit Workspace(const QString& userId = QStringLiteral("ab12"),
                       QSizeF area = QSizeF(1600, 900)) {
        if (!userId.isNull())
            prefs.setString(QStringLiteral("user_id"), userId);
        make(area);
    }
    // An empty area leaves the first build to whoever lays the workspace out.
    void make(QSizeF area = QSizeF(1600, 900)) {
        app::workspace::WorkspaceEnvironment env;
        env.prefs = &prefs;
        env.clock = &clock;
        env.log = [this](const QString& l) { logLines << l; };
        ctl = std::make_unique<app::workspace::DesktopWorkspaceController>(env);
        ctl->setPanelFeedHooks(&hooks);
        app::ui_kit::columns::ColumnPrefs* columns = &ctl->columnPrefs();
        columns->addLayoutSource(ctl.get(),
                                 [this, columns] { hooks.saveMarketWatchColumns(*columns); });
        ctl->setScreenSize(QSizeF(1920, 1080));
        if (area.isEmpty())
            return;
        ctl->rescaleWorkspace(area);
        ctl->initialiseWorkspace();
    }
    QStringList order() const {
        QStringList ids;
        for (const auto& p : ctl->panels())
            ids << p.id;
        return ids;
    }
    QStringList visibleIds() const {
        QStringList ids;
        for (const auto& p : ctl->panels())
            if (p.isVisible)
                ids << p.id;
        return ids;
    }
    const app::workspace::PanelWindow& panel(const QString& id) const { return *ctl->panel(id); }
};

} // namespace workspace_test
