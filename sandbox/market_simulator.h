#pragma once

#include "engine/api/clock.h"
#include "sandbox/seed_data.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QVector>

#include <array>
#include <functional>
#include <random>

namespace sandbox {

struct DepthLevel {
    double price = 0;
    qint64 volume = 0;
    int orders = 0;
};

// A working limit order of the back office's own order book, shown in the by-order depth at its
// price with its exchange order id.
struct RestingOrder {
    double price = 0;
    qint64 remaining = 0;
    QString exchOrderId;
    bool buy = true;
};

struct Bar {
    qint64 minute = 0; // minutes since the epoch, UTC
    double open = 0, high = 0, low = 0, close = 0;
    qint64 volume = 0;
};

// The live state of one symbol.
struct SymbolState {
    SeedSymbol seed;
    double upper = 0, lower = 0; // cap and lock of the day
    double last = 0, open = 0, high = 0, low = 0;
    qint64 volume = 0, trades = 0, lastVolume = 0;
    double tradedValue = 0;
    QString lastTime;
    std::array<DepthLevel, 5> bids{}, asks{};
    QVector<Bar> bars; // one-minute bars, oldest first
    double change() const { return last - seed.previousClose; }
    double tick() const;
};

struct IndexState {
    SeedIndex seed;
    QVector<int> members;
    double value = 0, previous = 0, high = 0, low = 0;
    qint64 volume = 0;
    double tradedValue = 0;
    QVector<Bar> bars;
};

struct Fill {
    qint64 quantity = 0;
    double price = 0;
};

// Moves prices by a seeded random walk inside each symbol's band, prints trades, keeps five
// levels of depth, indices, breadth and one-minute bars, and follows the exchange's phase clock.
class MarketSimulator : public QObject {
    Q_OBJECT
public:
    // The phase follows `clock` (Asia/Karachi exchange hours) unless holdOpen keeps it open.
    MarketSimulator(const SeedData& seed, quint32 randomSeed, double speed, bool holdOpen,
                    const engine::Clock& clock = engine::SystemClock::instance(),
                    QObject* parent = nullptr);

    void start();
    // Reads the clock and announces a phase change; runs every second once started.
    void refreshPhase();
    const QVector<SymbolState>& symbols() const { return symbols_; }
    const QVector<IndexState>& indices() const { return indices_; }
    int indexOf(const QString& market, const QString& symbol) const;
    int indexOfKey(const QString& key) const { return byKey_.value(key, -1); }
    int indexOfIndex(const QString& code) const;

    // Phase code of the regular market ("T" open, "O" pre-open, "C" pre-close, "A" post-close, "E"
    // closed).
    QString phase() const { return phase_; }
    bool matchingOpen() const { return phase_ == QLatin1String("T"); }

    // Takes liquidity from the simulated book for an incoming order; returns the fills in price
    // order. limit <= 0 means a market order. dryRun only reports what could fill.
    QList<Fill> takeLiquidity(int symbol, bool buy, double limit, qint64 quantity,
                              bool dryRun = false);

    // Texts of the feed formats.
    QString tickListJson(int symbol) const; // the 24-item list
    QString shortRowJson(int symbol) const; // [symbol, market, volume, change, last]
    QString depthJson(int symbol, bool byOrder) const;
    // The order book's working orders of one symbol (replaces what was set before).
    void setRestingOrders(int symbol, QList<RestingOrder> orders);
    QString indexText(int index) const;
    QString marketSummaryJson() const;
    QList<int> topMovers(const QString& type, int limit) const;
    QList<Bar> barsFor(const QString& symbol, int intervalMinutes) const;

    void step(); // one simulation step; public for benches and tests

Q_SIGNALS:
    void ticked(const QList<int>& changedSymbols, const QList<int>& changedIndices);
    // A print on the simulated tape, which resting orders may trade against.
    void traded(int symbol, double price, qint64 volume);
    // The symbol's quote or depth changed (tape prints and fills of incoming orders alike).
    void quoteChanged(int symbol);
    void phaseChanged(const QString& phase);

private:
    void buildHistory();
    void refreshDepth(SymbolState& s);
    void printTrade(int index, qint64 nowMinute, const QString& timeText);
    void updateIndices(qint64 nowMinute);
    static void addToBar(QVector<Bar>& bars, qint64 minute, double price, qint64 volume);

    QVector<SymbolState> symbols_;
    QHash<int, QList<RestingOrder>> resting_;
    QVector<IndexState> indices_;
    QHash<QString, int> byKey_;
    std::mt19937 rng_;
    double speed_;
    bool holdOpen_;
    const engine::Clock& clock_;
    QString phase_;
    QTimer stepTimer_;
    QTimer phaseTimer_;
};

QString formatPrice(double v);

} // namespace sandbox
