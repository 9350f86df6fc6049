#include "app/connections/tick_batcher.h"

namespace app::connections {

TickBatcher::TickBatcher(engine::Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock) {}

TickBatcher::~TickBatcher() {
    m_clock.cancel(m_timer);
}

int TickBatcher::addSink(Sink sink) {
    const int id = m_nextSink++;
    m_sinks.append({id, std::move(sink), {}});
    return id;
}

int TickBatcher::addSharedSink(SharedSink sink) {
    const int id = m_nextSink++;
    m_sinks.append({id, {}, std::move(sink)});
    ++m_sharedSinks;
    return id;
}

void TickBatcher::removeSink(int id) {
    m_sinks.removeIf([this, id](const SinkEntry& s) {
        if (s.id != id)
            return false;
        if (s.shared)
            --m_sharedSinks;
        return true;
    });
}

void TickBatcher::queueTick(const QJsonArray& tick) {
    if (tick.size() <= 1)
        return;
    queue(tick.at(1).toString() + u'_' + tick.at(0).toString(), Pending{tick, {}, -1});
}

void TickBatcher::queueQuote(const SymbolQuoteTick& quote) {
    queue(quote.key(), Pending{{}, QVector<SymbolQuoteTick>{quote}, 0});
}

void TickBatcher::queueQuote(const QVector<SymbolQuoteTick>& quotes, int index) {
    if (index < 0 || index >= quotes.size())
        return;
    const SymbolQuoteTick& q = quotes.at(index);
    queue(q.marketCode + u'_' + q.symbolCode, Pending{{}, quotes, index});
}

void TickBatcher::queue(const QString& key, Pending&& p) {
    // A later tick of a key replaces the earlier one and keeps the key's place.
    if (auto it = m_index.constFind(key); it != m_index.constEnd()) {
        m_ticks[*it] = std::move(p);
    } else {
        m_index.insert(key, int(m_keys.size()));
        m_keys.append(key);
        m_ticks.append(std::move(p));
    }
    if (m_timer == 0)
        m_timer = m_clock.singleShot(kIntervalMs, this, [this] {
            m_timer = 0;
            flush();
        });
}

void TickBatcher::flush() {
    if (m_timer) {
        m_clock.cancel(m_timer);
        m_timer = 0;
    }
    if (m_keys.isEmpty())
        return;
    QVector<Pending> ticks = std::exchange(m_ticks, {});
    m_keys.clear();
    m_index.clear();
    int delivered = 0;
    const auto sinks = m_sinks;
    const bool anyShared = m_sharedSinks > 0; // of this snapshot of the sinks
    for (Pending& p : ticks) {
        SymbolQuoteTick quote;
        if (p.index >= 0) {
            // Usually the last holder of the decoded list by now, so this moves, not copies.
            quote = std::move(p.quotes[p.index]);
            p.quotes = {};
            fillFromLookup(quote, m_lookup);
        } else {
            auto parsed = parseQuoteTick(p.tick, m_lookup);
            if (!parsed)
                continue; // a bad tick is dropped alone
            quote = std::move(*parsed);
        }
        ++delivered;
        if (!anyShared) {
            for (const SinkEntry& s : sinks)
                s.plain(quote);
            continue;
        }
        // One shared copy per quote, handed to every receiver that keeps it.
        const SharedQuote shared = std::make_shared<const SymbolQuoteTick>(std::move(quote));
        for (const SinkEntry& s : sinks) {
            if (s.shared)
                s.shared(shared);
            else
                s.plain(*shared);
        }
    }
    Q_EMIT batchDelivered(delivered);
}

void TickBatcher::clear() {
    m_clock.cancel(m_timer);
    m_timer = 0;
    m_keys.clear();
    m_index.clear();
    m_ticks.clear();
}

} // namespace app::connections
