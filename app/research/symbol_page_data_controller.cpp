/*
 * Gathers what a symbol page shows and announces each change through updated() with the ids of the
 * views to rebuild. start() sets the route key, which the later requests and the quote filter
 * depend on, then sends the feed and chart messages and loads the company data sets one at a time.
 * Live quotes, depth books and chart bars come in through the take methods, while fetched replies
 * pass through loadSet() into a store method chosen by package. Coroutines check that the
 * controller still exists after each wait before they touch its members.
 */
#include "app/research/symbol_page_data_controller.h"

#include "app/connections/socket_messages.h"
#include "app/research/bars_from_ticks.h"

#include <QPointer>
#include <exception>
#include <stdexcept>

namespace app::research {

namespace sm = connections::socket_messages;

namespace {

// Every company view, refreshed together after each data set; the profile stands twice as the
// views were first wired that way and refreshing twice is harmless.
const QStringList kCompanyViews = {QStringLiteral("BuySellPageOverviewAboutUs"),
                                   QStringLiteral("BuySellPageProfile"),
                                   QStringLiteral("BuySellPageFundamentals"),
                                   QStringLiteral("BuySellPageTechnical"),
                                   QStringLiteral("BuySellPageIncomeStatementToggleButtons"),
                                   QStringLiteral("BuySellPageBalanceSheetToggleButtons"),
                                   QStringLiteral("BuySellPageProfile"),
                                   QStringLiteral("BuySellPageNews")};

// Requested in this order. Each path must match a branch of storeL3() exactly, since a reply under
// an unmatched path is dropped without an error.
const QStringList kL3Paths = {QStringLiteral("market/stocks"),
                              QStringLiteral("market/company"),
                              QStringLiteral("company/financials/fundamentals/annual"),
                              QStringLiteral("market/technicals"),
                              QStringLiteral("company/financials/income/quarterly"),
                              QStringLiteral("company/financials/income/annual"),
                              QStringLiteral("company/financials/balance/quarterly"),
                              QStringLiteral("company/financials/balance/annual"),
                              QStringLiteral("news")};

// The same agreement holds between these paths and the branches of storeLp5().
const QStringList kLp5Paths = {QStringLiteral("company/profile/overview"),
                               QStringLiteral("company/fundamentals/key-metrics/annual"),
                               QStringLiteral("market/technicals")};

QString quoted(const QString& key) {
    return u'"' + key + u'"';
}

} // namespace

// The plain feed message is given the key already in double quotes, the two depth messages the
// bare key.
QStringList symbolPageFeedTexts(const QString& routeKey) {
    return {sm::subscribeMarketFeedPlain({quoted(routeKey)}), sm::subscribeMarketByOrder(routeKey),
            sm::subscribeMarketByPrice(routeKey)};
}

QStringList l3SymbolTabs() {
    return {QStringLiteral("Overview"),      QStringLiteral("Market Depth"),
            QStringLiteral("Profile"),       QStringLiteral("Fundamental"),
            QStringLiteral("Technical"),     QStringLiteral("Income Statement"),
            QStringLiteral("Balance Sheet"), QStringLiteral("News")};
}

// Both shorter tab sets are cut from the front of the full list, so an index means the same tab in
// each of them. refreshCompanyTab() relies on this.
QStringList lp5SymbolTabs() {
    return l3SymbolTabs().mid(0, 5);
}

QStringList defaultSymbolTabs() {
    return l3SymbolTabs().mid(0, 2);
}

// The market is the text before the first underscore, so "REG_ABC" gives "REG". Other markets and
// unknown packages get the two default tabs.
QStringList symbolTabsFor(const QString& routeKey, const QString& dataLevel) {
    if (routeKey.section(u'_', 0, 0) != QLatin1String("REG"))
        return defaultSymbolTabs();
    if (dataLevel == QLatin1String("L3"))
        return l3SymbolTabs();
    if (dataLevel == QLatin1String("LP5"))
        return lp5SymbolTabs();
    return defaultSymbolTabs();
}

SymbolPageDataController::SymbolPageDataController(Ports ports, QObject* parent)
    : QObject(parent)
    , m_ports(std::move(ports))
    , m_tabs(defaultSymbolTabs()) {}

bool SymbolPageDataController::online() const {
    return !m_ports.networkAvailable || m_ports.networkAvailable();
}

void SymbolPageDataController::send(const QString& text) const {
    if (m_ports.sendFeed && !text.isEmpty())
        m_ports.sendFeed(text);
}

// The log line carries the prefix that tells the source; the user sees only the message itself.
void SymbolPageDataController::fail(const QString& prefix, const QString& text) {
    if (m_ports.log)
        m_ports.log(prefix + text);
    if (m_ports.toast)
        m_ports.toast(text);
}

QCoro::Task<> SymbolPageDataController::start(QString routeKey) {
    m_routeKey = routeKey;
    const QString market = this->market();
    const QString symbol = symbolOfRouteKey(routeKey);
    // A quote already held for this symbol is kept, so opening the same page again does not fall
    // back to blank figures.
    if (m_quote.marketCode != market || m_quote.symbolCode != symbol)
        m_quote = m_ports.blankQuote ? m_ports.blankQuote(market, symbol)
                                     : connections::blankSymbolQuoteFor(market, symbol, nullptr);
    // Both go out before the new subscriptions below, which they would otherwise cancel.
    send(sm::unsubscribeAllMarketFeed());
    send(sm::unsubscribeAllMarketFeed2());
    requestBuySellCandles();
    // Not awaited: the task starts at once and carries on by itself, so a slow price reply does
    // not hold up the subscriptions or the company data.
    loadHistoricalPrices();
    m_tabs = symbolTabsFor(routeKey, m_ports.dataLevel);
    // The new tab list may be shorter than the last one, so the old index could lie outside it.
    m_tab = 0;
    for (const QString& text : symbolPageFeedTexts(routeKey))
        send(text);
    if (market != QLatin1String("REG"))
        co_return;
    QPointer<SymbolPageDataController> self(this);
    if (m_ports.dataLevel == QLatin1String("L3")) {
        // One request is under way at a time. loadSet() handles refusals and standard exceptions
        // itself, so a failed set does not stop the ones after it.
        for (const QString& path : kL3Paths) {
            co_await loadCompanyDataSet(path);
            // The page may have been closed during the wait; the next pass would then use a
            // destroyed object.
            if (!self)
                co_return;
        }
    } else if (m_ports.dataLevel == QLatin1String("LP5")) {
        for (const QString& path : kLp5Paths) {
            co_await loadCompanyDataLp5Set(path);
            if (!self)
                co_return;
        }
    }
}

void SymbolPageDataController::setIncomePeriodIndex(int index) {
    m_incomePeriod = index;
    Q_EMIT updated({QStringLiteral("BuySellPageIncomeStatementToggleButtons")});
}

void SymbolPageDataController::setBalancePeriodIndex(int index) {
    m_balancePeriod = index;
    Q_EMIT updated({QStringLiteral("BuySellPageBalanceSheetToggleButtons")});
}

// Choosing the current tab again does nothing, so its view is not rebuilt for no reason.
void SymbolPageDataController::selectTab(int index) {
    if (index < 0 || index >= m_tabs.size() || index == m_tab)
        return;
    m_tab = index;
    refreshCompanyTab();
}

void SymbolPageDataController::refreshCompanyTab() {
    // Indexed by tab position, so the order must follow l3SymbolTabs(). The empty entry is "Market
    // Depth", which shows no company data and needs no refresh here.
    static const QStringList ids = {QStringLiteral("BuySellPageOverviewAboutUs"),
                                    QString(),
                                    QStringLiteral("BuySellPageProfile"),
                                    QStringLiteral("BuySellPageFundamentals"),
                                    QStringLiteral("BuySellPageTechnical"),
                                    QStringLiteral("BuySellPageIncomeStatementToggleButtons"),
                                    QStringLiteral("BuySellPageBalanceSheetToggleButtons"),
                                    QStringLiteral("BuySellPageNews")};
    const QString id = ids.value(m_tab);
    if (!id.isEmpty())
        Q_EMIT updated({id});
}

void SymbolPageDataController::takeQuote(const connections::SymbolQuote& quote) {
    // Drops ticks of another symbol, such as a late one from the page shown before; it would
    // replace the header's figures and distort the newest bar.
    if (quote.key() != m_routeKey)
        return;
    m_quote = quote;
    // Each tick extends the newest bar, so the chart and the header move in the same frame.
    if (m_ports.now)
        updateBuySellCandleFromTick(m_bars.bars, quote.lastTradePrice, m_ports.now(),
                                    timeFrameBarMinutes(m_timeFrame));
    Q_EMIT updated(
        {QStringLiteral("BuySellPageSymbolStream"), QStringLiteral("BuySellPageCandleChart")});
}

// No key is compared here, so the caller must pass only books of the page's symbol. Both depths
// raise the same id, as one view shows them.
void SymbolPageDataController::takeDepth(bool byPrice, const connections::MarketDepthBook& book) {
    (byPrice ? m_byPrice : m_byOrder) = book;
    Q_EMIT updated({QStringLiteral("BuySellPageMboList")});
}

void SymbolPageDataController::takeChartBars(const ChartBarList& bars) {
    m_bars = bars;
    // Ticks raise the same view id as a full reply, so this counter is how a view can tell a new
    // set of bars from a changed newest one.
    ++m_barsRevision;
    Q_EMIT updated({QStringLiteral("BuySellPageCandleChart")});
}

void SymbolPageDataController::setTimeFrameIndex(int index) {
    if (index < 0 || index >= chartTimeFrameLabels().size() || index == m_timeFrame)
        return;
    // "Candle" picks candles at 15 minutes, unless candles are shown already.
    constexpr int kCandle = 1, kFifteenMinutes = 4;
    // The stored index never becomes 1: from 0, choosing 1 stores 4, and with 4 or another candle
    // interval showing, choosing 1 returns here and keeps that interval.
    if (index == kCandle && m_timeFrame > kCandle)
        return;
    m_timeFrame = index == kCandle ? kFifteenMinutes : index;
    requestBuySellCandles();
    Q_EMIT updated(
        {QStringLiteral("BuySellPageChartButton"), QStringLiteral("BuySellPageCandleChart")});
}

// Does nothing before start() has set a route key, so a chart link that comes up early sends no
// request without a symbol.
void SymbolPageDataController::requestBuySellCandles() {
    // The old bars stay until the reply replaces them.
    if (m_ports.sendChart && !m_routeKey.isEmpty())
        m_ports.sendChart(candlesRequestMessage(symbolOfRouteKey(m_routeKey),
                                                timeFrameIntervalCode(m_timeFrame)));
}

void SymbolPageDataController::onChartLinkChanged(bool up) {
    // The exchange has to come first, so that a link going down is recorded as well. For up, up,
    // down, up only the first and the last call ask for bars.
    if (std::exchange(m_chartLinkUp, up) || !up)
        return;
    requestBuySellCandles();
}

QCoro::Task<> SymbolPageDataController::loadHistoricalPrices() {
    if (!online() || !m_ports.fetchHistorical)
        co_return;
    QPointer<SymbolPageDataController> self(this);
    // The copy lives in the coroutine's frame, so the function and whatever it captured outlast
    // the controller if the page closes while the reply is awaited.
    const HistoricalFetch fetch = m_ports.fetchHistorical;
    const HistoricalPricesRequest request =
        historicalPricesRequestFor(m_ports.historicalUrl, m_routeKey);
    try {
        const HistoricalPricesResponse reply = co_await fetch(request);
        if (!self)
            co_return;
        if (reply.success) {
            m_historical = reply;
            Q_EMIT updated({QStringLiteral("HistoricalPricesTable")});
        } else if (m_ports.toast) {
            // A refused request leaves the prices shown before in place and only tells the user
            // why.
            m_ports.toast(reply.msg);
        }
    } catch (const std::exception& e) {
        if (self)
            fail(QStringLiteral("SymbolHistoricalPricesController "), QString::fromUtf8(e.what()));
    }
}

// Shared by both packages, which differ in reply type, fetch function and store method. The path
// and the function are taken by value because the coroutine still needs them after the caller's
// arguments are gone.
template <class Reply>
QCoro::Task<> SymbolPageDataController::loadSet(
    QString path, std::function<QCoro::Task<Reply>(CompanyDataRequest)> fetch,
    void (SymbolPageDataController::*store)(const QString&, const Reply&)) {
    if (!online() || !fetch)
        co_return;
    QPointer<SymbolPageDataController> self(this);
    // The symbol is read before the wait, so the request names the one current when the load
    // began.
    CompanyDataRequest request{m_ports.url, path, symbolOfRouteKey(m_routeKey)};
    try {
        const Reply reply = co_await fetch(std::move(request));
        if (!self)
            co_return;
        if (!reply.success) {
            if (m_ports.toast)
                m_ports.toast(reply.msg);
            co_return;
        }
        (this->*store)(path, reply);
        Q_EMIT updated(kCompanyViews);
    } catch (const std::exception& e) {
        if (self)
            fail(QStringLiteral("VozirodIzizeController "), QString::fromUtf8(e.what()));
    }
}

QCoro::Task<> SymbolPageDataController::loadCompanyDataSet(QString path) {
    return loadSet<CompanyDataResponse>(std::move(path), m_ports.fetchL3,
                                        &SymbolPageDataController::storeL3);
}

QCoro::Task<> SymbolPageDataController::loadCompanyDataLp5Set(QString path) {
    return loadSet<CompanyDataLp5Response>(std::move(path), m_ports.fetchLp5,
                                           &SymbolPageDataController::storeLp5);
}

void SymbolPageDataController::storeL3(const QString& path, const CompanyDataResponse& r) {
    if (path == QLatin1String("market/stocks")) {
        // A successful reply can still hold no stock. first() needs a non-empty list, so this
        // throws to loadSet(), which reports the text and leaves the earlier quote as it was.
        if (r.stocks.isEmpty())
            throw std::runtime_error("No stock quote for the symbol");
        m_stock = r.stocks.first();
    } else if (path == QLatin1String("market/company")) {
        m_profile = r.companyProfile;
    } else if (path == QLatin1String("company/financials/fundamentals/annual")) {
        // The series is read first so that a failing one leaves the statement as it was.
        auto series = metricSeriesOfRow<PeriodEntity, FieldEntity>(
            r.fundamentals.periods, r.fundamentals.rows, QStringLiteral("Dividend Per Share"),
            [](const PeriodEntity& p) { return p.year; },
            [](const FieldEntity& f) { return f.label; },
            [](const FieldEntity& f) { return f.values; });
        m_fundamentals = r.fundamentals;
        m_dividends = std::move(series);
    } else if (path == QLatin1String("market/technicals")) {
        m_technicals = r.technicals;
        Q_EMIT updated({QStringLiteral("BuySellPageTechnical")});
    } else if (path == QLatin1String("company/financials/income/quarterly")) {
        m_incomeQuarterly = r.financialStatement;
    } else if (path == QLatin1String("company/financials/income/annual")) {
        // Read before either member is assigned, so that the annual statement and its profit
        // series change together or not at all. Only this branch fills the profit series.
        auto series = metricSeriesOfRow<StatementPeriod, StatementRow>(
            r.financialStatement.periods, r.financialStatement.rows,
            QStringLiteral("Profit after taxation"),
            [](const StatementPeriod& p) { return p.year; },
            [](const StatementRow& s) { return s.label; },
            [](const StatementRow& s) { return s.values; });
        m_incomeAnnual = r.financialStatement;
        m_profits = std::move(series);
    } else if (path == QLatin1String("company/financials/balance/quarterly")) {
        m_balanceQuarterly = r.financialStatement;
    } else if (path == QLatin1String("company/financials/balance/annual")) {
        m_balanceAnnual = r.financialStatement;
    } else if (path == QLatin1String("news")) {
        m_news = r.news;
    }
}

// Fills the same profile, technicals and dividend members as storeL3(), so views read them alike
// for both packages.
void SymbolPageDataController::storeLp5(const QString& path, const CompanyDataLp5Response& r) {
    if (path == QLatin1String("company/profile/overview")) {
        m_profile = r.companyProfile;
    } else if (path == QLatin1String("company/fundamentals/key-metrics/annual")) {
        // Periods are plain strings here, so the period reader returns its argument. As in
        // storeL3(), the series comes first so that a failure leaves the key metrics and dividends
        // unchanged.
        auto series = metricSeriesOfRow<QString, KeyMetricRow>(
            r.keyMetrics.periods, r.keyMetrics.rows, QStringLiteral("Dividend Per Share"),
            [](const QString& p) { return p; }, [](const KeyMetricRow& k) { return k.name; },
            [](const KeyMetricRow& k) { return k.values; });
        m_keyMetrics = r.keyMetrics;
        m_dividends = std::move(series);
    } else if (path == QLatin1String("market/technicals")) {
        m_technicals = r.technicals;
        Q_EMIT updated({QStringLiteral("BuySellPageTechnical")});
    }
}

} // namespace app::research
