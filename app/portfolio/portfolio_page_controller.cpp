/*
 * Drives the portfolio page: loads the account summary, the position lists and the allocation
 * rows, and prices positions from a short quote feed. Loads check the account, await the service,
 * store a successful reply and name the views to redraw in the updated signal. m_tab is the tab
 * shown and m_holdingsListShown the list last asked for; a switch loads only when they differ, so
 * startPortfolioPage has to run before reloadPortfolioPage. Subscribed keys gather in m_streamKeys
 * until releaseFeed gives them back, after which no further subscription goes out.
 */
#include "app/portfolio/portfolio_page_controller.h"

#include "app/connections/socket_messages.h"
#include "app/core/format/natural_order.h"
#include "app/core/format/number_format.h"
#include "app/portfolio/portfolio_repositories.h"
#include "app/portfolio/reply_fields.h"

#include <QPointer>
#include <QSet>
#include <algorithm>
#include <optional>
#include <utility>

namespace app::portfolio {

namespace {
// Names of the views carried by the updated signal, so a listener can refresh those parts alone.
const QString kSummaryView = QStringLiteral("AccountPageAccountSummary");
const QString kTabsView = QStringLiteral("PortfolioPagePositionsTabs");
const QString kListView = QStringLiteral("PortfolioOpenPositionList");
const QString kChipsView = QStringLiteral("PortfolioHoldingsChips");
const QString kAssetsView = QStringLiteral("PortfolioAssetsDetails");
const QString kToggleView = QStringLiteral("PortfolioPageGraphicViewToggle");
} // namespace

PortfolioPageController::PortfolioPageController(Deps deps, QObject* parent)
    : QObject(parent)
    , m_d(std::move(deps)) {}

PortfolioPageController::~PortfolioPageController() {
    releaseFeed();
}

void PortfolioPageController::releaseFeed() {
    // The flag makes a second call do nothing, such as the destructor's after an earlier release.
    // It also stops replies that arrive later from subscribing again.
    if (std::exchange(m_feedReleased, true))
        return;
    // Only the page's own rows: an empty list would also stop the short quotes of the page
    // below (the home movers, the watch list), which share this feed kind.
    if (m_d.sendOnFeedServer && !m_streamKeys.isEmpty())
        m_d.sendOnFeedServer(connections::socket_messages::unsubscribeMarketFeed2(m_streamKeys));
    m_streamKeys.clear();
}

void PortfolioPageController::subscribeStreams(const QStringList& keys) {
    if (m_feedReleased)
        return;
    // Keys are only added while the feed is held, so that releaseFeed can give back the rows of
    // both lists.
    for (const QString& key : keys)
        if (!m_streamKeys.contains(key))
            m_streamKeys.append(key);
    // The full list goes out even when its keys are already known; resubscribePortfolio depends on
    // that.
    if (m_d.sendOnFeedServer)
        m_d.sendOnFeedServer(connections::socket_messages::subscribeMarketFeed2(keys));
}

const QStringList& PortfolioPageController::positionsTabLabels() {
    static const QStringList labels{QStringLiteral("Open Position"), QStringLiteral("Holdings")};
    return labels;
}

const QStringList& PortfolioPageController::allocationTabLabels() {
    static const QStringList labels{QStringLiteral("LEV"), QStringLiteral("FUTURE")};
    return labels;
}

QString PortfolioPageController::allocationTitle(int kind) {
    switch (kind) {
    case LeverageAllocation:
        return QStringLiteral("Margin Trading");
    case FutureAllocation:
        return QStringLiteral("MTS/MFS Details");
    default:
        return QStringLiteral("Equity Holdings");
    }
}

// This is the "mktType" of the allocation request; an unknown kind falls back to the regular
// market.
QString PortfolioPageController::allocationMarketType(int kind) {
    switch (kind) {
    case LeverageAllocation:
        return QStringLiteral("LEV");
    case FutureAllocation:
        return QStringLiteral("FUT");
    default:
        return QStringLiteral("REG");
    }
}

QStringList
PortfolioPageController::subscriptionKeys(const QList<PortfolioOpenPositionEntity>& positions,
                                          bool holdings) const {
    QStringList keys;
    QSet<QString> seen;
    for (const auto& p : positions) {
        // Holdings are subscribed as regular symbols without asking isFutureSymbol. Two open rows
        // of ABC give a single REG_ABC, or a single FUT_ABC if it is a future.
        const bool future = !holdings && m_d.isFutureSymbol && m_d.isFutureSymbol(p.symbol);
        const QString key = (future ? QStringLiteral("FUT_") : QStringLiteral("REG_")) + p.symbol;
        if (!seen.contains(key)) {
            seen.insert(key);
            keys.append(key);
        }
    }
    return keys;
}

void PortfolioPageController::toggleHoldingsChip(int chip) {
    if (chip < 0 || chip >= int(m_chips.size()))
        return;
    m_chips = togglePositionChip(m_chips, chip);
    Q_EMIT updated({kChipsView, kListView});
}

QList<PortfolioOpenPositionEntity> PortfolioPageController::visiblePositions() const {
    QList<PortfolioOpenPositionEntity> shown =
        filterAndSortPositions(shownPositions().positions, m_chips);
    // The symbol decides the final order; the stable sort leaves rows of one symbol as
    // filterAndSortPositions put them.
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
        return core::compareNatural(a.symbol, b.symbol) < 0;
    });
    return shown;
}

