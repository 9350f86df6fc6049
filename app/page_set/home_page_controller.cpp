/*
 * Keeps the home page's state: top mover lists, the index slider, the chart's bars and the market
 * status. User actions change a selection, send a request through a port and emit the ids of the
 * views to rebuild; replies come back later through the on... methods. Mover replies arrive in two
 * steps, first the kind and then the rows, so the kind is remembered in between. The feed and
 * chart connections also serve other pages, so replies are tested against the current tab and
 * route before they are taken. Live index values extend the last chart bar or start a new one.
 */
#include "app/page_set/home_page_controller.h"

#include "app/market/top_movers.h"
#include "app/page_set/base_page_controller.h"
#include "app/portfolio/reply_fields.h"
#include "engine/api/clock.h"

#include <QJsonObject>
#include <QTimer>
#include <algorithm>

namespace app::page_set {

namespace {

const QString kSliderView = QStringLiteral("HomePageSliderExChange");
const QString kChartView = QStringLiteral("HomePageChartsStream");
const QString kChartButtonsView = QStringLiteral("HomePageChartButton");
const QString kMarketStatusView = QStringLiteral("HomePageMarketStatus");

// The mode whose bars are drawn when "Candle" is tapped in line mode.
constexpr int kCandleDefaultMode = 4;
// The button's position in chartLabels(). selectHomeChartMode() treats every mode above it as a
// candle mode.
constexpr int kCandleLabel = 1;

std::optional<double> numberOf(const QString& text) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

} // namespace

std::optional<HomeMover> parseHomeMoverRow(const QJsonValue& row) {
    const QJsonArray items = row.toArray();
    // toArray gives an empty array for any other kind of value. Items after the fifth are ignored.
    if (!row.isArray() || items.size() < 5)
        return std::nullopt;
    // A JSON number in one of the five places rejects the whole row, since toString would turn it
    // into an empty text.
    for (int i = 0; i < 5; ++i) {
        if (!items.at(i).isString())
            return std::nullopt;
    }
    return HomeMover{items.at(0).toString(), items.at(1).toString(), items.at(2).toString(),
                     items.at(3).toString(), items.at(4).toString()};
}

QList<market::MarketVolumeTotal> marketTotalsInOrder(QList<market::MarketVolumeTotal> totals) {
    static const QStringList order{QStringLiteral("REG"), QStringLiteral("FUT"),
                                   QStringLiteral("BNB"), QStringLiteral("SQR"),
                                   QStringLiteral("ODL")};
    // A market not in the list ranks 5, after the five known ones, and the stable sort keeps such
    // markets in arrival order: ODL, XYZ, REG becomes REG, ODL, XYZ.
    auto rank = [](const market::MarketVolumeTotal& t) {
        const qsizetype at = order.indexOf(t.mkt);
        return at < 0 ? order.size() : at;
    };
    std::stable_sort(totals.begin(), totals.end(),
                     [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    return totals;
}

int marketTotalsPageCount(int markets, int tilesPerPage) {
    // Rounds up so that a partly filled last page counts: 7 markets at 3 per page give 9 / 3 = 3
    // pages.
    return tilesPerPage > 0 ? (markets + tilesPerPage - 1) / tilesPerPage : 0;
}

QList<market::MarketVolumeTotal> marketTotalsPage(const QList<market::MarketVolumeTotal>& ordered,
                                                  int page, int tilesPerPage) {
    // Pages count from 0. With 7 markets and 3 tiles, page 2 starts at 6 and holds the one tile
    // left; page 3 starts at 9 and is empty.
    const int from = page * tilesPerPage;
    if (page < 0 || tilesPerPage <= 0 || from >= ordered.size())
        return {};
    return ordered.mid(from, std::min<int>(tilesPerPage, int(ordered.size()) - from));
}

HomePageController::HomePageController(Ports ports, QObject* parent)
    : QObject(parent)
    , m_p(std::move(ports)) {}

const QStringList& HomePageController::tabLabels() {
    return market::topMoversCategories();
}

const QStringList& HomePageController::chartLabels() {
    return research::chartTimeFrameLabels();
}

const QStringList& HomePageController::moverViewIds() {
    // The order is fixed by homeListForTopMoversKind(): onShortRows() uses its number both for the
    // list it fills and for the id it emits.
    static const QStringList ids{
        QStringLiteral("HomePageSymbolStreamLeader"), QStringLiteral("SymbolStreamGainerPrice"),
        QStringLiteral("SymbolStreamGainerPercent"), QStringLiteral("SymbolStreamLoserPrice"),
        QStringLiteral("SymbolStreamLooserPercent")};
    return ids;
}

QString HomePageController::selectedIndexCode() const {
    const auto& rows = m_feed.indexRows();
    if (m_sliderPage >= 0 && m_sliderPage < rows.size())
        return rows.at(m_sliderPage).code;
    // Used until the feed has delivered a row for the slider's page, so chart requests always have
    // a code to send.
    return QStringLiteral("KSE100");
}

void HomePageController::onHomeTabChanged(int tab) {
    if (tab < 0 || tab >= kMoverLists || tab == m_tab)
        return;
    m_tab = tab;
    // The same tabs serve the home page and the Top Thirty page, and each has its own form of
    // request.
    if (m_p.currentRoute && m_p.currentRoute() == kTopThirtyRoute)
        requestTopThirtyMoversForTab();
    else
        requestHomeTopMovers();
    Q_EMIT updated({QStringLiteral("HomePageTabs")});
}

void HomePageController::requestHomeTopMovers() {
    // This port is called without a test, so the owner must set it.
    m_p.sendOnFeedServer(market::topMoversRequestHome(market::topMoversTypeForTab(m_tab)));
}

void HomePageController::requestTopThirtyMoversForTab() {
    m_p.sendOnFeedServer(market::topMoversRequestWithFeed(market::topMoversTypeForTab(m_tab)));
}

void HomePageController::requestHomeChartCandles() {
    if (m_p.sendOnChartServer)
        m_p.sendOnChartServer(research::candlesRequestMessage(
            selectedIndexCode(), research::timeFrameIntervalCode(m_chartMode)));
}

void HomePageController::scheduleHomeChartCandles() {
    if (!m_p.clock)
        return;
    m_p.clock->singleShot(kChartRequestDelayMs, this, [this] {
        // Tested when the delay ends, not when it starts, so rows that arrive in between count.
        // Without rows there is nothing to ask a chart for yet.
        if (!m_feed.indexRows().isEmpty())
            requestHomeChartCandles();
    });
}

void HomePageController::openMoverSymbol(int row) {
    // The row counts within the list of the selected tab, not across all lists.
    const QList<HomeMover>& list = m_lists[m_tab];
    if (row < 0 || row >= list.size() || !m_p.openRoute)
        return;
    const HomeMover& m = list.at(row);
    // Market REG and symbol ABC open the route with "REG_ABC". The cast makes the argument a plain
    // QString before it becomes a QVariant.
    m_p.openRoute(kBuySellRoute, QString(m.market + u'_' + m.symbol));
}

void HomePageController::openTopThirtyMovers() {
    if (m_p.openRoute)
        m_p.openRoute(kTopThirtyRoute, m_tab);
}

void HomePageController::startTopThirtyMoversPage(const QVariant& argument) {
    bool ok = false;
    const int tab = argument.toInt(&ok);
    // An argument that is not a number asks for tab 0. The page's own selection, m_tab, is left as
    // it is.
    m_p.sendOnFeedServer(
        market::topMoversRequestWithFeed(market::topMoversTypeForTab(ok ? tab : 0)));
    Q_EMIT updated(moverViewIds());
}

void HomePageController::openIndexChart() {
    if (m_p.openRoute)
        m_p.openRoute(QStringLiteral("/TradingView"), selectedIndexCode());
}

void HomePageController::onTopMoversKind(const QString& kind) {
    // Applies to every row snapshot that follows until another kind arrives; onShortRows() ignores
    // rows while it is empty.
    m_moversKind = kind;
}

void HomePageController::onShortRows(const QJsonArray& rows) {
    // Snapshots of other lists (a watch tab, the portfolio, a symbol page) share the kind; only
    // the Home tab and the Top Thirty Movers page take them as ranked rows.
    if (m_moversKind.isEmpty() || (m_p.homeTabSelected && !m_p.homeTabSelected()))
        return;
    if (m_p.currentRoute) {
        const QString route = m_p.currentRoute();
        if (route != QLatin1String("/Base") && route != kTopThirtyRoute)
            return;
    }
    // Unreadable rows are dropped and the others keep their ranking. The new list replaces the old
    // one whole, even when no row could be read.
    QList<HomeMover> list;
    for (const QJsonValue& row : rows) {
        if (auto mover = parseHomeMoverRow(row))
            list.append(*mover);
    }
    // The list is chosen by the reply's kind, not by m_tab, so a reply that arrives after a tab
    // change still lands in its own list.
    const int at = market::homeListForTopMoversKind(m_moversKind);
    m_lists[at] = std::move(list);
    Q_EMIT updated({moverViewIds().at(at)});
}

void HomePageController::onIndexText(const QString& text) {
    // The feed model takes whole messages, so the bare text is wrapped again with its type. A text
    // that it does not apply changes nothing here.
    if (!m_feed.applyFeedMessage(
            QJsonObject{{QStringLiteral("t"), QStringLiteral("es")}, {QStringLiteral("d"), text}}))
        return;
    const auto& rows = m_feed.indexRows();
    // The chart shows the index on the slider's page, so only that row's value may move its last
    // bar.
    if (m_sliderPage < rows.size())
        appendLiveIndexBar(QString::number(rows.at(m_sliderPage).current, 'f', 2),
                           m_p.now ? m_p.now() : QDateTime::currentDateTime());
    Q_EMIT updated({kSliderView, kChartView});
}

void HomePageController::onMarketSummary(const QJsonValue& data) {
    if (m_feed.applyFeedMessage(QJsonObject{{QStringLiteral("t"), QStringLiteral("mktSummary")},
                                            {QStringLiteral("d"), data}}))
        Q_EMIT updated({kMarketStatusView});
}

// Unset ports do not hide the chart; only a definite other tab or the buy/sell route does.
bool HomePageController::homeChartShown() const {
    // The chart server answers the buy/sell page's chart too.
    return !(m_p.homeTabSelected && !m_p.homeTabSelected()) &&
           !(m_p.currentRoute && m_p.currentRoute() == QLatin1String("/BuySell"));
}

void HomePageController::onChartServerAuthenticated() {
    if (homeChartShown())
        requestHomeChartCandles();
}

void HomePageController::onChartBars(const QJsonArray& bars) {
    if (!homeChartShown())
        return;
    // The bars are collected apart and moved in only when all have been read. One bad bar leaves
    // the chart as it was instead of half filled.
    QList<research::CandleChartEntity> list;
    try {
        for (const QJsonValue& bar : bars) {
            if (!bar.isObject())
                return;
            list.append(research::parseCandleJson(bar.toObject()));
        }
    } catch (const portfolio::ReplyFormatError&) {
        return;
    }
    m_bars = std::move(list);
    Q_EMIT updated({kChartView});
}

bool HomePageController::refreshHomePage() {
    if (!m_refreshAllowed)
        return false;
    // Cleared before the requests go out, so a second pull during the pause returns false and
    // sends nothing.
    m_refreshAllowed = false;
    requestHomeTopMovers();
    requestHomeChartCandles();
    if (m_p.connectMessageServer)
        m_p.connectMessageServer();
    // With this as its context the timer is dropped when the controller is destroyed, so the
    // lambda cannot run on a dead object.
    QTimer::singleShot(kRefreshPause, this, [this] { m_refreshAllowed = true; });
    return true;
}

void HomePageController::selectHomeSliderPage(int page) {
    const int tab = m_p.baseTab ? m_p.baseTab() : BasePageController::Home;
    // Each of these tabs remembers its own slider page. The Account tab has no slider, so it gets
    // a null pointer and the call ends below.
    int* shown = tab == BasePageController::Home        ? &m_sliderPage
                 : tab == BasePageController::Watchlist ? &m_sliderPageWatchlist
                 : tab == BasePageController::Logs      ? &m_sliderPageLogs
                                                        : nullptr;
    if (page < 0 || !shown || page == *shown)
        return;
    *shown = page;
    // selectedIndexCode() reads only the Home tab's page, so a slide on another tab would ask for
    // the same candles again.
    if (tab == BasePageController::Home)
        requestHomeChartCandles();
    Q_EMIT updated({kSliderView, kChartView});
}

void HomePageController::selectHomeChartMode(int index) {
    if (index == m_chartMode || index < 0 || index >= chartLabels().size())
        return;
    // A tap on "Candle" keeps the time frame when one is already chosen: in mode 6 nothing
    // happens.
    if (index == kCandleLabel && m_chartMode > kCandleLabel)
        return;
    // From mode 0 a tap on button 1 stores mode 4, while a tap on button 2 stores 2. Mode 1 itself
    // is never stored here.
    m_chartMode = index == kCandleLabel ? kCandleDefaultMode : index;
    requestHomeChartCandles();
    Q_EMIT updated({kChartButtonsView, kChartView});
}

void HomePageController::selectMarketStatusPage(int page) {
    m_marketStatusPage = page;
    Q_EMIT updated({kMarketStatusView});
}

void HomePageController::appendLiveIndexBar(const QString& value, const QDateTime& now) {
    const int interval = research::timeFrameBarMinutes(m_chartMode);
    // Bars only grow while the market is open, and only from loaded ones: the last bar's time
    // decides what happens next.
    if (m_bars.isEmpty() || !m_p.isMarketOpened || !m_p.isMarketOpened())
        return;
    const std::optional<double> v = numberOf(value);
    if (!v)
        return;
    research::CandleChartEntity& last = m_bars.last();
    // Bars appended below use the first form, such as "02:05PM"; a 24-hour "14:05" fails it and is
    // read by the second.
    QTime at = QTime::fromString(last.dateTime, QStringLiteral("hh:mmAP"));
    if (!at.isValid())
        at = QTime::fromString(last.dateTime, QStringLiteral("HH:mm"));
    if (!at.isValid())
        return;
    // The bar's text holds no date, so today's is assumed. With 5-minute bars and a last bar at
    // 10:00, a value at 10:04:59 gives 4 and changes that bar; one at 10:05:00 gives 5 and starts
    // the next.
    const qint64 elapsed = QDateTime(now.date(), at).secsTo(now) / 60;
    if (elapsed < interval) {
        // A high or low that cannot be read is replaced by the live value. The open is never
        // changed: a bar with high 101 and low 99 that gets 102.5 ends with high 102.50 and low
        // 99.00.
        const double high = std::max(numberOf(last.high).value_or(*v), *v);
        const double low = std::min(numberOf(last.low).value_or(*v), *v);
        last.close = value;
        last.high = QString::number(high, 'f', 2);
        last.low = QString::number(low, 'f', 2);
        return;
    }
    // The new bar starts at the minute of this value, not on a multiple of the interval: after a
    // quiet spell from 10:00, a value at 10:07:30 opens a bar at 10:07.
    const QTime minute(now.time().hour(), now.time().minute());
    research::CandleChartEntity bar;
    bar.dateTime = minute.toString(QStringLiteral("hh:mmAP"));
    bar.open = bar.high = bar.low = bar.close = value;
    // Appending can move the stored bars, so the reference last must not be used after this.
    m_bars.append(bar);
}

void HomePageController::onHomeScroll(bool pastThreshold) {
    // Scrolling reports many positions; only a crossing of the threshold rebuilds the header.
    if (pastThreshold == m_headerCollapsed)
        return;
    m_headerCollapsed = pastThreshold;
    Q_EMIT updated({QStringLiteral("SliverAppBar")});
}

} // namespace app::page_set
