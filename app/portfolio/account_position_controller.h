#pragma once

#include "app/accounts/account_codes.h"
#include "app/accounts/account_lookup.h"
#include "app/core/log/dev_log.h"
#include "app/portfolio/portfolio_ports.h"
#include "app/portfolio/portfolio_repositories.h"
#include "app/portfolio/position_rows.h"
#include "app/portfolio/sector_wise.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>

namespace engine {
class Clock;
}
namespace app::connections {
struct SymbolQuote;
}

namespace app::portfolio {

// The endpoint paths (prefix included) of the six loads.
struct AccountPositionPaths {
    QString summary;       // /client/position
    QString openPositions; // /reports/portfolio-open-position
    QString holdings;      // /reports/portfolio-collateral
    QString assets;        // /reports/asset-detail-perc
};

struct AccountPositionDeps {
    std::shared_ptr<PortfolioService> service;
    accounts::AccountCodeSource* accounts = nullptr;
    FeedSender* feed = nullptr;               // none: subscriptions are not sent
    const SymbolDirectory* symbols = nullptr; // none: every symbol is a regular one
    engine::Clock* clock = nullptr;
    core::DevLog log;
    AccountPositionPaths paths;
    std::function<bool()> networkAvailable;                    // none: online
    std::function<void(const QString& path)> copyCookiesTo;    // login cookies to an endpoint
    accounts::AccountDirectoryController* directory = nullptr; // the dealer's client directory
};

// The desktop Account Position panel's controller: one account's summary, open positions,
// holdings and allocations, priced live from the feed. One per application instance; it is
// closed with the signed-in route, and its close step drops everything of the account.
class DAccountPosition : public QObject {
    Q_OBJECT
public:
    static inline const QString kSelectAccount = QStringLiteral("Select an account");
    static inline const QString kNotValid = QStringLiteral("Account No is not valid");
    static inline const QString kNoInternet = QStringLiteral("No internet connection");
    static inline const QString kVolumeZero = QStringLiteral("Volume cannot be zero");
    static inline const QString kDirectoryNotLoaded =
        QStringLiteral("Client directory not loaded yet — open Account List or retry.");

    // What Enter or a pick in a name, e-mail, CNIC or mobile field came to.
    struct LookupResolution {
        enum Outcome { nothing, refused, selected, severalMatch } outcome = nothing;
        QList<accounts::ClientDirectoryEntry> matches; // several: for the picker
    };

    explicit DAccountPosition(AccountPositionDeps deps, QObject* parent = nullptr);
    ~DAccountPosition() override;

    // Registry hooks: start follows the account list; close forgets the account's data.
    void onStart();
    void onClose();

    QString accountText() const { return m_accountText; }
    // The account whose figures are shown (normalised); rows, "Liquidate" and the detail dialog
    // belong to it. A typed account replaces it only once one of its loads succeeded.
    QString shownAccount() const { return m_shownAccount; }
    // The name, e-mail, CNIC and mobile beside the account code.
    const accounts::AccountLookupFields& lookupFields() const { return m_lookup; }
    // With exactly one account code, the directory row of that code fills the lookup fields.
    void prefillSingleAccount();
    void setAccountText(const QString& text) { m_accountText = text; }
    // A lookup field was edited ("code", "name", "email", "cnic" or "mobile"): when the client
    // directory yields exactly one client for the text, the account code and the other fields
    // take that client's values. Nothing happens for an empty text or while filling.
    void lookupAccountField(const QString& field, const QString& text);
    // Enter or a pick in a lookup field: a single match is selected (and loaded), several go to
    // the picker, none or an unloaded directory say so on the error line. `detail` (a CNIC)
    // narrows the matches when any is left.
    LookupResolution resolveLookupField(const QString& field, const QString& text,
                                        const QString& detail = {});
    // What a name, e-mail, CNIC or mobile field suggests for the typed text; nothing while the
    // user has exactly one account.
    QList<accounts::SuggestionItem> lookupSuggestions(const QString& field,
                                                      const QString& typed) const;
    // The chosen client's code and details fill the row, and the account is loaded.
    void selectDirectoryAccount(const accounts::ClientDirectoryEntry& entry);

    const accounts::AccountCodeList& clientList() const { return m_clientList; }
    const AccountSummary& summary() const { return m_summary; }
    // The summary with the holdings' value and P/L, the leverage P/L and the net worth moved by
    // the live prices since the positions' replies.
    AccountSummary liveSummary() const;
    const QList<PortfolioOpenPositionEntity>& openPositions() const { return m_open; }
    const QList<PortfolioOpenPositionEntity>& holdings() const { return m_holdings; }
    const QList<AssetAllocationRow>& allocation(int type) const; // 0 REG, 1 FUT, 2 LEV
    // The allocation rows of the type at the live prices.
    QList<AssetAllocationRow> liveAllocation(int type) const;
    const QSet<QString>& heldSymbols() const { return m_held; }
    const LivePrices& livePrices() const { return m_live; }
    int priceRevision() const { return m_priceRevision; }
    bool busy() const { return m_busy; }
    QString errorText() const { return m_errorText; }
    void setErrorText(const QString& text);

