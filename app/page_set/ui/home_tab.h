#pragma once

#include "app/market/market_breadth.h"

#include <QPointer>
#include <QPropertyAnimation>
#include <QString>
#include <QWidget>

class QLabel;
class QListWidget;
class QTabBar;
class QToolButton;
class QPushButton;
class QScrollArea;

namespace app::core {
class LogoImageCache;
}

namespace app::ui_kit::ui {
class CandleChartControl;
}

namespace app::page_set {
class HomePageController;
struct HomeMover;
} // namespace app::page_set

namespace app::ui_kit::ui {
class GridRowsBox;
class VolumeValueCard;
} // namespace app::ui_kit::ui

namespace app::page_set::ui {

class HomeIndexChart;
class HomeChangeBar;

// One volume and value card per market of `page` in the tile tileSlots (as many as there are
// tileSlots; a slot past the last market stays empty) and the page dots under them in `dots`.
void fillMarketTiles(const QList<QWidget*>& tileSlots, QWidget* dots,
                     const QList<market::MarketVolumeTotal>& totals, int page);
// The card a tile slot shows, none when it is empty.
ui_kit::ui::VolumeValueCard* marketTileCard(const QWidget* slot);
// The page dots `dots` shows.
ui_kit::ui::GridRowsBox* marketPageDots(const QWidget* dots);
// An empty tile slot, or the holder of the dots.
QWidget* marketSlot(const QString& name, QWidget* parent);

// Where the movers' logos come from: the window's cache and the logo folder's address (ending
// in "/"); no cache draws no logo.
struct MoverLogos {
    core::LogoImageCache* cache = nullptr;
    QString folder;
};

// One line per mover, coloured by its change, led by its logo when `logos` has a cache;
// `placeholders` dashes while there is none yet.
void fillMoversList(QListWidget* view, const QList<HomeMover>& movers, int placeholders,
                    const MoverLogos& logos = {});

// The Home tab of "/Base": the card of the selected index with its chart, the per-market totals
// and the ranked movers lists. It only reads the controller and calls its operations.
class HomeTab final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeTab)
public:
    explicit HomeTab(HomePageController& home, QWidget* parent = nullptr);
    // The movers' logos; set once, before the lists fill.
    void setMoverLogos(const MoverLogos& logos) { m_logos = logos; }

    // Rebuilds the parts named by the controller's view ids.
    void sync(const QStringList& ids);

    QLabel* indexCounter() const { return m_counter; }
    QListWidget* moversList() const { return m_movers; }
    QTabBar* moversTabs() const { return m_tabs; }
    // How many bars the index chart draws.
    int chartBarCount() const;
    bool chartShowsCandles() const;
    ui_kit::ui::CandleChartControl* candleChart() const;
    QLabel* changeText() const { return m_change; }
    QLabel* changeBadge() const { return m_badge; }
    // The change bar's filled share.
    double changeBarFill() const;
    // The collapsed header's compact card; shown while the page is scrolled past the threshold.
    QLabel* compactCard() const { return m_compact; }
    QScrollArea* scrollArea() const { return m_scroll; }
    static constexpr int kHeaderFadeMs = 500;
    static constexpr int kMoversHeight = 9 * 164;

private:
    QWidget* indexCard();
    QWidget* marketTotals();
    void syncIndexCard();
    void syncChartButtons();
    void syncMarketTotals();
    void syncMovers();
    void syncHeader();

    HomePageController& m_home;
    QLabel* m_code = nullptr;
    QLabel* m_counter = nullptr;
    QLabel* m_value = nullptr;
    QLabel* m_change = nullptr;
    QLabel* m_badge = nullptr;
    HomeChangeBar* m_changeBar = nullptr;
    QLabel* m_compact = nullptr;
    QScrollArea* m_scroll = nullptr;
    bool m_compactOn = false;
    QPointer<QPropertyAnimation> m_fade;
    QLabel* m_range = nullptr;
    QLabel* m_exchVolume = nullptr;
    QList<QToolButton*> m_chartButtons;
    HomeIndexChart* m_chart = nullptr;
    QList<QWidget*> m_tiles;
    QWidget* m_dots = nullptr;
    QTabBar* m_tabs = nullptr;
    QListWidget* m_movers = nullptr;
    MoverLogos m_logos;
};

} // namespace app::page_set::ui
