#include "app/watch/live_market_watch.h"

#include "app/connections/live_connections.h"
#include "app/connections/socket_messages.h"
#include "app/core/app_instance.h"

#include <QPointer>
#include <utility>

namespace app::watch {

namespace {

WatchLogFn devLogOf(core::AppInstance& app) {
    const core::DevLog log = app.log();
    return [log](const QString& text) { log.write(core::DevLogChannel::developer, text); };
}

WatchEndpoints endpointsOf(const core::AppConfig& config) {
    return {config.apiPublicPrefix, config.apiPrivatePrefix, config.apiOrigin};
}

} // namespace

QSet<QString> LiveMarketWatch::heldElsewhere() const {
    return m_connectionsAlive ? m_connectionsAlive->subscriptions().heldSymbols() : QSet<QString>();
}

LiveMarketWatch::LiveMarketWatch(core::AppInstance& app, connections::LiveConnections& connections,
                                 QObject* parent)
    : QObject(parent)
    , m_app(app)
    , m_connections(connections)
    , m_connectionsAlive(&connections)
    , m_log(devLogOf(app))
    , m_reference(sessionReferenceData(app))
    , m_lookup(m_reference->master(), m_reference->capLock())
    , m_feed(connections.manager())
    , m_topMovers(connections.manager(), connections.router())
    , m_store(favouriteLoadsOf(app), *this, app.clock(), endpointsOf(app.config()), &m_topMovers,
              m_log)
    , m_controller(app.clock(), m_store, m_reference->master(), m_feed, m_log) {
    m_connections.setQuoteLookup(&m_lookup);
    m_topMovers.setKeepKeys([this] {
        QSet<QString> keep;
        for (const WatchListGroup& g : m_store.groups())
            for (const QString& k : g.keys)
                keep.insert(k);
        const QSet<QString> held = heldElsewhere();
        for (const QuoteTick& row : m_topMovers.topMoversRows()) {
            if (held.contains(row.symbolCode().toUpper()))
                keep.insert(row.key());
        }
        return keep;
    });
    // Rows leaving the view or a hidden panel must not stop the ticks of symbols the account
    // positions (or any other registered list) still show.
    m_controller.setSharedSymbolsProvider([this] { return heldElsewhere(); });
    connections::DesktopFeedRouter& router = m_connections.router();
    // Each delivered quote goes into its row at once, while it is fresh in the cache; the row
    // shares it (one reference), nothing is copied.
    m_sink = router.ticks().addSharedSink(connections::TickBatcher::Receiver::MarketWatch,
                                          [this](const connections::TickBatcher::SharedQuote& q) {
                                              m_batchApplied = true;
                                              m_controller.applyTick(QuoteTick(q));
                                          });
    connect(&router.ticks(), &connections::TickBatcher::batchDelivered, this,
            &LiveMarketWatch::onBatch);
    connect(&router, &connections::DesktopFeedRouter::quoteList, this,
            [this](const QString& listId, const QVector<connections::SymbolQuote>& quotes) {
                if (listId == QLatin1String(connections::socket_messages::kWatchListId))
                    m_controller.mergeWatchListQuotes(toQuoteTicks(quotes));
            });
    // The ended session's keys must not be sent again when the next session's feed opens.
    connect(&m_connections, &connections::LiveConnections::closedAll, this,
            [this] { m_feed.clear(); });
    connect(m_reference.get(), &ReferenceData::symbolListLoaded, this,
            &LiveMarketWatch::onSymbolListLoaded);
    // The Capwatch tab reads the list of the moment, not the one of the start.
    connect(&m_controller, &WatchController::tabChanged, this, [this](int tab) {
        if (tab == WatchController::Capwatch && !m_capLoading)
            loadCapWatchSets();
    });
}

LiveMarketWatch::~LiveMarketWatch() {
    if (!m_connectionsAlive)
        return;
    // A panel closed for good lets its rows go (a sign-out has already closed everything).
    if (m_connections.isSignedIn())
        m_controller.setPanelVisible(false);
    m_connections.router().ticks().removeSink(m_sink);
    m_connections.setQuoteLookup(nullptr);
}

QCoro::Task<> LiveMarketWatch::start() {
    QPointer<LiveMarketWatch> self(this);
    co_await m_controller.start();
    if (!self)
        co_return;
    // The lists usually come after the master list here (this start waits for the feed): the
    // empty depth panels then take their first symbol now rather than never.
    if (master().isLoaded() && m_seedDepth)
        m_seedDepth(m_store.selectedKeys());
    co_await loadCapWatchSets();
}

QCoro::Task<> LiveMarketWatch::loadCapWatchSets() {
    QPointer<LiveMarketWatch> self(this);
    setCapLoading(true);
    const std::optional<CapWatchSets> sets = co_await m_reference->loader().loadCapWatch();
    if (!self)
        co_return;
    setCapLoading(false);
    if (sets)
        m_controller.setCapWatchSets(*sets);
}

QCoro::Task<> LiveMarketWatch::refreshCapWatch() {
    if (m_controller.selectedTab() != WatchController::Capwatch || m_capLoading)
        co_return;
    m_controller.resetCapWatchRows();
    co_await loadCapWatchSets();
}

void LiveMarketWatch::setCapLoading(bool on) {
    if (on == m_capLoading)
        return;
    m_capLoading = on;
    Q_EMIT capWatchLoadingChanged(on);
}

void LiveMarketWatch::showToast(const QString& text) {
    m_log(QStringLiteral("DWatch toast: ") + text);
    Q_EMIT toast(text);
}

void LiveMarketWatch::onSymbolListLoaded() {
    m_controller.onSymbolListLoaded();
    // A restored layout keeps the symbols its depth panels show; empty ones start on the
    // selected list's first symbol rather than blank.
    if (m_seedDepth)
        m_seedDepth(m_store.selectedKeys());
}

void LiveMarketWatch::onBatch() {
    if (std::exchange(m_batchApplied, false)) {
        ++m_batches;
        m_controller.endTickBatch();
    }
}

} // namespace app::watch
