/*
 * Registers one handler per message kind with the dispatcher and turns each message into signals
 * for the pages. Quotes and depth books first pass a route test: an own page gets just its
 * symbol's data, while elsewhere single ticks go through the batcher and lists are emitted at
 * once. The batcher's sinks collect a window's ticks, and its batchDelivered signal closes that
 * window. Market-status lines also update the shared links, whose stored phase decides whether a
 * notice is due.
 */
#include "app/connections/page_set_feed_router.h"

#include <QJsonDocument>

#include "app/connections/market_phase.h"
#include "app/connections/server_links.h"

namespace app::connections {

PageSetFeedRouter::PageSetFeedRouter(FeedDispatcher& dispatcher, engine::Clock& clock,
                                     const QuoteLookup* lookup, QObject* parent)
    : QObject(parent)
    , m_dispatcher(dispatcher)
    , m_lookup(lookup)
    , m_batcher(clock) {
    m_batcher.setLookup(lookup);
    m_batcher.addSink(TickBatcher::Receiver::MarketWatch,
                      [this](const SymbolQuoteTick& q) { m_watchBatch.append(q); });
    // The first short row of a window opens the begin/end bracket, so a window without short rows
    // emits neither signal.
    m_batcher.addShortSink([this](const QJsonArray& row) {
        if (!m_inShortBatch) {
            m_inShortBatch = true;
            Q_EMIT shortTicksBegin();
        }
        Q_EMIT shortTick(row);
    });
    connect(&m_batcher, &TickBatcher::batchDelivered, this, &PageSetFeedRouter::onBatchDelivered);
    auto on = [this](const char* kind, FeedDispatcher::Handler h) {
        // The returned ids are kept so that the destructor can remove every handler.
        m_subscriptions.append(m_dispatcher.on(QString::fromLatin1(kind), std::move(h)));
    };
    on("mf", [this](const FeedMessage& m) { onTick(m); });
    on("mmf", [this](const FeedMessage& m) { onTickList(m); });
    on("mp", [this](const FeedMessage& m) { onDepth(m, true, false); });
    on("mmp", [this](const FeedMessage& m) { onDepth(m, true, true); });
    on("mo", [this](const FeedMessage& m) { onDepth(m, false, false); });
    on("mmo", [this](const FeedMessage& m) { onDepth(m, false, true); });
    on("mmf2", [this](const FeedMessage& m) { Q_EMIT shortRows(m.data.toArray()); });
    on("mf2", [this](const FeedMessage& m) {
        if (m.data.isArray())
            m_batcher.queueShortRow(m.data.toArray());
    });
    on("es", [this](const FeedMessage& m) {
        const QString text = m.data.toString();
        // The code is the text before the first bar: "ABC|1|2" is emitted with code "ABC" and the
        // whole text; a blank code is dropped.
        const QString code = text.section(u'|', 0, 0).trimmed();
        if (!code.isEmpty())
            Q_EMIT indexSlider(code, text);
    });
    on("mktSummary", [this](const FeedMessage& m) { Q_EMIT marketSummary(m.data); });
    on("pm", [this](const FeedMessage& m) { Q_EMIT orderStatus(m.data.toString()); });
    // One handler body serves the three reply kinds; m.kind tells the receiver which one arrived.
    for (const char* kind : {"mr", "or", "br"})
        on(kind, [this](const FeedMessage& m) { Q_EMIT orderReply(m.kind, m.data); });
    on("uc", [this](const FeedMessage&) { Q_EMIT accountListChanged(); });
    on("bh", [this](const FeedMessage& m) {
        const QJsonObject d = m.data.toObject();
        if (d.value(QStringLiteral("Mode")).toString() == u"1")
            Q_EMIT cotStatusChanged(d.value(QStringLiteral("SymbolCode")).toString(),
                                    d.value(QStringLiteral("CotStatus")).toString());
        if (m_log)
            m_log(QStringLiteral("bh:") +
                  QString::fromUtf8(QJsonDocument(m.object).toJson(QJsonDocument::Compact)));
    });
    on("ht", [this](const FeedMessage& m) { onMarketStatus(m); });
    on("cr", [this](const FeedMessage& m) {
        if (m.data.isArray())
            Q_EMIT chartBars(m.data.toArray());
    });
    m_subscriptions.append(
        m_dispatcher.onPrefix(QStringLiteral("topMoversBy"),
                              [this](const FeedMessage& m) { Q_EMIT topMovers(m.kind, m.data); }));
}

PageSetFeedRouter::~PageSetFeedRouter() {
    // The handlers capture this object, so they must be gone before it is; the dispatcher
    // therefore has to outlive the router.
    for (int id : m_subscriptions)
        m_dispatcher.remove(id);
}

bool PageSetFeedRouter::onOwnPage() const {
    const QString r = route();
    return r == kBuySellRoute || r == kOrderDetailsRoute;
}

void PageSetFeedRouter::onBatchDelivered() {
    if (m_inShortBatch) {
        m_inShortBatch = false;
        Q_EMIT shortTicksEnd();
    }
    if (m_watchBatch.isEmpty())
        return;
    QVector<SymbolQuote> quotes;
    // The swap empties the member before the signal goes out, so ticks added during a slot start a
    // new batch. It also discards the waiting ticks when an own page is open.
    quotes.swap(m_watchBatch);
    // A tick that waited while the route moved to an own page is that page's business now.
    if (!onOwnPage())
        Q_EMIT watchListTicks(quotes);
}

void PageSetFeedRouter::onTick(const FeedMessage& m) {
    if (!onOwnPage()) {
        if (!m.preParsed) {
            m_batcher.queueTick(m.data.toArray());
            return;
        }
        // A pre-parsed message may hold several quotes, and each is queued by its index.
        for (int i = 0; i < m.quotes.size(); ++i)
            m_batcher.queueQuote(m.quotes, i);
        return;
    }
    std::optional<SymbolQuote> quote;
    if (!m.preParsed) {
        quote = parseQuoteTick(m.data.toArray(), m_lookup);
    } else if (!m.quotes.isEmpty()) {
        quote = m.quotes.first();
        // Pre-parsed quotes get their looked-up fields here; the parser above takes the lookup
        // directly.
        fillFromLookup(*quote, m_lookup);
    }
    if (!quote)
        return;
    // Without a page-key function no quote can be matched, so an own page receives nothing.
    if (m_pageKey && quote->key() == m_pageKey())
        Q_EMIT pageQuote(route(), *quote);
}

void PageSetFeedRouter::onTickList(const FeedMessage& m) {
    QVector<SymbolQuote> quotes;
    if (m.preParsed) {
        quotes = m.quotes;
        for (SymbolQuote& q : quotes)
            fillFromLookup(q, m_lookup);
    } else {
        quotes = parseFeedDataList(m.data.toArray(), m_lookup);
    }
    if (onOwnPage()) {
        const QString key = m_pageKey ? m_pageKey() : QString();
        for (const SymbolQuote& q : quotes) {
            if (q.key() == key) {
                Q_EMIT pageQuote(route(), q);
                // The first match ends the search, so a list naming the symbol twice still gives
                // one pageQuote.
                break;
            }
        }
        return;
    }
    Q_EMIT favouriteQuotes(quotes);
}

void PageSetFeedRouter::onDepth(const FeedMessage& m, bool byPrice, bool nested) {
    if (!onOwnPage())
        return;
    QJsonArray list = m.data.toArray();
    // The nested kinds wrap the book in an outer array. An empty one yields an empty inner list
    // here rather than an out-of-range read.
    if (nested)
        list = list.at(0).toArray();
    if (const auto book = parseDepthBook(list))
        Q_EMIT depthBook(route(), byPrice, *book);
}

void PageSetFeedRouter::onMarketStatus(const FeedMessage& m) {
    const QJsonObject d = m.data.toObject();
    const QStringList parts = d.value(QStringLiteral("m")).toString().split(u'|');
    // Three parts are the minimum because the notice at index 2 is read below.
    if (parts.size() < 3)
        return;
    const bool replay = d.value(QStringLiteral("r")).toBool();
    // A replayed line raises no alert or notice, but it can still bring the stored phase up to
    // date.
    if (!replay)
        Q_EMIT marketAlert(parts.at(2));
    if (parts.at(0) != u"REG" || !m_links)
        return;
    const QString phase = marketPhaseName(parts.at(1));
    // Notices follow phase changes, not lines. With "PRE-OPEN" stored, "REG|T|Open" stores
    // "OPENED" and emits the notice "Open"; the same line again stops here after its alert.
    if (phase == m_links->marketPhase())
        return;
    m_links->setMarketPhase(phase);
    if (!replay)
        Q_EMIT marketPhaseNotice(parts.at(2));
}

} // namespace app::connections