int PortfolioPageController::currentAllocationKind() const {
    // Holdings has one chart kind. The LEV or FUTURE choice counts only under Open Position and is
    // kept while Holdings is shown.
    if (m_tab == Holdings)
        return RegularAllocation;
    return m_allocationTab == FutureTab ? FutureAllocation : LeverageAllocation;
}

QCoro::Task<> PortfolioPageController::setPortfolioGraphicView(int view) {
    // Any value but 1 means the list view. On the way back to it, the position list is asked for
    // again only if the tab was changed while the charts were shown, because the chart path leaves
    // m_holdingsListShown alone.
    m_graphicView = view == 1 ? 1 : 0;
    Q_EMIT updated({kToggleView, kTabsView});
    if (m_graphicView == 1)
        co_await loadPortfolioAssetsDetails(currentAllocationKind());
    else
        co_await selectPortfolioPositionsTab(m_tab);
}

QCoro::Task<> PortfolioPageController::onAllocationTabChanged(int tab) {
    m_allocation.rows.clear();
    Q_EMIT updated({kAssetsView});
    if (tab == m_allocationTab || (tab != LeverageTab && tab != FutureTab))
        co_return;
    m_allocationTab = tab;
    Q_EMIT updated({kTabsView});
    co_await loadPortfolioAssetsDetails(tab == LeverageTab ? LeverageAllocation : FutureAllocation);
}

QCoro::Task<> PortfolioPageController::loadPortfolioAssetsDetails(int kind) {
    // The callbacks are copied because the controller may be gone when the await returns, and the
    // loading sign must still be switched off then.
    auto loading = m_d.showLoading;
    if (!canLoad(true)) {
        if (loading)
            loading(false);
        co_return;
    }
    QPointer<PortfolioPageController> self(this);
    auto service = m_d.service;
    auto toast = m_d.toast;
    auto log = m_d.log;
    if (loading)
        loading(true);
    // The request is complete before the await, so typing a different account during the load does
    // not alter it.
    core::ApiRequestParams p{m_d.assetsPath,
                             QJsonObject{{QStringLiteral("clientCode"), accountInput.toUpper()},
                                         {QStringLiteral("mktType"), allocationMarketType(kind)}}};
    try {
        AssetAllocationResult reply = co_await service->fetchAssetAllocation(std::move(p));
        // Loading ends before self is tested; in the reverse order a page closed meanwhile would
        // leave the sign up.
        if (loading)
            loading(false);
        if (!self)
            co_return;
        if (!reply.success) {
            if (toast)
                toast(QStringLiteral("ClientAssetsDetails ") + reply.msg);
            co_return;
        }
        // Reached on success only: a refusal or an exception leaves m_allocation as it was.
        m_allocation = std::move(reply);
        Q_EMIT updated({kAssetsView});
    } catch (const std::exception& e) {
        if (loading)
            loading(false);
        if (log)
            log(QStringLiteral("ClientAssetsDetailsController ") + failureText(e));
        if (toast)
            toast(QStringLiteral("ClientAssetsDetails ") + failureText(e));
    }
}

