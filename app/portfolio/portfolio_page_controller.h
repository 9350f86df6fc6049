#pragma once

#include "app/portfolio/portfolio_records.h"
#include "app/portfolio/position_rows.h"

#include <QHash>
#include <QJsonArray>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace app::portfolio {

class PortfolioService;

// The page set's portfolio page: the summary, the open positions and the holdings of the account
// in its field. Each list is replaced only by a successful reply of its own load.
class PortfolioPageController : public QObject {
    Q_OBJECT
public:
    enum PositionsTab { OpenPositions = 0, Holdings = 1 };
    // What the graphic view's allocation shows, by its "mktType".
    enum AllocationKind { RegularAllocation = 0, FutureAllocation = 1, LeverageAllocation = 2 };
    enum AllocationTab { LeverageTab = 0, FutureTab = 1 };

    struct Deps {
        std::shared_ptr<PortfolioService> service;
        QString summaryPath;
        QString openPositionsPath;
        QString collateralPath;
        // "/reports/asset-detail-perc".
        QString assetsPath;
        // Without a connection no load asks anything and nothing is shown.
        std::function<bool()> isOnline;
        // The account is one of the signed-in user's.
        std::function<bool(const QString&)> isOwnAccount;
        std::function<bool(const QString&)> isFutureSymbol;
        std::function<void(const QString&)> sendOnFeedServer;
        std::function<void(const QString&)> toast;
        std::function<void(const QString&)> log;
        // The loading overlay; loads that overlap show it once.
        std::function<void(bool)> showLoading;
        std::function<void()> hideKeyboard;
    };

    explicit PortfolioPageController(Deps deps, QObject* parent = nullptr);
    // The page's close: its "subMf2" rows are given back ("unSubMf2").
    ~PortfolioPageController() override;
    // Gives back the short-quote keys this page subscribed (and only those), once; nothing is
    // subscribed afterwards. The page below then asks for its own rows again.
    void releaseFeed();
    // The keys the page holds on the short-quote feed, in the order first subscribed.
    const QStringList& streamKeys() const { return m_streamKeys; }

    static const QStringList& positionsTabLabels();
    // "LEV", "FUTURE": the graphic view's tabs on the open positions.
    static const QStringList& allocationTabLabels();
    // The allocation block's title of each kind.
    static QString allocationTitle(int kind);
    static QString allocationMarketType(int kind);
    // The symbols' feed keys, each once in list order; holdings are always "REG_".
    QStringList subscriptionKeys(const QList<PortfolioOpenPositionEntity>& positions,
                                 bool holdings) const;

    QString accountInput;
    int positionsTab() const { return m_tab; }
    const AccountSummaryResponse& summary() const { return m_summary; }
    const PortfolioPositionsResult& openPositions() const { return m_open; }
    const PortfolioPositionsResult& holdings() const { return m_holdings; }
    // The list of the shown tab.
    const PortfolioPositionsResult& shownPositions() const {
        return m_tab == Holdings ? m_holdings : m_open;
    }
    // The feed keys of the shown list, as its load subscribed them.
    QStringList shownFeedKeys() const {
        return subscriptionKeys(shownPositions().positions, m_tab == Holdings);
    }

    const PositionChips& chips() const { return m_chips; }
    void toggleHoldingsChip(int chip);
    // The shown tab's positions that pass the chips, by symbol in natural order ("A9" before
    // "A10").
    QList<PortfolioOpenPositionEntity> visiblePositions() const;

    // Starts on the route's tab; `account` is the Account tab's field, else the default account.
    void startPortfolioPage(int tab, const QString& account);
    QCoro::Task<> reloadPortfolioPage();
    QCoro::Task<> loadPortfolioAccountSummary();
    QCoro::Task<> loadPortfolioOpenPositions();
    QCoro::Task<> loadPortfolioCollateral();
    QCoro::Task<> switchPortfolioPositionsTab(int tab);
    QCoro::Task<> selectPortfolioPositionsTab(int tab);
    // The "Get" button: the summary and the shown tab's list are always asked again.
    QCoro::Task<> refreshPortfolioFromAccountRow();

    // The view toggle: 0 the position list, 1 the allocation charts.
    int graphicView() const { return m_graphicView; }
    QCoro::Task<> setPortfolioGraphicView(int view);
    int allocationTab() const { return m_allocationTab; }
    // Holdings show the regular market's allocation; open positions that of the chosen tab.
    int currentAllocationKind() const;
    const AssetAllocationResult& allocation() const { return m_allocation; }
    QCoro::Task<> loadPortfolioAssetsDetails(int kind);
    // The "LEV"/"FUTURE" tab bar changed: the block empties at once, and a real change of tab
    // loads that tab's allocation.
    QCoro::Task<> onAllocationTabChanged(int tab);

    // Short feed rows [symbol, market, volume, change, last] while the page shows: a snapshot
    // fills the shown tab's live prices.
    void onShortRows(const QJsonArray& rows);
    // The short-stream holder's newest row: the cards follow the regular market's row of their
    // symbol (they subscribe "REG_" keys); a price that does not read is ignored.
    void onShortStreamRow(const QString& market, const QString& symbol,
                          const QString& lastTradePrice, const QString& netChange = {},
                          const QString& netChangePercentage = {});
    // What a card is priced at: the live price, else the report's last price, else the
    // previous close.
    double positionPrice(const PortfolioOpenPositionEntity& e) const;
    // The newest short quote of the position's symbol on the shown tab, or null before one came.
    const PositionQuote* positionQuote(const PortfolioOpenPositionEntity& e) const;
    // The feed came back: the shown tab's symbols are subscribed again as regular-market keys.
    void resubscribePortfolio();

Q_SIGNALS:
    void updated(const QStringList& ids);

private:
    bool canLoad(bool sayWhy) const;
    QCoro::Task<> loadPositions(bool holdings);
    void subscribeStreams(const QStringList& keys);

    Deps m_d;
    AccountSummaryResponse m_summary;
    PortfolioPositionsResult m_open;
    PortfolioPositionsResult m_holdings;
    // Live last prices by symbol, one map per tab; emptied by each load of that tab's list.
    QHash<QString, PositionQuote> m_quotes[2];
    PositionChips m_chips = kDefaultChips;
    int m_tab = OpenPositions;
    int m_graphicView = 0;
    int m_allocationTab = LeverageTab;
    AssetAllocationResult m_allocation;
    bool m_holdingsListShown = true;
    QStringList m_streamKeys;
    bool m_feedReleased = false;
};

} // namespace app::portfolio
