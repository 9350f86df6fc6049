#pragma once

#include "app/connections/symbol_quote.h"
#include "engine/api/clock.h"

#include <QHash>
#include <QJsonArray>
#include <QObject>
#include <QVector>
#include <functional>
#include <memory>

namespace app::connections {

class QuoteLookup;

// Collects single ticks per key (market + "_" + symbol) and hands them on every 40 ms: a later
// tick of a key replaces the earlier one and keeps the key's place, so a burst for one symbol
// costs one parse and one delivery per window. The first tick after a flush arms the timer.
class TickBatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 40;
    using Sink = std::function<void(const SymbolQuoteTick&)>;
    // A delivered quote that receivers may keep: holding it costs one reference, not a copy
    // of its 28 texts. It never changes while shared; it is made as a non-const SymbolQuote,
    // so that its last holder may write it.
    using SharedQuote = std::shared_ptr<const SymbolQuoteTick>;
    using SharedSink = std::function<void(const SharedQuote&)>;

    explicit TickBatcher(engine::Clock& clock, QObject* parent = nullptr);
    ~TickBatcher() override;

    // Who receives a quote, in the order each quote reaches them. Panels open in any order,
    // so a receiver's place comes from what it is, never from when it was added.
    enum class Receiver : quint8 { TopMovers, MarketWatch, OrderWindows, AccountPositions };

    void setLookup(const QuoteLookup* lookup) { m_lookup = lookup; }
    // Sinks receive every delivered quote in the order of their Receiver; receivers of one
    // kind in the order they were added.
    int addSink(Receiver receiver, Sink sink);
    // The same for receivers that keep quotes; both kinds share the one order.
    int addSharedSink(Receiver receiver, SharedSink sink);
    void removeSink(int id);

    // "d" of an "mf" message; lists of one item or fewer are ignored.
    void queueTick(const QJsonArray& tick);
    // A tick already parsed off the UI thread; its master-list fields are filled at delivery.
    void queueQuote(const SymbolQuoteTick& quote);
    // The same for quote `index` of a decoded list: only the list is shared until delivery, so
    // queueing does not touch the quote's texts.
    void queueQuote(const QVector<SymbolQuoteTick>& quotes, int index);
    // A short row ("d" of an "mf2" message: code, market, figures) kept as it came: its key's
    // later row replaces it in the same window, and it goes to the short sinks at the flush.
    void queueShortRow(const QJsonArray& row);
    using ShortSink = std::function<void(const QJsonArray&)>;
    int addShortSink(ShortSink sink);
    // Delivers what is pending now (the timer calls it).
    void flush();
    void clear();

    int pendingCount() const { return int(m_ticks.size()); }
    bool isArmed() const { return m_timer != 0; }

Q_SIGNALS:
    void batchDelivered(int quotes);

private:
    engine::Clock& m_clock;
    const QuoteLookup* m_lookup = nullptr;
    engine::Clock::TimerId m_timer = 0;
    struct Pending {
        QJsonArray tick;                 // a tick not parsed yet, or
        QVector<SymbolQuoteTick> quotes; // a parsed list shared with the decoded frame
        int index = -1;                  // and the quote's place in it
        bool shortRow = false;           // `tick` is a short row for the short sinks
    };
    // Queues under the key held in m_keyBuffer.
    void queuePending(Pending&& p);
    void dropStaleKeys();
    struct SinkEntry;
    int insertSink(SinkEntry&& entry);

    // Key -> place in m_ticks, kept from window to window so that a steady stream of the same
    // keys neither allocates nor rehashes: a place counts only when stamped with the current
    // window. Keys that stop ticking are dropped when the table outgrows kMaxKeptKeys.
    struct Place {
        int index = -1;
        quint64 window = 0;
    };
    static constexpr qsizetype kMaxKeptKeys = 20000;
    QHash<QString, Place> m_index;
    quint64 m_window = 1;
    QString m_keyBuffer;
    QVector<Pending> m_ticks;
    QVector<Pending> m_spare; // the delivered window's storage, reused by the next one
    struct SinkEntry {
        int id;
        Receiver receiver;
        Sink plain;
        SharedSink shared;
        ShortSink shortRows;
    };
    QVector<SinkEntry> m_sinks;
    int m_sharedSinks = 0;
    int m_nextSink = 1;
};

} // namespace app::connections
