#pragma once

#include "app/market/market_breadth.h"

#include <QPointer>
#include <QPropertyAnimation>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;
class QTabBar;
class QToolButton;
class QPushButton;
class QScrollArea;

namespace app::core {
class LogoImageCache;
}

namespace engine {
class Clock;
}

namespace app::ui_kit::ui {
class AnimatedNumberText;
class CandleChartControl;
class CompactIndexCard;
class IndexSliderCarousel;
} // namespace app::ui_kit::ui

namespace app::page_set {
class HomePageController;
struct HomeMover;
} // namespace app::page_set

namespace app::ui_kit::ui {
class GridRowsBox;
class VolumeValueCard;
} // namespace app::ui_kit::ui

namespace app::page_set::ui {

class HomeIndexCard;

// One volume and value card per market of `page` in the tile slots (as many as there are
// slots; a slot past the last market stays empty) and the page dots under them in `dots`.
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

// The Home tab of "/Base": a header that folds from 477 to 90 as the page scrolls, holding the
// index slider (one card per index, with its chart) and, once folded past the threshold, the
// compact card of the slider's index; then the per-market totals and the ranked movers lists.
// It only reads the controller and calls its operations.
class HomeTab final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeTab)
public:
    explicit HomeTab(HomePageController& home, QWidget* parent = nullptr);
    // The movers' logos; set once, before the lists fill.
    void setMoverLogos(const MoverLogos& logos) { m_logos = logos; }

    // Rebuilds the parts named by the controller's view ids.
    void sync(const QStringList& ids);

    // The card of the slider's page: its counter, value and change texts (none without rows).
    QLabel* indexCounter() const;
    ui_kit::ui::AnimatedNumberText* indexValue() const;
    QListWidget* moversList() const { return m_movers; }
    QTabBar* moversTabs() const { return m_tabs; }
    // How many bars the index chart draws.
    int chartBarCount() const;
    bool chartShowsCandles() const;
    ui_kit::ui::CandleChartControl* candleChart() const;
    QLabel* changeText() const;
    QLabel* changeBadge() const;
    // The change bar's filled share.
    double changeBarFill() const;
    // The collapsed header's compact card; shown while the page is scrolled past the threshold.
    ui_kit::ui::CompactIndexCard* compactCard() const { return m_compact; }
    ui_kit::ui::IndexSliderCarousel* indexSlider() const { return m_slider; }
    QScrollArea* scrollArea() const { return m_scroll; }
    // The header's height at the page's present offset: 477 at the top, less the offset, never
    // under 90 (it then stays over the page).
    int headerHeight() const;
    // The clock the index figures and the slider run on (the system's by default).
    void setClock(engine::Clock& clock);
    static constexpr int kHeaderExpanded = 477;
    static constexpr int kHeaderCollapsed = 90;
    static constexpr int kHeaderFadeMs = 500;
    static constexpr int kMoversHeight = 9 * 164;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    void layoutHeader();
    QWidget* marketTotals();
    HomeIndexCard* currentCard() const;
    void forEachCard(const std::function<void(HomeIndexCard&)>& step);
    void syncSlider();
    void syncMarketTotals();
    void syncMovers();
    void syncHeader();

    HomePageController& m_home;
    engine::Clock* m_clock = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_header = nullptr;
    ui_kit::ui::IndexSliderCarousel* m_slider = nullptr;
    QWidget* m_titleBar = nullptr;
    ui_kit::ui::CompactIndexCard* m_compact = nullptr;
    bool m_compactOn = false;
    QPointer<QPropertyAnimation> m_fade;
    QList<QWidget*> m_tiles;
    QWidget* m_dots = nullptr;
    QTabBar* m_tabs = nullptr;
    QListWidget* m_movers = nullptr;
    MoverLogos m_logos;
};

} // namespace app::page_set::ui