void PortfolioPageController::startPortfolioPage(int tab, const QString& account) {
    // An empty account keeps the one already entered.
    if (!account.isEmpty())
        accountInput = account;
    // Any tab but Holdings starts on Open Position. Starting on Holdings sets the flag below to
    // false, as if the other list were shown, so switchPortfolioPositionsTab(Holdings) sees a
    // difference and loads.
    m_tab = tab == Holdings ? Holdings : OpenPositions;
    // The first switch then loads the starting tab's list.
    m_holdingsListShown = m_tab == OpenPositions;
}

QCoro::Task<> PortfolioPageController::reloadPortfolioPage() {
    // Opened without an account (no default, several accounts): the page waits for the user's
    // pick instead of greeting them with "Account Number is required." before anything was
    // typed. Get and the tabs still say it when the field is left empty.
    if (accountInput.trimmed().isEmpty())
        co_return;
    QPointer<PortfolioPageController> self(this);
    // The list waits for the summary but does not depend on its success, since that load catches
    // its own errors. The page may close in between, hence the test of self.
    co_await loadPortfolioAccountSummary();
    if (self)
        co_await switchPortfolioPositionsTab(m_tab);
}

bool PortfolioPageController::canLoad(bool sayWhy) const {
    // Being offline refuses without a message, whatever sayWhy says.
    if (m_d.isOnline && !m_d.isOnline())
        return false;
    const QString code = accountInput.trimmed().toUpper();
    // With no isOwnAccount callback any non-empty code passes. A code that is not the user's own
    // gets the same message as an empty field.
    if (!code.isEmpty() && (!m_d.isOwnAccount || m_d.isOwnAccount(code)))
        return true;
    if (sayWhy && m_d.toast)
        m_d.toast(QStringLiteral("Account Number is required."));
    return false;
}

QCoro::Task<> PortfolioPageController::loadPortfolioAccountSummary() {
    // A refusal stays silent here; the list and allocation loads report it, so a refresh that
    // starts both does not show the message twice.
    if (!canLoad(false))
        co_return;
    QPointer<PortfolioPageController> self(this);
    auto service = m_d.service;
    auto toast = m_d.toast;
    auto log = m_d.log;
    core::ApiRequestParams p{m_d.summaryPath,
                             QJsonObject{{QStringLiteral("clientCode"), accountInput.toUpper()}}};
    try {
        AccountSummaryResponse reply = co_await service->fetchAccountSummary(std::move(p));
        if (!self)
            co_return;
        if (!reply.success) {
            toast(QStringLiteral("Portfolio ") + reply.msg);
            co_return;
        }
        m_summary = std::move(reply);
        Q_EMIT updated({kSummaryView});
    } catch (const std::exception& e) {
        if (log)
            log(QStringLiteral("Portfolio ") + failureText(e));
        if (toast)
            toast(QStringLiteral("Portfolio ") + failureText(e));
    }
}

QCoro::Task<> PortfolioPageController::loadPortfolioOpenPositions() {
    return loadPositions(false);
}

QCoro::Task<> PortfolioPageController::loadPortfolioCollateral() {
    return loadPositions(true);
}