    PositionChips holdingChips() const { return m_holdingChips; }
    PositionChips openPositionChips() const { return m_openChips; }
    void toggleHoldingChip(int chip);
    void toggleOpenPositionChip(int chip);
    // The Hide/Show and Table/Chart switches of the two position sections (not stored).
    bool sectionVisible(bool holdings) const { return m_sectionVisible[holdings ? 1 : 0]; }
    void setSectionVisible(bool holdings, bool visible);
    bool chartMode(bool holdings) const { return m_chartMode[holdings ? 1 : 0]; }
    void setChartMode(bool holdings, bool chart);
    // The grid's height (0 or less: all rows, no vertical scroll; else 140..3000) and its share
    // of the width beside the chart (0.25..0.9).
    double gridHeight(bool holdings) const { return m_gridHeight[holdings ? 1 : 0]; }
    void setGridHeight(bool holdings, double height);
    double gridSplit(bool holdings) const { return m_split[holdings ? 1 : 0]; }
    void setGridSplit(bool holdings, double split);
    int chartFocus(int type) const { return m_chartFocus[std::clamp(type, 0, 2)]; }
    void setChartFocus(int type, int metric);

    // The rows of the two grids at the current live prices.
    QList<PositionRow> holdingRows() const;
    QList<PositionRow> openPositionRows() const;
    PlTotals plTotals() const;
    // The positions by sector at the current live prices; [] without positions.
    QList<SectorGroup> sectorWiseSummary() const;
    bool sectorWiseVisible() const { return m_sectorWiseVisible; }
    void setSectorWiseVisible(bool visible);

    // Loads everything of the account text. Ignored while a fetch runs. `focusAfter` false: a
    // refresh the user did not ask for leaves the keyboard focus where it is.
    QCoro::Task<> fetchAccountPosition(bool focusAfter = true);
    // A trade (a fill) of an order of `clientCode`: when that is the account shown, its figures
    // are loaded again shortly after (one load for a burst of fills), so the bought and sold
    // quantities, the holdings and the summary follow the trade without a "Get". While the panel
    // is closed the load waits for its next opening.
    void noteAccountTrade(const QString& clientCode);
    void syncAccountPositionClientList();
    QStringList accountCodeSuggestions(const QString& typed) const;
    void subscribePortfolioSymbols();
    // The panel's close step: unsubscribes what no other list uses, forgets live prices.
    void unsubscribeClientPortfolioSymbols();

    bool recordHeldSymbolLastPrice(const connections::SymbolQuote& quote);
    void applyTickToAccountPositionPrices(const connections::SymbolQuote& quote);
    void scheduleAccountPositionPriceRefresh();

    // "Liquidate" from a row: the unsigned quantity, or none (and the error line) when it is 0.
    std::optional<QString> liquidationQuantity(const PositionRow& row);
    // "Order" from a row: {market, symbol} of the buy ticket ("FUT" for a futures symbol, else
    // the row's market, "REG" when it has none); none when the row has no symbol.
    std::optional<std::pair<QString, QString>> orderInstrumentOfRow(const PositionRow& row) const;

    static QString portfolioFeedKey(const QString& symbol, const SymbolDirectory* symbols);

Q_SIGNALS:
    // "summary", "openPositions", "holdings", "allocation", "priceRevision", "busy", "errorText",
    // "clientList", "chips", "chartFocus", "accountText", "lookupFields", "sections".
    void updated(const QString& id);
    // The account field gets the focus (and its text selected when asked).
    void accountFocusRequested(bool selectAll);

private:
    // What the six loads of one fetch brought; none where a load failed or was refused.
    struct Loaded {
        std::optional<AccountSummary> summary;
        std::optional<QList<PortfolioOpenPositionEntity>> open;
        std::optional<QList<PortfolioOpenPositionEntity>> holdings;
        std::optional<QList<AssetAllocationRow>> alloc[3];
        bool any() const;
    };
    QCoro::Task<std::optional<AccountSummary>> loadSummary(QString account);
    QCoro::Task<std::optional<QList<PortfolioOpenPositionEntity>>> loadPositions(QString account,
                                                                                 bool holdings);
    QCoro::Task<std::optional<QList<AssetAllocationRow>>> loadAssets(QString account, int type);
    void applyLoaded(const QString& account, Loaded loaded);
    void copyCookies(const QString& path);
    void refreshAfterTrade();
    core::ApiRequestParams params(const QString& path, const QString& account) const;

    AccountPositionDeps m_d;
    QString m_accountText;
    QString m_shownAccount;
    accounts::AccountCodeList m_clientList;
    AccountSummary m_summary;
    QList<PortfolioOpenPositionEntity> m_open;
    QList<PortfolioOpenPositionEntity> m_holdings;
    QList<AssetAllocationRow> m_alloc[3];
    int m_chartFocus[3] = {0, 0, 0};
    bool m_sectionVisible[2] = {true, true}; // open positions, holdings
    bool m_sectorWiseVisible = true;
    bool m_chartMode[2] = {false, false};
    double m_gridHeight[2] = {0, 0};
    double m_split[2] = {0.7, 0.7};
    PositionChips m_openChips = kDefaultChips;
    PositionChips m_holdingChips = kDefaultChips;
    QSet<QString> m_held;
    LivePrices m_live;
    int m_priceRevision = 0;
    quint64 m_pendingRefresh = 0;
    quint64 m_pendingTradeRefresh = 0;
    bool m_feedHeld = false;        // the panel is open: its symbols are subscribed
    bool m_staleAfterTrade = false; // a trade came while the panel was closed
    bool m_busy = false;
    QString m_errorText;
    quint64 m_generation = 0; // raised by close, so late replies of a closed session are dropped
    QMetaObject::Connection m_listConnection;
    QMetaObject::Connection m_directoryConnection;
    accounts::AccountLookupFields m_lookup;
    bool m_fillingLookup = false;
};

} // namespace app::portfolio
