/*
 * Assembles the market-watch panel from a live watch, its column and appearance settings, a grid
 * over them and a notice line below. Toasts from the watch arrive in showToast(), while show and
 * hide events tell the controller whether the panel is in view. Data starts to flow with start(),
 * which hands over to the watch.
 */
#include "app/watch/ui/market_watch_panel_body.h"

#include "app/connections/live_connections.h"
#include "app/core/app_instance.h"

#include <QVBoxLayout>

namespace app::watch {

// The initialisers run in the header's member order, so the column settings, built from the
// preferences and the appearance, must stay declared after both.
MarketWatchPanelBody::MarketWatchPanelBody(core::AppInstance& app,
                                           connections::LiveConnections& connections,
                                           QWidget* parent)
    : QWidget(parent)
    , m_app(app)
    , m_watch(std::make_unique<LiveMarketWatch>(app, connections))
    , m_columnPrefs(
          std::make_unique<ColumnPrefs>(app.preferences(), app.clock(), connections.userName()))
    , m_appearance(std::make_unique<WatchAppearance>(app.preferences()))
    , m_columns(std::make_unique<WatchColumnSettings>(*m_columnPrefs, *m_appearance,
                                                      devicePixelRatioF())) {
    setObjectName(QStringLiteral("marketWatchPanelBody"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_grid = new MarketWatchGridView(m_watch->controller(), *m_columns, *m_appearance, this);
    layout->addWidget(m_grid, 1);
    m_toast = new QLabel(this);
    m_toast->setObjectName(QStringLiteral("marketWatchToast"));
    m_toast->setContentsMargins(8, 4, 8, 4);
    m_toast->hide();
    layout->addWidget(m_toast);
    connect(m_watch.get(), &LiveMarketWatch::toast, this, &MarketWatchPanelBody::showToast);
}

MarketWatchPanelBody::~MarketWatchPanelBody() {
    if (m_toastTimer)
        m_app.clock().cancel(m_toastTimer);
    // The grid refers to the controller and the settings: it goes first.
    delete m_grid;
    m_grid = nullptr;
    // Saved after the grid is gone, so nothing the grid does can follow the final write.
    m_columnPrefs->saveColumnPrefsNow();
}

QCoro::Task<> MarketWatchPanelBody::start() {
    return m_watch->start();
}

void MarketWatchPanelBody::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    m_watch->controller().setPanelVisible(true);
}

void MarketWatchPanelBody::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    m_watch->controller().setPanelVisible(false);
}

void MarketWatchPanelBody::showToast(const QString& text) {
    m_toast->setText(text);
    m_toast->show();
    // Restarts the wait: a toast that comes 2 seconds after another still gets its full 3 seconds.
    if (m_toastTimer)
        m_app.clock().cancel(m_toastTimer);
    m_toastTimer = m_app.clock().singleShot(kToastMs, this, [this] {
        // Zero stands for no pending timer; showToast() and the destructor test it before they
        // cancel.
        m_toastTimer = 0;
        m_toast->hide();
    });
}

MarketWatchPanelBody* createMarketWatchPanelBody(core::AppInstance& app,
                                                 connections::LiveConnections& connections,
                                                 QWidget* parent) {
    return new MarketWatchPanelBody(app, connections, parent);
}

} // namespace app::watch
