#pragma once

#include "app/watch/live_market_watch.h"
#include "app/watch/ui/capwatch_view.h"
#include "app/watch/ui/market_watch_grid_view.h"
#include "app/watch/ui/watch_card_view.h"
#include "app/watch/ui/watch_header_slot.h"
#include "app/watch/ui/watch_tab_strip.h"
#include "app/watch/ui/watch_view_panel.h"
#include "app/watch/watch_appearance.h"
#include "app/watch/watch_card_model.h"
#include "app/watch/watch_column_settings.h"
#include "app/watch/watch_row_menu.h"

#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <memory>

namespace app::core {
class AppInstance;
}
namespace app::ui_kit {
class ToastPresenter;
}
namespace app::connections {
class LiveConnections;
}
namespace app::watch {
class WatchSelectionHub;
}

namespace app::desktop::ui {

// A popup menu of market-watch entries; a choice calls `onChoice` with the entry's value.
QMenu* buildWatchPopupMenu(const QList<watch::WatchMenuItem>& items, QWidget* parent,
                           std::function<void(const QString&)> onChoice);

// The body of the market-watch panel: the tab strip with the View button, then the rows of the
// tab in the classic grid or the card list, or on Capwatch the two cap and lock grids; a
// one-line notice under them for the watch's 3-second toasts. A workspace panel hosts it as its
// content; it can also be shown alone.
class MarketWatchPanelBody : public QWidget {
    Q_OBJECT
public:
    static constexpr int kToastMs = 3000;
    // Opens the order panel for a market and symbol (the workspace's Buy panel).
    using OrderOpener = std::function<void(const QString& market, const QString& symbol)>;
    // Opens the analytics page of a symbol in the browser.
    using AnalyticsOpener = std::function<void(const QString& symbol)>;
    // Whether the signed-in user's level offers the analytics page.
    using AnalyticsAllowed = std::function<bool()>;
    // Asks the "Delete All" question; true to go on. Tests answer it directly.
    using RemoveAllConfirm = std::function<bool(int count, const QString& listName)>;

    MarketWatchPanelBody(core::AppInstance& app, connections::LiveConnections& connections,
                         QWidget* parent = nullptr);
    ~MarketWatchPanelBody() override;

    // Loads the reference tables and the watch lists and subscribes the rows (see
    // LiveMarketWatch::start()).
    QCoro::Task<> start();

    watch::LiveMarketWatch& watch() { return *m_watch; }
    watch::WatchController& controller() { return m_watch->controller(); }
    watch::MarketWatchGridView& grid() { return *m_grid; }
    watch::WatchCardView& cardView() { return *m_cards; }
    watch::CapWatchView& capWatchView() { return *m_capwatch; }
    watch::WatchTabStrip& tabStrip() { return *m_tabs; }
    watch::WatchHeaderSlot& headerSlot() { return *m_header; }
    watch::WatchCardModel& cardModel() { return *m_cardModel; }
    watch::WatchAppearance& appearance() { return *m_appearance; }
    // The View panel, opened under the View button (made on first use).
    watch::WatchViewPanel& openViewPanel();
    QWidget* currentView() const { return m_stack->currentWidget(); }
    QString toastText() const { return m_toast->isHidden() ? QString() : m_toast->text(); }

    void setOrderOpener(OrderOpener opener) { m_openOrder = std::move(opener); }
    void setRemoveAllConfirm(RemoveAllConfirm confirm) { m_confirmRemoveAll = std::move(confirm); }
    void setAnalyticsOpener(AnalyticsOpener opener) { m_openAnalytics = std::move(opener); }
    void setAnalyticsAllowed(AnalyticsAllowed allowed) { m_analyticsAllowed = std::move(allowed); }
    // The panel's notice line as a toast port; it outlives the panel and then shows nothing.
    std::shared_ptr<ui_kit::ToastPresenter> toastPresenter();
    // Shows a notice in the panel's one-line notice for 3 seconds.
    void showToast(const QString& text);
    // Attaches to the window's selection hub (the order commands read the rows through it).
    void attachSelection(std::shared_ptr<watch::WatchSelectionHub> hub);

    // The row menus as the views open them; the menu is returned shown (tests trigger entries).
    QMenu* showGridRowMenu(watch::MarketWatchGridView& grid, const QPoint& globalPos,
                           const QString& clickedKey, const QStringList& selectedKeys);
    QMenu* showCardRowMenu(const QPoint& globalPos, const QString& market, const QString& symbol);
    // What a chosen entry does.
    void onMenuChoice(const QString& value, const QList<watch::WatchPair>& pairs,
                      const QString& market, const QString& symbol);

    // A symbol clicked in a grid or a card: the window's depth panels show it.
    void showSymbolInDepthPanels(const QString& market, const QString& symbol);

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    bool analyticsAllowed() const { return m_analyticsAllowed && m_analyticsAllowed(); }
    void showCurrentView();
    void applyStyle();
    bool isFutureSymbol(const QString& symbol) const;
    QStringList listNames() const;

    core::AppInstance& m_app;
    std::unique_ptr<watch::LiveMarketWatch> m_watch;
    ui_kit::columns::ColumnPrefs& m_columnPrefs;
    std::unique_ptr<watch::WatchAppearance> m_appearance;
    std::unique_ptr<watch::WatchColumnSettings> m_columns;
    std::unique_ptr<watch::WatchCardModel> m_cardModel;
    std::shared_ptr<watch::WatchSelectionHub> m_hub;
    watch::WatchTabStrip* m_tabs = nullptr;
    watch::WatchHeaderSlot* m_header = nullptr;
    QToolButton* m_view = nullptr;
    watch::WatchViewPanel* m_viewPanel = nullptr;
    QStackedWidget* m_stack = nullptr;
    watch::MarketWatchGridView* m_grid = nullptr;
    watch::WatchCardView* m_cards = nullptr;
    watch::CapWatchView* m_capwatch = nullptr;
    QLabel* m_toast = nullptr;
    engine::Clock::TimerId m_toastTimer = 0;
    OrderOpener m_openOrder;
    RemoveAllConfirm m_confirmRemoveAll;
    AnalyticsOpener m_openAnalytics;
    AnalyticsAllowed m_analyticsAllowed;
};

// What a workspace panel calls to make its market-watch content: the body, attached to the
// window's selection hub, with "Order" opening the workspace's Buy panel.
MarketWatchPanelBody* createMarketWatchPanelBody(core::AppInstance& app,
                                                 connections::LiveConnections& connections,
                                                 QWidget* parent);

// Registers the window's market-watch selection before the terminal page reads it.
void registerMarketWatchSelection(core::AppInstance& app);

} // namespace app::desktop::ui
