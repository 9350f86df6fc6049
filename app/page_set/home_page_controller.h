#pragma once

#include "app/market/market_feed_state.h"
#include "app/research/chart_bars.h"

#include <QDateTime>
#include <QJsonArray>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <functional>
#include <optional>

namespace engine {
class Clock;
}

namespace app::page_set {

// One short quote row of a ranked list: [symbol, market, volume, change, last].
struct HomeMover {
    QString symbol;
    QString market;
    QString volume;
    QString change;
    QString last;
    bool operator==(const HomeMover&) const = default;
};

// None when the row is not a list of at least five texts.
std::optional<HomeMover> parseHomeMoverRow(const QJsonValue& row);

// The markets in the order "REG", "FUT", "BNB", "SQR", "ODL", unknown codes last; markets of
// the same rank keep the order they came in.
QList<market::MarketVolumeTotal> marketTotalsInOrder(QList<market::MarketVolumeTotal> totals);
int marketTotalsPageCount(int markets, int tilesPerPage);
QList<market::MarketVolumeTotal> marketTotalsPage(const QList<market::MarketVolumeTotal>& ordered,
                                                  int page, int tilesPerPage);

// The Home tab of the signed-in page set: index rows and breadth from the feed, the chart of the
// selected index, and the five ranked lists the feed streams for the selected movers tab.
class HomePageController : public QObject {
    Q_OBJECT
public:
    static constexpr auto kRefreshPause = std::chrono::seconds(15);
    static constexpr int kMoverLists = 5;
    static constexpr int kTilesPerPage = 2;
    // The Home chart asks for its bars this long after the page starts.
    static constexpr int kChartRequestDelayMs = 3000;
    static inline const QString kTopThirtyRoute = QStringLiteral("/TopThirtyMovers");
    static inline const QString kBuySellRoute = QStringLiteral("/BuySell");

    struct Ports {
        std::function<bool(const QString&)> sendOnFeedServer;
        std::function<bool(const QString&)> sendOnChartServer;
        std::function<QString()> currentRoute;
        // True while "/Base" shows its Home tab.
        std::function<bool()> homeTabSelected;
        // The tab "/Base" shows (BasePageController::Tab); none: the Home tab.
        std::function<int()> baseTab;
        // The market status the feed last reported is "OPENED".
        std::function<bool()> isMarketOpened;
        std::function<void(const QString& route, const QVariant& argument)> openRoute;
        // Starts the message socket unless it is up or on its way.
        std::function<void()> connectMessageServer;
        std::function<QDateTime()> now;
        // The clock of the delayed first chart request; none: it is never made.
        engine::Clock* clock = nullptr;
    };

    explicit HomePageController(Ports ports, QObject* parent = nullptr);

    static const QStringList& tabLabels();
    static const QStringList& chartLabels();
    // The view id each ranked list is rebuilt under, in tab order.
    static const QStringList& moverViewIds();

    int selectedTab() const { return m_tab; }
    const QList<HomeMover>& moverList(int list) const { return m_lists[list]; }
    const market::MarketFeedState& feed() const { return m_feed; }
    const QList<research::CandleChartEntity>& chartBars() const { return m_bars; }
    int sliderPage() const { return m_sliderPage; }
    // The same index slider's pages on the Watchlist and the Logs tabs.
    int sliderPageWatchlist() const { return m_sliderPageWatchlist; }
    int sliderPageLogs() const { return m_sliderPageLogs; }
    int chartMode() const { return m_chartMode; }
    int marketStatusPage() const { return m_marketStatusPage; }
    bool refreshAllowed() const { return m_refreshAllowed; }
    // The index the slider shows, "KSE100" before any row arrived.
    QString selectedIndexCode() const;

    void onHomeTabChanged(int tab);
    void requestHomeTopMovers();
    void requestTopThirtyMoversForTab();
    void requestHomeChartCandles();
    // When the page starts: kChartRequestDelayMs later, once an index row is known, the chart
    // asks for the bars of the slider's index (none known then: nothing is sent).
    void scheduleHomeChartCandles();
    void openTopThirtyMovers();
    // A tap on row `row` of the shown movers list: the symbol page of that row.
    void openMoverSymbol(int row);
    // The Top Thirty Movers page opened with a tab index (0 to 4; anything else is "Leaders").
    void startTopThirtyMoversPage(const QVariant& argument);
    // The full-screen chart of the slider's index.
    void openIndexChart();

    // Feed hand-overs.
    void onTopMoversKind(const QString& kind);
    void onShortRows(const QJsonArray& rows);
    void onIndexText(const QString& text);
    void onMarketSummary(const QJsonValue& data);
    void onChartBars(const QJsonArray& bars);
    // The chart server accepted the socket token: candles asked for before it did were never
    // sent (its socket opens last), so the Home chart asks again while it shows.
    void onChartServerAuthenticated();

    // False when a refresh ran less than kRefreshPause ago: nothing is sent.
    bool refreshHomePage();
    // The page of the slider on the tab "/Base" shows; only the Home tab's page asks for the
    // chart.
    void selectHomeSliderPage(int page);
    void selectHomeChartMode(int index);
    void selectMarketStatusPage(int page);
    void appendLiveIndexBar(const QString& value, const QDateTime& now);

    // The page's scroll moved: `pastThreshold` is the kit's 304-pixel rule for its vertical bar.
    // A change of side is kept and the header title ("SliverAppBar") redrawn.
    void onHomeScroll(bool pastThreshold);
    // The header shows the compact card of the slider's index while true.
    bool headerCollapsed() const { return m_headerCollapsed; }

Q_SIGNALS:
    void updated(const QStringList& ids);

private:
    bool homeChartShown() const;

    Ports m_p;
    market::MarketFeedState m_feed;
    QList<HomeMover> m_lists[kMoverLists];
    QList<research::CandleChartEntity> m_bars;
    QString m_moversKind;
    int m_tab = 0;
    int m_sliderPage = 0;
    int m_sliderPageWatchlist = 0;
    int m_sliderPageLogs = 0;
    int m_chartMode = 0;
    int m_marketStatusPage = 0;
    bool m_refreshAllowed = true;
    bool m_headerCollapsed = false;
};

} // namespace app::page_set