// One routine serves both lists: the flag picks the path, the message prefix, the record to
// replace and the quotes to clear.
QCoro::Task<> PortfolioPageController::loadPositions(bool holdings) {
    auto loading = m_d.showLoading;
    if (!canLoad(true)) {
        if (loading)
            loading(false);
        co_return;
    }
    const QString prefix =
        holdings ? QStringLiteral("Collateral ") : QStringLiteral("OpenPosition ");
    QPointer<PortfolioPageController> self(this);
    auto service = m_d.service;
    auto toast = m_d.toast;
    auto log = m_d.log;
    if (loading)
        loading(true);
    core::ApiRequestParams p{holdings ? m_d.collateralPath : m_d.openPositionsPath,
                             QJsonObject{{QStringLiteral("clientCode"), accountInput.toUpper()}}};
    try {
        PortfolioPositionsResult reply = co_await service->getAccountPositionReport(std::move(p));
        if (loading)
            loading(false);
        if (!self)
            co_return;
        if (!reply.success) {
            toast(prefix + reply.msg);
            co_return;
        }
        // The keys have to be read before the move below takes the positions out of reply.
        const QStringList keys = subscriptionKeys(reply.positions, holdings);
        (holdings ? m_holdings : m_open) = std::move(reply);
        // Quotes older than this reply are dropped, or they would outrank its prices in
        // positionPrice. Rows show the reply's price until the feed sends again.
        m_quotes[holdings ? Holdings : OpenPositions].clear();
        subscribeStreams(keys);
        Q_EMIT updated({kListView, kChipsView});
    } catch (const std::exception& e) {
        if (loading)
            loading(false);
        if (log)
            log((holdings ? QStringLiteral("PortfolioCollateralController ")
                          : QStringLiteral("PortfolioOpenPositionController ")) +
                failureText(e));
        if (toast)
            toast(prefix + failureText(e));
    }
}

QCoro::Task<> PortfolioPageController::switchPortfolioPositionsTab(int tab) {
    // The flag is flipped before the await, so a second switch to the same tab during the load
    // asks for nothing more.
    if (tab == Holdings && !m_holdingsListShown) {
        m_holdingsListShown = true;
        co_await loadPortfolioCollateral();
    } else if (tab == OpenPositions && m_holdingsListShown) {
        m_holdingsListShown = false;
        co_await loadPortfolioOpenPositions();
    }
}

QCoro::Task<> PortfolioPageController::selectPortfolioPositionsTab(int tab) {
    if (tab != OpenPositions && tab != Holdings)
        co_return;
    m_tab = tab;
    if (m_graphicView == 1) {
        // The charts follow the tab; no position list is asked for.
        m_allocation.rows.clear();
        Q_EMIT updated({kTabsView, kAssetsView});
        co_await loadPortfolioAssetsDetails(currentAllocationKind());
        co_return;
    }
    // The tab and list are announced at once, so the page follows the tap without waiting for a
    // load.
    Q_EMIT updated({kTabsView, kListView});
    co_await switchPortfolioPositionsTab(tab);
}

QCoro::Task<> PortfolioPageController::refreshPortfolioFromAccountRow() {
    if (m_d.hideKeyboard)
        m_d.hideKeyboard();
    // This task is not awaited: QCoro starts it at once, and it runs beside the load below instead
    // of holding it up.
    loadPortfolioAccountSummary();
    if (m_graphicView == 1) {
        Q_EMIT updated({kTabsView});
        co_await loadPortfolioAssetsDetails(currentAllocationKind());
        co_return;
    }
    // Always the shown tab's list: flipping the flag would ask nothing while the page's first
    // load is still waiting for its summary and has not switched yet.
    const bool holdings = m_tab == Holdings;
    // Set to match the list being fetched, so that a switch to this tab still to come from the
    // first load does not fetch it a second time.
    m_holdingsListShown = holdings;
    if (holdings)
        co_await loadPortfolioCollateral();
    else
        co_await loadPortfolioOpenPositions();
}

