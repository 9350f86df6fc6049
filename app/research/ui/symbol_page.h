#pragma once

#include <QColor>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class QAbstractButton;
class QToolButton;

namespace engine {
class Clock;
}
namespace app::core {
class LogoImageCache;
}
namespace app::ui_kit::ui {
class PriceChart;
class SymbolLogo;
} // namespace app::ui_kit::ui

namespace app::research {
class SymbolPageDataController;
}

namespace app::research::ui {

class BestBidOfferCard;
class ColumnChartCard;
class CompanyProfileTabView;
class FundamentalsTabView;
class MarketDepthSection;
class NewsTabView;
class StatementTabView;
class SymbolHeaderCard;
class TechnicalRatingsView;
class EquityProfileCard;
class ReturnsStrip;

// The page-set symbol page: the symbol's quote card, its chart with the time-frame bar, the
// tabs of the user's package and the Buy and Sell buttons that open the order form.
class SymbolPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SymbolPage)
public:
    using Navigate = std::function<void(const QString& route, const QVariant& arguments)>;
    SymbolPage(std::shared_ptr<SymbolPageDataController> controller, engine::Clock& clock,
               Navigate navigate, QWidget* parent = nullptr);
    ~SymbolPage() override;
    // The app bar's leading back arrow, shown once there is a page to go back to.
    void setBack(std::function<void()> back);
    // The plus button's rule: puts the symbol into the favourites and gives the text to show.
    using AddToFavourites = std::function<QString(const QString& market, const QString& code)>;
    void setAddToFavourites(AddToFavourites add);
    // The window's logo cache for the symbol's logo in the quote card (without one, letters),
    // and the logo address of a symbol code for a quote that carries none.
    using LogoUrlFor = std::function<QString(const QString& symbolCode)>;
    void setLogoCache(core::LogoImageCache* cache, LogoUrlFor urlFor);
    static constexpr int kSuccessDialogMs = 3100;

private:
    void onUpdated(const QStringList& ids);
    void addToFavourites();
    QWidget* buildHeader();
    QWidget* buildChart(engine::Clock& clock, QWidget* parent);
    QWidget* buildOverview(QWidget* page);
    QWidget* buildTabPage(const QString& title);
    void showQuote();
    void showTimeFrame();
    void showBars();
    // What a chart was last given: the bars' revision and their number.
    struct ChartBarsShown {
        bool valid = false;
        quint64 revision = 0;
        qsizetype bars = 0;
    };
    void showBarsIn(ui_kit::ui::PriceChart* chart, ChartBarsShown& shown);
    void showHistorical();
    void showDepth();
    void showCompany();
    void showSeriesCharts();
    void showStatement(bool income);

    std::shared_ptr<SymbolPageDataController> m_c;
    Navigate m_navigate;
    std::function<void()> m_back;
    AddToFavourites m_addToFavourites;
    QAbstractButton* m_backButton = nullptr;
    QLabel* m_title = nullptr;
    SymbolHeaderCard* m_quoteCard = nullptr;
    core::LogoImageCache* m_logoCache = nullptr;
    LogoUrlFor m_logoUrlFor;
    QWidget* m_timeFrames = nullptr;
    QStackedWidget* m_charts = nullptr;
    ui_kit::ui::PriceChart* m_line = nullptr;
    ui_kit::ui::PriceChart* m_candles = nullptr;
    QColor m_lineColour;
    ChartBarsShown m_lineBars;
    ChartBarsShown m_candlesBars;
    QTabBar* m_tabBar = nullptr;
    QStackedWidget* m_pages = nullptr;
    QTableWidget* m_keyStatistics = nullptr;
    MarketDepthSection* m_depthByPrice = nullptr;
    MarketDepthSection* m_depthByOrder = nullptr;
    CompanyProfileTabView* m_profile = nullptr;
    FundamentalsTabView* m_fundamentals = nullptr;
    TechnicalRatingsView* m_technicals = nullptr;
    StatementTabView* m_income = nullptr;
    StatementTabView* m_balance = nullptr;
    int m_incomePeriod = 0;
    int m_balancePeriod = 0;
    NewsTabView* m_news = nullptr;
    BestBidOfferCard* m_bestBidOffer = nullptr;
    ReturnsStrip* m_returns = nullptr;
    EquityProfileCard* m_equity = nullptr;
    ColumnChartCard* m_profitChart = nullptr;
    ColumnChartCard* m_dividendChart = nullptr;
    engine::Clock& m_clock;
};

} // namespace app::research::ui
