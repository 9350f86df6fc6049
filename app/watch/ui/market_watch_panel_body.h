#pragma once

#include "app/watch/column_prefs.h"
#include "app/watch/live_market_watch.h"
#include "app/watch/ui/market_watch_grid_view.h"
#include "app/watch/watch_appearance.h"
#include "app/watch/watch_column_settings.h"

#include <QLabel>
#include <QWidget>
#include <memory>

namespace app::core {
class AppInstance;
}
namespace app::connections {
class LiveConnections;
}

namespace app::watch {

// The body of the market-watch panel: the classic grid over the live market watch, with a
// one-line notice under it for the watch's 3-second toasts. A workspace panel hosts it as its
// content; it can also be shown alone.
class MarketWatchPanelBody : public QWidget {
    Q_OBJECT
public:
    static constexpr int kToastMs = 3000;

    MarketWatchPanelBody(core::AppInstance& app, connections::LiveConnections& connections,
                         QWidget* parent = nullptr);
    ~MarketWatchPanelBody() override;

    // Loads the reference tables and the watch lists and subscribes the rows (see
    // LiveMarketWatch::start()).
    QCoro::Task<> start();

    LiveMarketWatch& watch() { return *m_watch; }
    WatchController& controller() { return m_watch->controller(); }
    MarketWatchGridView& grid() { return *m_grid; }
    QString toastText() const { return m_toast->isHidden() ? QString() : m_toast->text(); }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void showToast(const QString& text);

    core::AppInstance& m_app;
    std::unique_ptr<LiveMarketWatch> m_watch;
    std::unique_ptr<ColumnPrefs> m_columnPrefs;
    std::unique_ptr<WatchAppearance> m_appearance;
    std::unique_ptr<WatchColumnSettings> m_columns;
    MarketWatchGridView* m_grid = nullptr;
    QLabel* m_toast = nullptr;
    engine::Clock::TimerId m_toastTimer = 0;
};

// What a workspace panel calls to make its market-watch content.
MarketWatchPanelBody* createMarketWatchPanelBody(core::AppInstance& app,
                                                 connections::LiveConnections& connections,
                                                 QWidget* parent);

} // namespace app::watch
