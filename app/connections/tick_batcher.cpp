#include "app/connections/tick_batcher.h"

#include "app/connections/symbol_key.h"

#include <algorithm>

namespace app::connections {

TickBatcher::TickBatcher(engine::Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock) {}

TickBatcher::~TickBatcher() {
    m_clock.cancel(m_timer);
}

int TickBatcher::addSink(Receiver receiver, Sink sink) {
    return insertSink({m_nextSink++, receiver, std::move(sink), {}, {}});
}

int TickBatcher::addSharedSink(Receiver receiver, SharedSink sink) {
    ++m_sharedSinks;
    return insertSink({m_nextSink++, receiver, {}, std::move(sink), {}});
}

int TickBatcher::addShortSink(ShortSink sink) {
    return insertSink({m_nextSink++, Receiver::MarketWatch, {}, {}, std::move(sink)});
}

int TickBatcher::insertSink(SinkEntry&& entry) {
    // Kept sorted here, once per panel, so a flush just walks the list.
    const auto at = std::upper_bound(m_sinks.begin(), m_sinks.end(), entry.receiver,
                                     [](Receiver r, const SinkEntry& s) { return r < s.receiver; });
    const int id = entry.id;
    m_sinks.insert(at, std::move(entry));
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
    m_keyBuffer.resize(0);
    m_keyBuffer.append(tick.at(1).toString()).append(u'_').append(tick.at(0).toString());
    queuePending(Pending{tick, {}, -1});
}

void TickBatcher::queueShortRow(const QJsonArray& row) {
    if (row.size() <= 1)
        return;
    // Its own keys: a symbol's short row never replaces its full tick.
    m_keyBuffer.resize(0);
    m_keyBuffer.append(u'~').append(row.at(1).toString()).append(u'_').append(row.at(0).toString());
    queuePending(Pending{row, {}, -1, true});
}

void TickBatcher::queueQuote(const SymbolQuoteTick& quote) {
    symbol_key::writeLookupKey(m_keyBuffer, quote.marketCode, quote.symbolCode);
    queuePending(Pending{{}, QVector<SymbolQuoteTick>{quote}, 0});
}

void TickBatcher::queueQuote(const QVector<SymbolQuoteTick>& quotes, int index) {
    if (index < 0 || index >= quotes.size())
        return;
    const SymbolQuoteTick& q = quotes.at(index);
    symbol_key::writeLookupKey(m_keyBuffer, q.marketCode, q.symbolCode);
    queuePending(Pending{{}, quotes, index});
}

void TickBatcher::queuePending(Pending&& p) {
    // A later tick of a key replaces the earlier one and keeps the key's place.
    auto it = m_index.find(m_keyBuffer);
    if (it == m_index.end()) {
        if (m_index.size() >= kMaxKeptKeys)
            dropStaleKeys();
        it = m_index.insert(m_keyBuffer, Place{});
    }
    if (it->window == m_window) {
        m_ticks[it->index] = std::move(p);
    } else {
        *it = Place{int(m_ticks.size()), m_window};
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
    if (m_ticks.isEmpty())
        return;
    QVector<Pending> ticks;
    ticks.swap(m_ticks);
    m_ticks.swap(m_spare);
    ++m_window; // every kept place is stale now
    int delivered = 0;
    const auto sinks = m_sinks;
    const bool anyShared = m_sharedSinks > 0; // of this snapshot of the sinks
    for (Pending& p : ticks) {
        if (p.shortRow) {
            ++delivered;
            for (const SinkEntry& s : sinks)
                if (s.shortRows)
                    s.shortRows(p.tick);
            continue;
        }
        SymbolQuoteTick quote;
        if (p.index >= 0) {
            // The last holder of the decoded list moves the quote out; a list still shared (the
            // decoder's worker keeps a key's last two, other ticks of one frame, its sender)
            // gives a copy of this quote alone.
            if (p.quotes.isDetached())
                quote = std::move(p.quotes[p.index]);
            else
                quote = p.quotes.at(p.index);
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
                if (s.plain)
                    s.plain(quote);
            continue;
        }
        // One shared copy per quote, handed to every receiver that keeps it.
        // Made non-const underneath, so that its last holder may write it (see SharedQuote).
        const SharedQuote shared = std::make_shared<SymbolQuoteTick>(std::move(quote));
        for (const SinkEntry& s : sinks) {
            if (s.shared)
                s.shared(shared);
            else if (s.plain)
                s.plain(*shared);
        }
    }
    ticks.clear(); // keeps its room
    if (m_spare.capacity() < ticks.capacity())
        m_spare.swap(ticks);
    Q_EMIT batchDelivered(delivered);
}

void TickBatcher::dropStaleKeys() {
    m_index.removeIf([this](const auto& it) { return it.value().window != m_window; });
}

void TickBatcher::clear() {
    m_clock.cancel(m_timer);
    m_timer = 0;
    m_index.clear();
    m_ticks.clear();
}

} // namespace app::connections
