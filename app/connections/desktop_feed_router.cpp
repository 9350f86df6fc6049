/*
 * Subscribes a handler for each feed kind and turns its messages into Qt signals, batched ticks, a
 * market phase or log lines. Quote lists and depth books each go through one shared method, which
 * evens out the different message forms before emitting. The links, the log and the detailed depth
 * key are set after construction and may be missing, so handlers test them when a message arrives.
 * Subscription ids gathered in the constructor are given back in the destructor.
 */
#include "app/connections/desktop_feed_router.h"

#include "app/connections/market_phase.h"
#include "app/connections/server_links.h"
#include "app/connections/symbol_key.h"

#include <QJsonDocument>

namespace app::connections {

DesktopFeedRouter::DesktopFeedRouter(FeedDispatcher& dispatcher, engine::Clock& clock,
                                     const QuoteLookup* lookup, QObject* parent)
    : QObject(parent)
    , m_dispatcher(dispatcher)
    , m_lookup(lookup)
    , m_batcher(clock) {
    m_batcher.setLookup(lookup);
    auto on = [this](const char* kind, FeedDispatcher::Handler h) {
        m_subscriptions.append(m_dispatcher.on(QString::fromLatin1(kind), std::move(h)));
    };
    on("mf", [this](const FeedMessage& m) {
        // A message carries its ticks either as raw JSON in data or already parsed in quotes;
        // reading the wrong one would lose the tick.
        if (!m.preParsed) {
            m_batcher.queueTick(m.data.toArray());
            return;
        }
        for (int i = 0; i < m.quotes.size(); ++i)
            m_batcher.queueQuote(m.quotes, i);
    });
    on("mmf", [this](const FeedMessage& m) { onQuoteList(m); });
    on("mp", [this](const FeedMessage& m) { onDepth(m, true, false); });
    on("mmp", [this](const FeedMessage& m) { onDepth(m, true, true); });
    on("mo", [this](const FeedMessage& m) { onDepth(m, false, false); });
    on("mmo", [this](const FeedMessage& m) { onDepth(m, false, true); });
    on("es", [this](const FeedMessage& m) {
        // The code is the trimmed text before the first bar: " AB |12" gives "AB", while "|12" is
        // dropped. Data that is not a string reads as empty and is dropped too.
        const QString text = m.data.toString();
        const QString code = text.section(u'|', 0, 0).trimmed();
        if (!code.isEmpty())
            Q_EMIT indexSlider(code, text);
    });
    on("pm", [this](const FeedMessage& m) { Q_EMIT orderStatus(m.data.toString()); });
    on("ht", [this](const FeedMessage& m) {
        // d.m is "market|phase code|text|..."; the regular market's phase, by name ("T" is
        // "OPENED"), is the one the bar shows and the order forms check. A replayed or short
        // line says nothing about now, as in the message window.
        const auto parts = liveMarketStatusParts(m.data.toObject());
        if (m_links && parts && parts->at(0) == u"REG")
            m_links->setMarketPhase(marketPhaseName(parts->at(1)));
        // Sent for every "ht", also when the phase was left alone, and after the phase is set, so
        // directly connected slots already find the new one in the links.
        Q_EMIT marketStatus(m.data);
    });
    // The three reply kinds share one signal; receivers tell them apart by the kind passed along.
    for (const char* kind : {"mr", "or", "br"})
        on(kind, [this](const FeedMessage& m) { Q_EMIT orderReply(m.kind, m.data); });
    on("cr", [this](const FeedMessage& m) {
        if (m.data.isArray())
            Q_EMIT chartBars(m.data.toArray());
    });
    on("mktSummary", [this](const FeedMessage& m) { Q_EMIT marketSummary(m.data); });
    // The desktop does not show the short quote rows; it notes them in the developer log.
    for (const char* kind : {"mmf2", "mf2"})
        on(kind, [this](const FeedMessage& m) {
            if (!m_log)
                return;
            const QString prefix = m.kind == u"mmf2" ? QStringLiteral("MMF2 Case Logs: ")
                                                     : QStringLiteral("MF2 Case Logs: ");
            m_log(prefix +
                  QString::fromUtf8(QJsonDocument(m.object).toJson(QJsonDocument::Compact)));
        });
    // Short streams are the page set's; the desktop only notes them.
    m_subscriptions.append(
        m_dispatcher.onPrefix(QStringLiteral("topMoversBy"), [](const FeedMessage&) {}));
}

// The handlers capture this, so they must leave the dispatcher before the router is gone; the
// dispatcher therefore has to outlive the router.
DesktopFeedRouter::~DesktopFeedRouter() {
    for (int id : m_subscriptions)
        m_dispatcher.remove(id);
}

void DesktopFeedRouter::onQuoteList(const FeedMessage& m) {
    QVector<SymbolQuote> quotes;
    if (m.preParsed) {
        quotes = m.quotes;
        // Parsed quotes get their lookup fields here, as the other branch hands the lookup to the
        // parser. The loop changes the local copy, not the message's list.
        for (SymbolQuote& q : quotes)
            fillFromLookup(q, m_lookup);
    } else {
        quotes = parseFeedDataList(m.data.toArray(), m_lookup);
    }
    // Guards first() below, which needs a non-empty list.
    if (quotes.isEmpty())
        return;
    // Ids are compared exactly, so a message with no id ends up in the last branch.
    if (m.listId == u"buy" || m.listId == u"ssell")
        Q_EMIT orderTicketQuote(m.listId, quotes.first());
    else if (m.listId == u"portfolio" || m.listId == u"wl")
        Q_EMIT quoteList(m.listId, quotes);
    else
        Q_EMIT topMoversList(quotes);
}

void DesktopFeedRouter::onDepth(const FeedMessage& m, bool byPrice, bool nested) {
    QJsonArray list = m.data.toArray();
    // The nested kinds wrap the book in an outer array, of which the first element alone is read;
    // an empty outer array yields an empty list for the parser.
    if (nested)
        list = list.at(0).toArray();
    const auto book = parseDepthBook(list);
    if (!book)
        return;
    // The Detailed Buy / Sell window owns a book by symbol alone (market ignored).
    const QString detailed = m_detailedKey ? m_detailedKey() : QString();
    // The empty key of a closed window is ruled out first, so it cannot match a book whose symbol
    // code is empty.
    const bool forWindow = !detailed.isEmpty() && symbol_key::symbolCodeOf(detailed) ==
                                                      symbol_key::symbolCodeOf(book->symbol);
    // Emitted for either target; receivers must heed the flag, as no book is held back here.
    Q_EMIT depthBook(byPrice, forWindow, *book);
}

} // namespace app::connections
