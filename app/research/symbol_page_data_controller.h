#pragma once

#include "app/connections/symbol_quote.h"
#include "app/research/chart_bars.h"
#include "app/research/company_data.h"
#include "app/research/historical_prices.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <qcoro/qcorotask.h>

namespace app::research {

// The page-set symbol page's tab titles, in order.
QStringList l3SymbolTabs();
QStringList lp5SymbolTabs();
QStringList defaultSymbolTabs();
// Only regular-market symbols open company data, and only for the "L3" and "LP5" packages.
QStringList symbolTabsFor(const QString& routeKey, const QString& dataLevel);
// What the symbol page subscribes for its route key: the quote and both depths. A page closed
// over it sends these again as the user comes back.
QStringList symbolPageFeedTexts(const QString& routeKey);

// Everything the page-set symbol page ("/BuySell") shows for one "<market>_<symbol>" key: the
// live quote and depth books, the bars, the yearly price ranges and the company data sets of
// the user's package. Views rebuild on `updated` by the ids they show.
class SymbolPageDataController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SymbolPageDataController)
public:
    using L3Fetch = std::function<QCoro::Task<CompanyDataResponse>(CompanyDataRequest)>;
    using Lp5Fetch = std::function<QCoro::Task<CompanyDataLp5Response>(CompanyDataRequest)>;
    using HistoricalFetch =
        std::function<QCoro::Task<HistoricalPricesResponse>(HistoricalPricesRequest)>;
    struct Ports {
        std::function<bool()> networkAvailable; // null: always online
        QString dataLevel;                      // the session record's package level
        L3Fetch fetchL3;
        Lp5Fetch fetchLp5;
        HistoricalFetch fetchHistorical;
        QString url;           // the company data endpoint
        QString historicalUrl; // the yearly price ranges endpoint
        std::function<bool(const QString&)> sendFeed;
        std::function<bool(const QString&)> sendChart;
        std::function<void(const QString&)> toast;
        std::function<void(const QString&)> log;
        // The local time of a tick that extends the bars; null: ticks leave the bars alone.
        std::function<QDateTime()> now;
        // The regular market's current phase name; null: no phase known.
        std::function<QString()> marketPhase;
        // The quote a symbol shows before its first tick (its name and price band); null: one
        // with the codes and zero figures.
        std::function<connections::SymbolQuote(const QString& market, const QString& symbol)>
            blankQuote;
    };

    explicit SymbolPageDataController(Ports ports, QObject* parent = nullptr);

    // Stops the previous page's feeds, asks for bars and prices, subscribes the symbol and
    // then loads the company data sets one after the other.
    QCoro::Task<> start(QString routeKey);

    QString routeKey() const { return m_routeKey; }
    QString market() const { return m_routeKey.section(u'_', 0, 0); }
    const QStringList& tabs() const { return m_tabs; }
    int tabSelection() const { return m_tab; }
    void selectTab(int index);

    const connections::SymbolQuote& liveQuote() const { return m_quote; }
    // A tick of the page's own symbol replaces the quote; others are ignored.
    void takeQuote(const connections::SymbolQuote& quote);
    const connections::MarketDepthBook& depthBook(bool byPrice) const {
        return byPrice ? m_byPrice : m_byOrder;
    }
    void takeDepth(bool byPrice, const connections::MarketDepthBook& book);

    const ChartBarList& chartBars() const { return m_bars; }
    // Raised whenever the bars are replaced as a whole; a tick leaves it and changes only the
    // newest bar or adds one.
    quint64 chartBarsRevision() const { return m_barsRevision; }
    void takeChartBars(const ChartBarList& bars);
    int timeFrameIndex() const { return m_timeFrame; }
    // A chip of the time-frame bar: "Candle" (1) gives candles at "15m" (4) unless candles are
    // shown already; the old bars stay until the reply.
    void setTimeFrameIndex(int index);
    void requestBuySellCandles();
    // The chart server's link came up (again): a request made while it was down was lost, so
    // the chart asks once more. A link that stays up or goes down asks nothing.
    void onChartLinkChanged(bool up);

    const HistoricalPricesResponse& historicalPrices() const { return m_historical; }
    QCoro::Task<> loadHistoricalPrices();

    const StockQuote& stockQuote() const { return m_stock; }
    const CompanyProfile& companyProfile() const { return m_profile; }
    const KeyMetrics& keyMetrics() const { return m_keyMetrics; }
    const QList<TechnicalIndicator>& technicals() const { return m_technicals; }
    const FundamentalsStatement& fundamentals() const { return m_fundamentals; }
    const FinancialStatement& income(bool quarterly) const {
        return quarterly ? m_incomeQuarterly : m_incomeAnnual;
    }
    const FinancialStatement& balance(bool quarterly) const {
        return quarterly ? m_balanceQuarterly : m_balanceAnnual;
    }
    // The "Quarterly" (0) / "Annually" toggles of the two statement tabs, each raising only its
    // own tab's id.
    int incomePeriodIndex() const { return m_incomePeriod; }
    int balancePeriodIndex() const { return m_balancePeriod; }
    void setIncomePeriodIndex(int index);
    void setBalancePeriodIndex(int index);
    const QList<NewsItem>& news() const { return m_news; }
    const QList<DividendPerShareEntity>& dividendSeries() const { return m_dividends; }
    const QList<DividendPerShareEntity>& profitSeries() const { return m_profits; }
    QString dataLevel() const { return m_ports.dataLevel; }
    QString marketPhase() const { return m_ports.marketPhase ? m_ports.marketPhase() : QString(); }

    QCoro::Task<> loadCompanyDataSet(QString path);
    QCoro::Task<> loadCompanyDataLp5Set(QString path);

Q_SIGNALS:
    void updated(const QStringList& ids);

private:
    bool online() const;
    void fail(const QString& prefix, const QString& text);
    // One data set: fetched when online, a refusal toasted, a failure logged and toasted, else
    // stored by its path and every company view refreshed.
    template <class Reply>
    QCoro::Task<> loadSet(QString path, std::function<QCoro::Task<Reply>(CompanyDataRequest)> fetch,
                          void (SymbolPageDataController::*store)(const QString&, const Reply&));
    void storeL3(const QString& path, const CompanyDataResponse& r);
    void storeLp5(const QString& path, const CompanyDataLp5Response& r);
    void refreshCompanyTab();
    void send(const QString& text) const;

    Ports m_ports;
    QString m_routeKey;
    bool m_chartLinkUp = false;
    QStringList m_tabs;
    int m_tab = 0;
    int m_timeFrame = 0;
    int m_incomePeriod = 0;
    int m_balancePeriod = 0;
    connections::SymbolQuote m_quote;
    connections::MarketDepthBook m_byPrice, m_byOrder;
    ChartBarList m_bars;
    quint64 m_barsRevision = 0;
    HistoricalPricesResponse m_historical;
    StockQuote m_stock;
    CompanyProfile m_profile;
    KeyMetrics m_keyMetrics;
    QList<TechnicalIndicator> m_technicals;
    FundamentalsStatement m_fundamentals;
    FinancialStatement m_incomeQuarterly, m_incomeAnnual, m_balanceQuarterly, m_balanceAnnual;
    QList<NewsItem> m_news;
    QList<DividendPerShareEntity> m_dividends, m_profits;
};

} // namespace app::research
