/*
 * Joins the window's sockets to the market state and the index chart. Router signals are wrapped
 * back into "t"/"d" messages for the state objects, and candle requests leave through a sender
 * given to the chart. The index chart and the Detailed chart share one chart socket, so the last
 * one to ask decides who is served after a new login. The two functions at the end keep a single
 * feed in the registry.
 */
#include "app/research/index_chart_feed.h"

#include "app/connections/feed_dispatcher.h"
#include "app/connections/live_connections.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"

#include <QJsonArray>

namespace app::research {

IndexChartFeed::IndexChartFeed(connections::LiveConnections& live, QObject* parent)
    : QObject(parent)
    , m_live(&live) {
    // The sender holds a guarded pointer, so a request made after the connections are gone is
    // dropped instead of reaching a dead object.
    QPointer<connections::LiveConnections> alive(&live);
    m_chart = std::make_unique<IndexChartState>(
        [alive](const QString& text) {
            if (alive)
                alive->manager().sendOnChartServer(text);
        },
        &live.app().clock());
    connections::DesktopFeedRouter& router = live.router();
    m_connections.append(connect(
        &router, &connections::DesktopFeedRouter::indexSlider, this,
        [this](const QString& code, const QString& text) {
            // The market state must take the row first, because followIndexTick reads that row
            // back from the index store.
            if (m_market.applyFeedMessage(QJsonObject{{QStringLiteral("t"), QStringLiteral("es")},
                                                      {QStringLiteral("d"), text}}))
                m_chart->followIndexTick(code, m_market.indexStore());
        }));
    m_connections.append(connect(&router, &connections::DesktopFeedRouter::marketSummary, this,
                                 [this](const QJsonValue& data) {
                                     m_market.applyFeedMessage(QJsonObject{
                                         {QStringLiteral("t"), QStringLiteral("mktSummary")},
                                         {QStringLiteral("d"), data}});
                                 }));
    m_connections.append(connect(
        &router, &connections::DesktopFeedRouter::chartBars, this, [this](const QJsonArray& bars) {
            // True only when the bars went into the index chart, so malformed replies and those
            // the Detailed chart took are not counted.
            if (m_chart->takeChartReply(QJsonObject{{QStringLiteral("t"), QStringLiteral("cr")},
                                                    {QStringLiteral("d"), bars}}))
                ++m_replies;
        }));
    // Candles asked for before the chart server accepted the socket token were dropped: ask
    // again once it has (after a reconnect too).
    m_authHandler = live.manager().dispatcher().on(
        QStringLiteral("authStatus"), [this](const connections::FeedMessage& m) {
            if (m.server != connections::ServerKind::Chart ||
                !m.data.toObject().value(QStringLiteral("success")).toBool())
                return;
            // Only the chart that asked last: one reply cannot serve both.
            if (m_chart->pendingChartRequest() == QLatin1String("detailed") && m_detailedAgain)
                m_detailedAgain();
            else if (!m_chart->selectedChartIndex().isEmpty())
                m_chart->requestIndexCandles();
        });
    // The next session asks for its own bars.
    m_connections.append(connect(&live, &connections::LiveConnections::closedAll, this,
                                 [this] { m_chart->clearIndexCandles(); }));
}

// The authStatus handler captures this and is not a Qt connection, so QObject's own cleanup would
// leave it registered.
IndexChartFeed::~IndexChartFeed() {
    onClose();
}

bool IndexChartFeed::sendDetailedCandles(const QString& text) {
    // Marked before sending, and kept when the send fails, so the authStatus handler can ask again
    // for this chart.
    m_chart->noteDetailedRequest();
    return m_live && m_live->manager().sendOnChartServer(text);
}

void IndexChartFeed::attachDetailed(IndexChartState::DetailedReceiver receiver,
                                    std::function<void()> askAgain) {
    m_chart->setDetailedReceiver(std::move(receiver));
    m_detailedAgain = std::move(askAgain);
}

// Can be called early and again from the destructor: the second time the list is empty and the
// handler id is 0. The dispatcher is reached only while the connections still exist.
void IndexChartFeed::onClose() {
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    if (m_authHandler && m_live)
        m_live->manager().dispatcher().remove(m_authHandler);
    m_authHandler = 0;
}

std::shared_ptr<IndexChartFeed> indexChartFeedOf(core::AppInstance& app,
                                                 connections::LiveConnections& live) {
    core::ServiceRegistry& registry = app.registry();
    if (!registry.isRegistered<IndexChartFeed>())
        registry.lazyPut<IndexChartFeed>(
            [&live] { return std::make_shared<IndexChartFeed>(live); });
    return registry.find<IndexChartFeed>();
}

std::shared_ptr<market::MarketFeedState> marketFeedStateOf(core::AppInstance& app,
                                                           connections::LiveConnections& live) {
    core::ServiceRegistry& registry = app.registry();
    if (auto existing = registry.tryFind<market::MarketFeedState>())
        return existing;
    std::shared_ptr<IndexChartFeed> feed = indexChartFeedOf(app, live);
    // This aliasing pointer points at the feed's member but shares ownership of the whole feed, so
    // holding the market state keeps the feed alive too.
    return registry.put<market::MarketFeedState>(
        std::shared_ptr<market::MarketFeedState>(feed, &feed->market()));
}

} // namespace app::research
