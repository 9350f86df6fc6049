#pragma once

#include "app/research/chart_bars.h"
#include "app/research/company_data.h"
#include "app/research/historical_prices.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace engine {
class Clock;
}

namespace app::orders {

// The company figures the Detailed Buy / Sell panel shows next to its ticket.
struct DetailedCompanyInfo {
    research::StockQuote stock;
    research::CompanyProfile profile;
    research::KeyMetrics keyMetrics;
    QList<research::TechnicalIndicator> technicals;
    research::FundamentalsStatement fundamentals;
    research::FinancialStatement incomeQuarterly, incomeAnnual, balanceQuarterly, balanceAnnual;
    QList<research::NewsItem> news;
    QList<research::DividendPerShareEntity> dividendPerShare, profitAfterTaxation;
    research::HistoricalPricesResponse historical;
};
// Every figure back to its blank form ("0.00" texts, empty lists).
inline DetailedCompanyInfo emptyDetailedBuySellCompanyInfo() {
    return {};
}

// The research data sets one package level asks for ("L3": nine, "LP5": three, others none).
QStringList detailedCompanySetPaths(const QString& userLevel);

// The company data of the Detailed Buy / Sell panel's symbol. A load for the symbol already
// loaded sends nothing; a reply that arrives after the symbol changed is dropped, so a slow
// answer never puts one company's figures under another's name.
class DDetailedBuySellController : public QObject {
    Q_OBJECT
public:
    using L3Fetch =
        std::function<QCoro::Task<research::CompanyDataResponse>(research::CompanyDataRequest)>;
    using Lp5Fetch =
        std::function<QCoro::Task<research::CompanyDataLp5Response>(research::CompanyDataRequest)>;
    using HistoricalFetch = std::function<QCoro::Task<research::HistoricalPricesResponse>(
        research::HistoricalPricesRequest)>;
    struct Ports {
        std::function<bool()> networkAvailable;
        std::function<QString()> userLevel;
        L3Fetch fetchL3;
        Lp5Fetch fetchLp5;
        HistoricalFetch fetchHistorical;
        QString url;           // the company data endpoint
        QString historicalUrl; // the yearly price ranges endpoint
        std::function<void(const QString&)> log;
        // Copies the sign-in cookies to an endpoint's path before it is called.
        std::function<void(const QString&)> copyCookies;
        // The candles request out on the chart server (false: not delivered), after the
        // workspace has been told that the next bar replies are this window's.
        std::function<bool(const QString&)> sendChart;
        // The window closed: the chart server's replies may go back to the index chart.
        std::function<void()> releaseChart;
        // "Now" of each tick that extends the bars; none: the system clock.
        engine::Clock* clock = nullptr;
    };

    // The window's two right-hand columns, in logical pixels, and their limits.
    static constexpr double kTicketWidth = 400, kTicketMin = 300, kTicketMax = 600;
    static constexpr double kDepthWidth = 330, kDepthMin = 240, kDepthMax = 560;

    explicit DDetailedBuySellController(Ports ports, QObject* parent = nullptr);

    QString symbol() const { return m_symbol; }
    bool isLoading() const { return m_loading; }
    int changeCount() const { return m_changes; }
    const DetailedCompanyInfo& company() const { return m_info; }

    // Loads the yearly price ranges and every data set of the user's level for a bare symbol.
    QCoro::Task<> loadDetailedCompanyData(QString symbol);

    // The chart: candles (type 0) or line (1), the interval's position in the desktop table.
    int chartType() const { return m_chartType; }
    int chartIntervalIndex() const { return m_chartInterval; }
    QString chartIntervalCode() const;
    const research::ChartBarList& bars() const { return m_bars; }
    // Empties the bars and asks the chart server for the symbol's bars at the chosen interval;
    // nothing without a symbol.
    void requestDetailedCandles(const QString& symbol);
    // Again for the last symbol asked (after the chart socket came back).
    void requestDetailedCandlesAgain();
    // Requests of an earlier session are not answered any more.
    void forgetUnansweredCandles() { m_unanswered = 0; }
    void setChartType(int type);
    void setChartIntervalIndex(int index);
    // An interval chip: candles at that interval, asked once; nothing when already shown.
    void selectDetailedChartInterval(int index);
    // A bar reply routed here. Replies carry no symbol: while a newer request of this window is
    // still unanswered, an older answer is dropped (false), so a slow reply never draws one
    // symbol's bars under another's name. The chart server answers in order.
    bool takeChartBars(const research::ChartBarList& bars);
    QString chartSymbol() const { return m_chartSymbol; }
    // The window closed: the chart has no symbol any more, and when it was the last to ask the
    // index chart gets its bars back.
    void releaseDetailedChart();

    // A new last price of the chart's symbol: it extends the newest bar until a bar length has
    // passed since the first tick of that bar, then starts a bar labelled with the time "HH:mm".
    // Nothing changes for a price that is not above 0 or before the first bars arrived.
    bool applyLastPriceToDetailedBars(const QString& lastPrice);
    std::optional<QDateTime> barStartTime() const { return m_barStart; }

    double ticketColumnWidth() const { return m_ticketWidth; }
    double depthColumnWidth() const { return m_depthWidth; }
    // A resize handle dragged by dx: the column on its right gives up dx, within its limits.
    void dragTicketHandle(double dx);
    void dragDepthHandle(double dx);
    // 0 Outstanding, 1 Trade Logs, 2 Activity Logs.
    int ordersTab() const { return m_ordersTab; }
    void setOrdersTab(int tab);

Q_SIGNALS:
    // After every finished load; the views rebuild.
    void changed();
    void barsChanged();
    void columnsChanged();
    void ordersTabChanged();

private:
    QCoro::Task<> loadDetailedL3Set(QString symbol, QString path);
    QCoro::Task<> loadDetailedLp5Set(QString symbol, QString path);
    // One data set: fetched, dropped when the symbol changed meanwhile, failures logged, else
    // stored by its path.
    template <class Reply>
    QCoro::Task<>
    loadDetailedSet(QString symbol, QString path,
                    std::function<QCoro::Task<Reply>(research::CompanyDataRequest)> fetch,
                    std::function<void(const QString&, const Reply&)> store);
    void storeL3(const QString& path, const research::CompanyDataResponse& r);
    void storeLp5(const QString& path, const research::CompanyDataLp5Response& r);
    QCoro::Task<> loadDetailedHistorical(QString symbol);
    void bump();
    void log(const QString& line) const;

    Ports m_ports;
    QString m_symbol;
    bool m_loading = false;
    int m_changes = 0;
    DetailedCompanyInfo m_info;
    // A line chart of "15m" until the user picks otherwise.
    int m_chartType = 1;
    int m_chartInterval = 2;
    QString m_chartSymbol;
    int m_unanswered = 0;
    research::ChartBarList m_bars;
    std::optional<QDateTime> m_barStart;
    double m_ticketWidth = kTicketWidth;
    double m_depthWidth = kDepthWidth;
    int m_ordersTab = 0;
};

} // namespace app::orders
