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
    m_sinks.append({id, std::move(sink)});
    return id;
}

void TickBatcher::removeSink(int id) {
    m_sinks.removeIf([id](const auto& s) { return s.first == id; });
}

void TickBatcher::queueTick(const QJsonArray& tick) {
    if (tick.size() <= 1)
        return;
    const QString key = tick.at(1).toString() + u'_' + tick.at(0).toString();
    if (auto it = m_index.constFind(key); it != m_index.constEnd()) {
        m_ticks[*it] = tick;
    } else {
        m_index.insert(key, int(m_keys.size()));
        m_keys.append(key);
        m_ticks.append(tick);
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
    const QVector<QJsonArray> ticks = std::exchange(m_ticks, {});
    m_keys.clear();
    m_index.clear();
    int delivered = 0;
    const auto sinks = m_sinks;
    for (const QJsonArray& t : ticks) {
        const auto quote = parseQuoteTick(t, m_lookup);
        if (!quote)
            continue; // a bad tick is dropped alone
        ++delivered;
        for (const auto& s : sinks)
            s.second(*quote);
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
