/*
 * Loads one account's summary, open positions, holdings and three allocation lists, then values
 * them at the prices the feed delivers. fetchAccountPosition checks the account text and runs six
 * requests side by side, applyLoaded takes over the results, and subscribePortfolioSymbols follows
 * their symbols. Ticks land in m_live, which the row, total and sector getters combine with the
 * stored replies on each call, so the replies themselves stay as received. onClose raises
 * m_generation, and a fetch that resumes with an older number drops its results. The updated
 * signal names the part that changed.
 */
#include "app/portfolio/account_position_controller.h"

#include "app/connections/socket_messages.h"
#include "app/connections/symbol_quote.h"
#include "app/core/format/number_format.h"
#include "app/core/json/ordered_json_writer.h"
#include "app/portfolio/live_valuation.h"
#include "app/portfolio/reply_fields.h"
#include "engine/api/clock.h"

#include <utility>

namespace app::portfolio {

namespace {

// Ticks are gathered for 40 ms, so a busy feed causes at most about 25 "priceRevision" signals a
// second (1000 / 40).
constexpr int kPriceRefreshMs = 40;
// A market order fills in several trades within a moment: one reload after the last of them.
constexpr int kTradeRefreshMs = 300;
constexpr int kMaxSuggestions = 40;
// Indexed by allocation type, in the same order as m_alloc. loadAssets does not clamp its type, so
// callers must pass 0, 1 or 2.
const char* const kMktTypes[3] = {"REG", "FUT", "LEV"};

} // namespace

DAccountPosition::DAccountPosition(AccountPositionDeps deps, QObject* parent)
    : QObject(parent)
    , m_d(std::move(deps)) {
    // The timer code uses the clock without a null check and depends on this fallback.
    if (!m_d.clock)
        m_d.clock = &engine::SystemClock::instance();
}

DAccountPosition::~DAccountPosition() {
    if (m_pendingRefresh)
        m_d.clock->cancel(m_pendingRefresh);
}

// The list is read once directly, since it may have been loaded before the connection exists. The
// connection handles keep a second start from connecting twice; onClose resets them, so a later
// start connects again.
void DAccountPosition::onStart() {
    syncAccountPositionClientList();
    if (m_d.accounts && !m_listConnection)
        m_listConnection = connect(m_d.accounts, &accounts::AccountCodeSource::changed, this,
                                   &DAccountPosition::syncAccountPositionClientList);
    if (m_d.directory && !m_directoryConnection)
        m_directoryConnection =
            connect(m_d.directory, &accounts::AccountDirectoryController::changed, this,
                    &DAccountPosition::prefillSingleAccount);
    prefillSingleAccount();
}

void DAccountPosition::prefillSingleAccount() {
    if (m_clientList.codes.size() != 1)
        return;
    // Both sides are normalised before the comparison, so a difference in spelling that
    // normalisation removes does not hide the row. Without a matching row the lookup fields stay
    // as they are.
    const QString code = accounts::normalizedAccount(m_clientList.codes.first());
    for (const auto& e : accounts::accountListOrEmpty(m_d.directory)) {
        if (accounts::normalizedAccount(e.clientCode) == code) {
            const auto fields = accounts::lookupFieldsOf(e);
            if (fields != m_lookup) {
                m_lookup = fields;
                Q_EMIT updated(QStringLiteral("lookupFields"));
            }
            return;
        }
    }
}

// Fills the row from one edited field but loads nothing; loading is left to resolveLookupField and
// fetchAccountPosition. No match or several matches leave all values untouched.
void DAccountPosition::lookupAccountField(const QString& field, const QString& text) {
    if (m_fillingLookup || text.trimmed().isEmpty())
        return;
    const auto matches =
        accounts::lookupAccountByField(accounts::accountListOrEmpty(m_d.directory), field, text);
    if (matches.size() != 1)
        return;
    // A view that writes the new values into its fields on updated may call back into this method;
    // the flag ends that loop at the first line.
    m_fillingLookup = true;
    const accounts::ClientDirectoryEntry& e = matches.first();
    // While the code itself is being typed, the account text is not replaced under the user's
    // cursor.
    if (field != QLatin1String("code") && m_accountText != e.clientCode) {
        m_accountText = e.clientCode;
        Q_EMIT updated(QStringLiteral("accountText"));
    }
    const auto fields = accounts::lookupFieldsOf(e);
    if (fields != m_lookup) {
        m_lookup = fields;
        Q_EMIT updated(QStringLiteral("lookupFields"));
    }
    m_fillingLookup = false;
}

DAccountPosition::LookupResolution DAccountPosition::resolveLookupField(const QString& field,
                                                                        const QString& text,
                                                                        const QString& detail) {
    // Returns the outcome `nothing` and leaves the error line as it was.
    if (text.trimmed().isEmpty())
        return {};
    const QList<accounts::ClientDirectoryEntry> rows = accounts::accountListOrEmpty(m_d.directory);
    if (rows.isEmpty()) {
        setErrorText(kDirectoryNotLoaded);
        return {LookupResolution::refused, {}};
    }
    QList<accounts::ClientDirectoryEntry> matches =
        accounts::lookupAccountByField(rows, field, text);
    // The detail only narrows, it cannot empty the result: with three matches, a CNIC that fits
    // one of them selects it, while a CNIC that fits none keeps all three for the picker.
    const QString cnic = detail.trimmed().toUpper();
    if (!cnic.isEmpty()) {
        QList<accounts::ClientDirectoryEntry> same;
        for (const auto& e : std::as_const(matches))
            if (e.cnicNo.toUpper() == cnic)
                same.append(e);
        if (!same.isEmpty())
            matches = same;
    }
    if (matches.isEmpty()) {
        setErrorText(QStringLiteral("No account found for \"") + text + QLatin1Char('"'));
        return {LookupResolution::refused, {}};
    }
    // Cleared before the selection, because selectDirectoryAccount starts a fetch that can set its
    // own error at once; clearing afterwards would wipe that message.
    setErrorText(QString());
    if (matches.size() == 1) {
        selectDirectoryAccount(matches.first());
        return {LookupResolution::selected, matches};
    }
    return {LookupResolution::severalMatch, matches};
}

QList<accounts::SuggestionItem> DAccountPosition::lookupSuggestions(const QString& field,
                                                                    const QString& typed) const {
    if (m_clientList.codes.size() == 1)
        return {};
    return accounts::buildDirectorySuggestions(accounts::accountListOrEmpty(m_d.directory), field,
                                               typed);
}

// Code and details are both set before the first signal, so a listener sees values of one client
// only. The flag keeps the edits a view makes in response from starting another lookup.
void DAccountPosition::selectDirectoryAccount(const accounts::ClientDirectoryEntry& entry) {
    m_fillingLookup = true;
    m_accountText = entry.clientCode;
    m_lookup = accounts::lookupFieldsOf(entry);
    Q_EMIT updated(QStringLiteral("accountText"));
    Q_EMIT updated(QStringLiteral("lookupFields"));
    m_fillingLookup = false;
    // The returned task is dropped; a QCoro task starts at once and runs on without its handle.
    fetchAccountPosition();
}

// Raising the generation first makes a fetch that still waits for replies leave without applying
// them. No updated signal is sent, and view settings such as chips, chart modes and grid sizes are
// kept.
void DAccountPosition::onClose() {
    // Sign-out or the end of the window: nothing of this user's account may outlive it.
    ++m_generation;
    disconnect(m_listConnection);
    m_listConnection = {};
    disconnect(m_directoryConnection);
    m_directoryConnection = {};
    m_lookup = {};
    if (m_pendingRefresh)
        m_d.clock->cancel(m_pendingRefresh);
    m_pendingRefresh = 0;
    if (m_pendingTradeRefresh)
        m_d.clock->cancel(m_pendingTradeRefresh);
    m_pendingTradeRefresh = 0;
    m_staleAfterTrade = false;
    m_accountText.clear();
    m_shownAccount.clear();
    m_clientList = {};
    m_summary = emptyAccountSummary();
    m_open.clear();
    m_holdings.clear();
    for (auto& a : m_alloc)
        a.clear();
    m_held.clear();
    m_live.clear();
    // An abandoned fetch no longer touches the flag, so it has to be released here, or the next
    // session could not load.
    m_busy = false;
    m_errorText.clear();
}

const QList<AssetAllocationRow>& DAccountPosition::allocation(int type) const {
    // An index out of range falls to the nearest list: -1 reads REG, 5 reads LEV.
    return m_alloc[std::clamp(type, 0, 2)];
}

QList<AssetAllocationRow> DAccountPosition::liveAllocation(int type) const {
    // The namespace is spelled out because the member of the same name hides the free function.
    return portfolio::liveAllocation(allocation(type), m_open + m_holdings, m_live);
}

AccountSummary DAccountPosition::liveSummary() const {
    // Computed from the summary as replied on each call, so price moves do not add up over
    // repeated calls.
    return liveAccountSummary(m_summary, m_open, m_holdings, m_live);
}

// An unchanged text sends no signal. fetchAccountPosition clears the line first, so the same error
// after a new attempt is signalled again.
void DAccountPosition::setErrorText(const QString& text) {
    if (m_errorText == text)
        return;
    m_errorText = text;
    Q_EMIT updated(QStringLiteral("errorText"));
}

// Both grids share the id "chips", so a listener has to refresh both or compare the chips itself.
void DAccountPosition::toggleHoldingChip(int chip) {
    m_holdingChips = togglePositionChip(m_holdingChips, chip);
    Q_EMIT updated(QStringLiteral("chips"));
}

void DAccountPosition::toggleOpenPositionChip(int chip) {
    m_openChips = togglePositionChip(m_openChips, chip);
    Q_EMIT updated(QStringLiteral("chips"));
}

void DAccountPosition::setSectionVisible(bool holdings, bool visible) {
    // Index 0 is open positions and 1 is holdings, also in m_chartMode, m_gridHeight and m_split.
    m_sectionVisible[holdings ? 1 : 0] = visible;
    Q_EMIT updated(QStringLiteral("sections"));
}

void DAccountPosition::setChartMode(bool holdings, bool chart) {
    m_chartMode[holdings ? 1 : 0] = chart;
    Q_EMIT updated(QStringLiteral("sections"));
}

void DAccountPosition::setGridHeight(bool holdings, double height) {
    // 0 or a negative height becomes 0, which stands for all rows; 100 becomes 140 and 5000
    // becomes 3000.
    m_gridHeight[holdings ? 1 : 0] = height <= 0 ? 0.0 : std::clamp(height, 140.0, 3000.0);
    Q_EMIT updated(QStringLiteral("sections"));
}

void DAccountPosition::setGridSplit(bool holdings, double split) {
    m_split[holdings ? 1 : 0] = std::clamp(split, 0.25, 0.9);
    Q_EMIT updated(QStringLiteral("sections"));
}

void DAccountPosition::setChartFocus(int type, int metric) {
    m_chartFocus[std::clamp(type, 0, 2)] = std::clamp(metric, 0, 3);
    Q_EMIT updated(QStringLiteral("chartFocus"));
}

QList<PositionRow> DAccountPosition::holdingRows() const {
    return positionRowMaps(m_holdings, m_holdingChips, m_live);
}

QList<PositionRow> DAccountPosition::openPositionRows() const {
    return positionRowMaps(m_open, m_openChips, m_live);
}

PlTotals DAccountPosition::plTotals() const {
    return accountPositionPlTotals(m_open, m_holdings, m_live);
}

QList<SectorGroup> DAccountPosition::sectorWiseSummary() const {
    if (m_open.isEmpty() && m_holdings.isEmpty())
        return {};
    // Without a symbol directory the grouping gets an empty sector map.
    return portfolio::sectorWiseSummary(m_open, m_holdings, m_live,
                                        m_d.symbols ? m_d.symbols->sectorBySymbol()
                                                    : QHash<QString, QString>());
}

void DAccountPosition::setSectorWiseVisible(bool visible) {
    if (m_sectorWiseVisible == visible)
        return;
    m_sectorWiseVisible = visible;
    Q_EMIT updated(QStringLiteral("sections"));
}

// Runs as a slot of the account source, and an exception must not pass through Qt's signal
// delivery, so it is caught and logged here.
void DAccountPosition::syncAccountPositionClientList() {
    try {
        if (!m_d.accounts)
            return;
        const accounts::AccountCodeList list = m_d.accounts->accountCodes();
        // A list that is not loaded leaves the previous one in place.
        if (!list.loaded)
            return;
        m_clientList = list;
        Q_EMIT updated(QStringLiteral("clientList"));
        // The only account is picked and loaded just when the field is blank, so a repeated sync
        // neither overwrites typed text nor loads again.
        if (list.codes.size() == 1 && m_accountText.trimmed().isEmpty()) {
            m_accountText = list.codes.first();
            Q_EMIT updated(QStringLiteral("accountText"));
            fetchAccountPosition();
        }
        prefillSingleAccount();
    } catch (const std::exception& e) {
        logLongText(m_d.log, QStringLiteral("DAccountPosition clientList ") + failureText(e));
    }
}

QStringList DAccountPosition::accountCodeSuggestions(const QString& typed) const {
    // With nothing typed there is nothing to rank by: the first 40 codes are offered in list
    // order.
    if (accounts::normalizedAccount(typed).isEmpty())
        return m_clientList.codes.mid(0, kMaxSuggestions);
    return accounts::rankedAccountCodes(m_clientList.codes, typed, kMaxSuggestions);
}

void DAccountPosition::copyCookies(const QString& path) {
    if (m_d.copyCookiesTo)
        m_d.copyCookiesTo(path);
}

core::ApiRequestParams DAccountPosition::params(const QString& path, const QString& account) const {
    return {path, QJsonObject{{QStringLiteral("clientCode"), account}}};
}

// Runs without suspension up to the first await, so the checks, their error texts and the busy
// flag take effect before the caller continues.
QCoro::Task<> DAccountPosition::fetchAccountPosition(bool focusAfter) {
    if (m_busy)
        co_return;
    m_staleAfterTrade = false;
    setErrorText(QString());
    // Normalised once: the value checked is the value sent.
    const QString account = accounts::normalizedAccount(m_accountText);
    const auto check = accounts::checkAccount(m_d.accounts, account);
    if (check == accounts::AccountCheck::empty) {
        setErrorText(kSelectAccount);
        Q_EMIT accountFocusRequested(false);
        co_return;
    }
    if (check != accounts::AccountCheck::ok) {
        setErrorText(kNotValid);
        Q_EMIT accountFocusRequested(false);
        co_return;
    }
    m_busy = true;
    Q_EMIT updated(QStringLiteral("busy"));
    // Taken before the first await. On resuming, the object may be destroyed, which the QPointer
    // shows, or closed and used by a new session, which the generation shows; members may be
    // touched only after both checks.
    QPointer<DAccountPosition> self(this);
    const quint64 generation = m_generation;
    try {
        if (m_d.networkAvailable && !m_d.networkAvailable()) {
            setErrorText(kNoInternet);
        } else {
            // Eager tasks: all six requests are in flight before the first is awaited.
            auto summary = loadSummary(account);
            auto open = loadPositions(account, false);
            auto holdings = loadPositions(account, true);
            QCoro::Task<std::optional<QList<AssetAllocationRow>>> assets[3] = {
                loadAssets(account, 0), loadAssets(account, 1), loadAssets(account, 2)};
            Loaded loaded;
            // Awaiting in turn costs about the time of the slowest request, not the sum. Each load
            // turns an exception into an empty result, so one failure does not stop the others.
            loaded.summary = co_await std::move(summary);
            loaded.open = co_await std::move(open);
            loaded.holdings = co_await std::move(holdings);
            for (int i = 0; i < 3; ++i)
                loaded.alloc[i] = co_await std::move(assets[i]);
            // Leaves m_busy alone: onClose has already cleared it, and a fetch of the next session
            // may have set it again.
            if (!self || generation != self->m_generation)
                co_return;
            applyLoaded(account, std::move(loaded));
            // Must follow applyLoaded, since the keys are built from the new m_open and
            // m_holdings.
            subscribePortfolioSymbols();
            // `focusAfter` governs only this successful end; the account errors above ask for the
            // focus in either case.
            if (focusAfter)
                Q_EMIT accountFocusRequested(true);
        }
    } catch (const std::exception& e) {
        if (self)
            logLongText(m_d.log, QStringLiteral("DAccountPosition fetchAll ") + failureText(e));
    }
    // Reached after success, after the missing network and after a caught exception, so none of
    // them leaves the panel busy.
    if (self && generation == self->m_generation) {
        m_busy = false;
        Q_EMIT updated(QStringLiteral("busy"));
    }
}

bool DAccountPosition::Loaded::any() const {
    // Tests whether a reply arrived, not whether it holds rows: an account with an empty positions
    // list still counts.
    return summary || open || holdings || alloc[0] || alloc[1] || alloc[2];
}

void DAccountPosition::applyLoaded(const QString& account, Loaded loaded) {
    // A failed part of a reload keeps what it showed. A new account takes over only when
    // something of it arrived, and then nothing of the previous account stays beside it.
    const bool switching = account != m_shownAccount;
    // Leaving before m_shownAccount changes keeps the old figures together with the account they
    // belong to.
    if (switching && !loaded.any())
        return;
    m_shownAccount = account;
    // Example: only the holdings arrive. On a change from account A to B, the summary, open
    // positions and allocations become empty beside B's holdings; on a reload of B they keep their
    // former values.
    if (loaded.summary || switching) {
        m_summary = loaded.summary.value_or(emptyAccountSummary());
        Q_EMIT updated(QStringLiteral("summary"));
    }
    if (loaded.open || switching) {
        m_open = loaded.open.value_or(QList<PortfolioOpenPositionEntity>());
        Q_EMIT updated(QStringLiteral("openPositions"));
    }
    if (loaded.holdings || switching) {
        m_holdings = loaded.holdings.value_or(QList<PortfolioOpenPositionEntity>());
        Q_EMIT updated(QStringLiteral("holdings"));
    }
    // One signal covers the three lists, however many of them changed.
    bool allocation = false;
    for (int i = 0; i < 3; ++i) {
        if (loaded.alloc[i] || switching) {
            m_alloc[i] = loaded.alloc[i].value_or(QList<AssetAllocationRow>());
            allocation = true;
        }
    }
    if (allocation)
        Q_EMIT updated(QStringLiteral("allocation"));
}

// The account is taken by value, because a coroutine's reference parameter could dangle once it
// suspends. Log and service are copied to locals for the same reason: after the await this object
// may be gone, and neither the return nor the log line needs it.
QCoro::Task<std::optional<AccountSummary>> DAccountPosition::loadSummary(QString account) {
    const core::DevLog log = m_d.log;
    try {
        copyCookies(m_d.paths.summary);
        auto service = m_d.service;
        core::ApiRequestParams request = params(m_d.paths.summary, account);
        const AccountSummaryResponse r = co_await service->fetchAccountSummary(std::move(request));
        // A refused reply falls through to the empty result, the same as an exception but without
        // a log line.
        if (r.success)
            co_return r.data;
    } catch (const std::exception& e) {
        logLongText(log, QStringLiteral("DAccountPosition summary ") + failureText(e));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QList<PortfolioOpenPositionEntity>>>
DAccountPosition::loadPositions(QString account, bool holdings) {
    const core::DevLog log = m_d.log;
    // The flag chooses the path and the log text; both reports come back in the same row type. The
    // path is read before the await, while the object is known to exist.
    const QString path = holdings ? m_d.paths.holdings : m_d.paths.openPositions;
    try {
        copyCookies(path);
        auto service = m_d.service;
        core::ApiRequestParams request = params(path, account);
        const PortfolioPositionsResult r =
            co_await service->getAccountPositionReport(std::move(request));
        if (r.success)
            co_return r.positions;
    } catch (const std::exception& e) {
        logLongText(log, (holdings ? QStringLiteral("DAccountPosition holdings ")
                                   : QStringLiteral("DAccountPosition openPositions ")) +
                             failureText(e));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QList<AssetAllocationRow>>> DAccountPosition::loadAssets(QString account,
                                                                                   int type) {
    const core::DevLog log = m_d.log;
    try {
        copyCookies(m_d.paths.assets);
        core::ApiRequestParams p = params(m_d.paths.assets, account);
        // The three types share one endpoint and differ in this field alone: type 1 sends "FUT".
        // params has already filled the body, so it can be extended here.
        p.body->insert(QStringLiteral("mktType"), QLatin1String(kMktTypes[type]));
        auto service = m_d.service;
        const AssetAllocationResult r = co_await service->fetchAssetAllocation(std::move(p));
        if (r.success)
            co_return r.rows;
    } catch (const std::exception& e) {
        logLongText(log, QStringLiteral("DAccountPosition assets ") + failureText(e));
    }
    co_return std::nullopt;
}

// A symbol ABC gives "FUT_ABC" when the directory lists it as a future, else "REG_ABC". The symbol
// is used as passed; the callers here hand over trimmed upper case.
QString DAccountPosition::portfolioFeedKey(const QString& symbol, const SymbolDirectory* symbols) {
    const bool future = symbols && symbols->isFutureSymbol(symbol);
    return (future ? QStringLiteral("FUT_") : QStringLiteral("REG_")) + symbol;
}

void DAccountPosition::subscribePortfolioSymbols() {
    QStringList keys;
    QSet<QString> held;
    for (const auto* list : {&m_open, &m_holdings}) {
        for (const auto& e : *list) {
            // Brought to the same form as in recordHeldSymbolLastPrice, or ticks would not be
            // matched. A symbol that is both an open position and a holding, or written " abc" and
            // "ABC", gives one key.
            const QString s = e.symbol.trimmed().toUpper();
            if (s.isEmpty() || held.contains(s))
                continue;
            held.insert(s);
            keys.append(portfolioFeedKey(s, m_d.symbols));
        }
    }
    m_held = held;
    // Has to be set before noteAccountTrade below, which would otherwise only mark the data stale
    // again instead of scheduling the reload.
    m_feedHeld = true;
    if (!keys.isEmpty() && m_d.feed)
        m_d.feed->subscribeList(QString::fromLatin1(connections::socket_messages::kPortfolioId),
                                keys);
    // Reopened after a trade of the shown account: what it shows is from before that trade.
    if (std::exchange(m_staleAfterTrade, false))
        noteAccountTrade(m_shownAccount);
}

void DAccountPosition::unsubscribeClientPortfolioSymbols() {
    QStringList keys;
    // Symbols another list still uses are left out: with AAA and BBB held and BBB used elsewhere,
    // only the key of AAA is released.
    const QSet<QString> others = m_d.feed ? m_d.feed->symbolsUsedByOtherLists(QString::fromLatin1(
                                                connections::socket_messages::kPortfolioId))
                                          : QSet<QString>();
    QStringList held(m_held.begin(), m_held.end());
    // A QSet has no fixed order; sorting makes the key list the same for the same symbols.
    held.sort();
    for (const QString& s : held) {
        if (!others.contains(s))
            keys.append(portfolioFeedKey(s, m_d.symbols));
    }
    m_held.clear();
    m_live.clear();
    m_feedHeld = false;
    // A reload still waiting is turned into the stale flag, so it is not lost: the next
    // subscribePortfolioSymbols schedules it again.
    if (m_pendingTradeRefresh && m_d.clock->isActive(m_pendingTradeRefresh)) {
        m_d.clock->cancel(m_pendingTradeRefresh);
        m_staleAfterTrade = true;
    }
    m_pendingTradeRefresh = 0;
    if (m_d.feed)
        m_d.feed->releaseList(QString::fromLatin1(connections::socket_messages::kPortfolioId),
                              keys);
}

// True only when a stored price really changed. A symbol not held, a price that cannot be read
// (taken as 0), a price of 0 or less, and a repeat of the last price all give false.
bool DAccountPosition::recordHeldSymbolLastPrice(const connections::SymbolQuote& quote) {
    const QString symbol = quote.symbolCode.trimmed().toUpper();
    if (symbol.isEmpty() || !m_held.contains(symbol))
        return false;
    const double price = core::parseDecimalLenient(quote.lastTradePrice).value_or(0.0);
    if (price <= 0 || m_live.value(symbol, 0.0) == price)
        return false;
    m_live.insert(symbol, price);
    return true;
}

void DAccountPosition::applyTickToAccountPositionPrices(const connections::SymbolQuote& quote) {
    // A tick that changes nothing starts no refresh.
    if (recordHeldSymbolLastPrice(quote))
        scheduleAccountPositionPriceRefresh();
}

void DAccountPosition::noteAccountTrade(const QString& clientCode) {
    // m_shownAccount is already normalised, so only the incoming code has to be.
    if (m_shownAccount.isEmpty() || accounts::normalizedAccount(clientCode) != m_shownAccount)
        return;
    if (!m_feedHeld) {
        m_staleAfterTrade = true;
        return;
    }
    // Each fill restarts the wait: fills at 0, 100 and 250 ms lead to one load at 550 ms.
    if (m_pendingTradeRefresh && m_d.clock->isActive(m_pendingTradeRefresh))
        m_d.clock->cancel(m_pendingTradeRefresh);
    m_pendingTradeRefresh = m_d.clock->singleShot(kTradeRefreshMs, this, [this] {
        // Cleared before the call, because refreshAfterTrade may schedule a new wait while a load
        // runs; clearing afterwards would lose that wait's id.
        m_pendingTradeRefresh = 0;
        refreshAfterTrade();
    });
}

void DAccountPosition::refreshAfterTrade() {
    // The field names another account now: its own "Get" decides what is shown next.
    if (accounts::normalizedAccount(m_accountText) != m_shownAccount)
        return;
    if (m_busy) { // the running load may have been answered before the trade
        // Tries again after another 300 ms, until the running load has ended.
        noteAccountTrade(m_shownAccount);
        return;
    }
    fetchAccountPosition(false);
}

void DAccountPosition::scheduleAccountPositionPriceRefresh() {
    // Unlike the trade wait, a running wait is not restarted: later ticks join it. Restarting it
    // would hold back the refresh for as long as ticks keep coming faster than 40 ms.
    if (m_pendingRefresh && m_d.clock->isActive(m_pendingRefresh))
        return;
    m_pendingRefresh = m_d.clock->singleShot(kPriceRefreshMs, this, [this] {
        m_pendingRefresh = 0;
        ++m_priceRevision;
        Q_EMIT updated(QStringLiteral("priceRevision"));
    });
}

std::optional<QString> DAccountPosition::liquidationQuantity(const PositionRow& row) {
    // A short position of "-500" gives "500". A row without "_qty" and a text that cannot be read
    // both count as 0 and are refused.
    const QString qty = stripMinusSign(row.value(QStringLiteral("_qty"), QStringLiteral("0")));
    const double d = core::parseDecimalLenient(qty).value_or(0.0);
    if (d == 0) {
        setErrorText(kVolumeZero);
        return std::nullopt;
    }
    return qty;
}

std::optional<std::pair<QString, QString>>
DAccountPosition::orderInstrumentOfRow(const PositionRow& row) const {
    const QString symbol = row.value(QStringLiteral("symbol")).trimmed().toUpper();
    if (symbol.isEmpty())
        return std::nullopt;
    // The directory goes before the row: a futures symbol gives "FUT" even when its row names
    // another market.
    if (m_d.symbols && m_d.symbols->isFutureSymbol(symbol))
        return std::pair{QStringLiteral("FUT"), symbol};
    const QString market = row.value(QStringLiteral("market")).trimmed().toUpper();
    return std::pair{market.isEmpty() ? QStringLiteral("REG") : market, symbol};
}

} // namespace app::portfolio