namespace {

// The symbol and quote of one short feed row [symbol, market, volume, change, last]; nothing
// when the row has no symbol or its price does not read. The percent is taken on the price
// before the change, as the other short-row readers do; a base of 0 gives "0.00".
std::optional<std::pair<QString, PositionQuote>> shortRowQuote(const QJsonValue& value) {
    // A value that is no array gives an empty symbol here, and the row is refused below.
    const QJsonArray row = value.toArray();
    const QString symbol = row.at(0).toString();
    // Going through QVariant accepts a price sent as a number as well as one sent as text;
    // toString on the JSON value itself would give an empty string for a number.
    const QString last = row.at(4).toVariant().toString();
    const auto price = core::parseDecimalLenient(last);
    if (symbol.isEmpty() || !price)
        return std::nullopt;
    PositionQuote q;
    q.lastTradePrice = last;
    q.netChange = row.at(3).toVariant().toString();
    const double change = core::parseDecimalLenient(q.netChange).value_or(0);
    // A last price of 110 with a change of 10 has the base 100 and gives "10.00"; dividing by 110
    // would give 9.09.
    const double base = *price - change;
    q.netChangePercentage =
        base == 0 ? QStringLiteral("0.00") : QString::number(change / base * 100, 'f', 2);
    return std::make_pair(symbol, q);
}

} // namespace

void PortfolioPageController::onShortRows(const QJsonArray& rows) {
    // Quotes are filed under the tab shown when the rows arrive. Unlike onShortStreamRow, this
    // does not check whether the symbol is in the list.
    QHash<QString, PositionQuote>& quotes = m_quotes[m_tab];
    for (const QJsonValue& row : rows) {
        if (const auto quote = shortRowQuote(row))
            quotes.insert(quote->first, quote->second);
    }
    // One signal follows the whole batch instead of one for each row.
    Q_EMIT updated({kListView});
}

void PortfolioPageController::onShortStreamRow(const QString& market, const QString& symbol,
                                               const QString& lastTradePrice,
                                               const QString& netChange,
                                               const QString& netChangePercentage) {
    const auto price = core::parseDecimalLenient(lastTradePrice);
    // Quotes are keyed by symbol alone, so a row of another market would overwrite the regular
    // quote of the same symbol.
    if (market != u"REG" || symbol.isEmpty() || !price)
        return;
    // Rows for symbols outside the shown list are dropped before they are stored or cause a
    // redraw.
    const auto& shown = shownPositions().positions;
    if (std::none_of(shown.begin(), shown.end(),
                     [&](const PortfolioOpenPositionEntity& e) { return e.symbol == symbol; }))
        return;
    m_quotes[m_tab].insert(symbol, PositionQuote{lastTradePrice, netChange, netChangePercentage});
    Q_EMIT updated({kListView});
}

// Without a live quote the reply's current price counts, then the last close: a current price of
// "0" and a close of "45.5" give 45.5. When the chosen text does not read as a number the result
// is 0.
double PortfolioPageController::positionPrice(const PortfolioOpenPositionEntity& e) const {
    // A quote of "0" has not traded today: the previous close stands.
    if (const PositionQuote* live = positionQuote(e))
        return core::parseDecimalLenient(live->lastTradePrice == u"0" ? e.lastDayClosePrice
                                                                      : live->lastTradePrice)
            .value_or(0);
    const double now = core::parseDecimalLenient(e.currentPrice).value_or(0);
    return now != 0 ? now : core::parseDecimalLenient(e.lastDayClosePrice).value_or(0);
}

const PositionQuote*
PortfolioPageController::positionQuote(const PortfolioOpenPositionEntity& e) const {
    // The pointer returned leads into the shown tab's hash, so it must be used before the next
    // insert or clear; nullptr means that no quote is held for the symbol.
    const auto live = m_quotes[m_tab].constFind(e.symbol);
    return live == m_quotes[m_tab].cend() ? nullptr : &*live;
}

void PortfolioPageController::resubscribePortfolio() {
    // Only the shown tab's symbols are asked for again, and after releaseFeed nothing is sent,
    // since subscribeStreams returns early.
    subscribeStreams(subscriptionKeys(shownPositions().positions, true));
}

} // namespace app::portfolio
