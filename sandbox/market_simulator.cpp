/*
 * Runs a pretend exchange on one random number generator: the constructor turns seed data into
 * symbols, indices and a ready-made price history, and two timers then drive the market. On a step
 * tick in the open phase, random symbols print trades; a print moves the price, folds into the
 * current minute bar, redraws the depth and emits signals, and the indices are recomputed
 * afterwards from their members. Incoming orders go another way, eating the same depth levels
 * through takeLiquidity. Symbols and indices are known by their position in two arrays, so those
 * positions must stay fixed after construction. The text builders, rankings and chart queries only
 * read this state.
 */
#include "sandbox/market_simulator.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace sandbox {

namespace {

// buildHistory gives each symbol exactly this many bars, and the index history reads them by
// position up to the same count, so both loops must use this constant.
constexpr int kHistoryMinutes = 240;
constexpr int kStepMs = 100;

// Nearest multiple of tick: roundTo(99.97, 0.05) rounds 1999.4 to 1999 and returns 99.95.
double roundTo(double v, double tick) {
    return std::round(v / tick) * tick;
}

QString q(const QString& s) {
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Seconds since the epoch do not depend on the time zone of t, so the UTC time in buildHistory and
// the local time in step give the same minute numbers and their bars line up.
qint64 minuteOf(const QDateTime& t) {
    return t.toSecsSinceEpoch() / 60;
}

// What one side of the book holds in all: its volume and volume-weighted price. Every level of
// the buy side is at or below the best bid, so its average is too (and the sell side's at or
// above the best ask).
struct SideAggregate {
    qint64 volume = 0;
    double price = 0;
};

SideAggregate aggregateOf(const std::array<DepthLevel, 5>& levels) {
    SideAggregate a;
    double value = 0;
    for (const DepthLevel& l : levels) {
        // Levels emptied by takeLiquidity stay in the array with volume 0 and must not count.
        if (l.volume <= 0)
            continue;
        a.volume += l.volume;
        value += double(l.volume) * l.price;
    }
    // A weighted mean: 100 at 10.00 and 300 at 9.98 give 3994 / 400 = 9.985. An empty side reports
    // price 0 instead of dividing by zero.
    a.price = a.volume > 0 ? value / double(a.volume) : 0;
    return a;
}

} // namespace

// Fixed two decimals with a point whatever the system locale, so 12.5 becomes "12.50".
QString formatPrice(double v) {
    return QString::number(v, 'f', 2);
}

// Depends on the last price, so the spacing of the depth can change during the day when a symbol
// crosses 100.
double SymbolState::tick() const {
    return last >= 100 ? 0.05 : 0.01;
}

// The order matters: symbols come first because index members are looked up among them, history
// needs both, and depth needs the last price that history leaves. The clock is held by reference
// and must outlive the simulator. Nothing moves by itself until start().
MarketSimulator::MarketSimulator(const SeedData& seed, quint32 randomSeed, double speed,
                                 bool holdOpen, const engine::Clock& clock, QObject* parent)
    : QObject(parent)
    , rng_(randomSeed)
    , speed_(speed)
    , holdOpen_(holdOpen)
    , clock_(clock) {
    for (const SeedSymbol& s : seed.symbols) {
        SymbolState st;
        st.seed = s;
        // The band is 7.5 percent of the previous close but at least 1.0 either way: a close of
        // 200 gives 185 to 215, while a close of 10 gives 9 to 11 because 0.75 is below the
        // minimum. The lower bound stops at 0.01, so prices stay positive.
        const double band = std::max(s.previousClose * 0.075, 1.0);
        st.upper = std::round((s.previousClose + band) * 100) / 100;
        st.lower = std::max(0.01, std::round((s.previousClose - band) * 100) / 100);
        st.last = st.open = st.high = st.low = s.previousClose;
        // The position in symbols_ is the symbol's id in signals, index members and resting
        // orders. Lookups through indexOf work as long as key() has the form market, underscore,
        // symbol.
        byKey_.insert(s.key(), int(symbols_.size()));
        symbols_.append(st);
    }
    for (const SeedIndex& i : seed.indices) {
        IndexState ix;
        ix.seed = i;
        for (const QString& m : i.members) {
            // Index members are looked up in the REG market alone; a name not found there is left
            // out and does not weigh on the average.
            const int at = indexOf(QStringLiteral("REG"), m);
            if (at >= 0)
                ix.members.append(at);
        }
        ix.value = ix.previous = ix.high = ix.low = i.base;
        indices_.append(ix);
    }
    buildHistory();
    for (SymbolState& s : symbols_)
        refreshDepth(s);
    // Sets the phase before anyone can ask for it. This first call emits no phaseChanged, since
    // the phase was still empty.
    refreshPhase();
    stepTimer_.setInterval(kStepMs);
    connect(&stepTimer_, &QTimer::timeout, this, &MarketSimulator::step);
    phaseTimer_.setInterval(1000);
    connect(&phaseTimer_, &QTimer::timeout, this, &MarketSimulator::refreshPhase);
}

void MarketSimulator::start() {
    stepTimer_.start();
    phaseTimer_.start();
}

// Returns -1 for an unknown pair; the callers here test for that before using the position.
int MarketSimulator::indexOf(const QString& market, const QString& symbol) const {
    return byKey_.value(market + QLatin1Char('_') + symbol, -1);
}

int MarketSimulator::indexOfIndex(const QString& code) const {
    for (int i = 0; i < indices_.size(); ++i)
        if (indices_[i].seed.code == code)
            return i;
    return -1;
}

// Folds one price into the bar of its minute, or opens a new bar when the minute differs from the
// last one. Prices 10.00, 10.05 and 9.98 in one minute give open 10.00, high 10.05, low 9.98 and
// close 9.98. A minute without a call gets no bar, so neighbouring bars need not be one minute
// apart.
void MarketSimulator::addToBar(QVector<Bar>& bars, qint64 minute, double price, qint64 volume) {
    if (bars.isEmpty() || bars.last().minute != minute) {
        bars.append({minute, price, price, price, price, volume});
        // Keeps the newest 2000 bars, dropping from the front so the order stays oldest first.
        if (bars.size() > 2000)
            bars.remove(0, bars.size() - 2000);
        return;
    }
    Bar& b = bars.last();
    b.high = std::max(b.high, price);
    b.low = std::min(b.low, price);
    b.close = price;
    b.volume += volume;
}

void MarketSimulator::buildHistory() {
    // The day so far: a walk from the previous close over the last few hours, so charts have bars
    // and the first quotes already differ from the close.
    const qint64 now = minuteOf(QDateTime::currentDateTimeUtc());
    std::normal_distribution<double> step(0.0, 1.0);
    for (SymbolState& s : symbols_) {
        double p = s.seed.previousClose;
        const double sigma = s.seed.previousClose * 0.0015;
        for (int m = kHistoryMinutes; m > 0; --m) {
            const double open = p;
            double hi = p, lo = p;
            for (int k = 0; k < 4; ++k) {
                // Rounding comes before clamping; the band limits are whole cents themselves, so
                // the walk stays on cents and inside the band.
                p = std::clamp(roundTo(p + sigma * step(rng_), 0.01), s.lower, s.upper);
                hi = std::max(hi, p);
                lo = std::min(lo, p);
            }
            // Between 50 and 2049 lots a minute. The totals below grow with the bars, so the day's
            // volume equals the sum of its history bars at this point.
            const qint64 vol = qint64(s.seed.lot) * (50 + qint64(rng_() % 2000));
            s.bars.append({now - m, open, hi, lo, p, vol});
            s.volume += vol;
            // One trade for each of the four moves in the minute; their value is counted at the
            // minute's closing price.
            s.trades += 4;
            s.tradedValue += vol * p;
            s.high = std::max(s.high, hi);
            s.low = std::min(s.low, lo);
        }
        s.open = s.bars.first().open;
        s.last = p;
        s.lastVolume = s.seed.lot * 100;
        s.lastTime = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss"));
    }
    for (IndexState& ix : indices_) {
        for (int m = 0; m < kHistoryMinutes; ++m) {
            double ratio = 0;
            qint64 vol = 0;
            for (int at : ix.members) {
                // Position m is the same minute for every symbol, because the loop above has
                // already given all of them bars from the same start.
                const Bar& b = symbols_[at].bars[m];
                ratio += b.close / symbols_[at].seed.previousClose;
                vol += b.volume;
            }
            // An equally weighted mean of price over previous close: with base 1000 and two
            // members at 1.02 and 1.00, the value is 1000 * 2.02 / 2 = 1010. An index without
            // members stays at its base.
            const double v =
                ix.members.isEmpty() ? ix.seed.base : ix.seed.base * ratio / ix.members.size();
            // Each bar opens where the one before closed, so the high and low must cover that
            // opening as well as the new value.
            const double prevClose = ix.bars.isEmpty() ? ix.seed.base : ix.bars.last().close;
            ix.bars.append({now - kHistoryMinutes + m, prevClose, std::max(prevClose, v),
                            std::min(prevClose, v), v, vol});
        }
        updateIndices(now);
    }
}

// Draws a whole new book around the last price, replacing what was there, including volume that
// takeLiquidity had removed. It must run after s.last is set. With last at 100.02 the tick is
// 0.05, so the best bid is 99.95 and the best ask 100.05.
void MarketSimulator::refreshDepth(SymbolState& s) {
    const double t = s.tick();
    std::uniform_int_distribution<int> lots(1, 40);
    std::uniform_int_distribution<int> orders(1, 12);
    // Volume comes in multiples of this unit: lot 100 with liquidity 1 gives 5000, so a level
    // holds 5000 to 200000. Very low liquidity still leaves one lot.
    const qint64 unit = qint64(s.seed.lot) * qint64(std::max(1.0, 50 * s.seed.liquidity));
    const double bestBid = std::max(s.lower, roundTo(s.last - t, t));
    const double bestAsk = std::min(s.upper, roundTo(s.last + t, t));
    for (int k = 0; k < 5; ++k) {
        // Levels run from best to worst, which takeLiquidity and depthJson rely on. Near the edge
        // of the band the worse levels are clamped to the limit, so several can share one price.
        s.bids[k] = {std::max(s.lower, roundTo(bestBid - k * t, 0.01)), unit * lots(rng_),
                     orders(rng_)};
        s.asks[k] = {std::min(s.upper, roundTo(bestAsk + k * t, 0.01)), unit * lots(rng_),
                     orders(rng_)};
    }
}

// One simulated trade. The price, totals and bar are updated and the depth redrawn before the
// signals go out, so a directly connected listener reads a book that already fits the new price.
void MarketSimulator::printTrade(int index, qint64 nowMinute, const QString& timeText) {
    SymbolState& s = symbols_[index];
    std::normal_distribution<double> step(0.0, 1.0);
    const double moved = roundTo(s.last + s.tick() * step(rng_) * 1.5, 0.01);
    const double price = std::clamp(moved, s.lower, s.upper);
    // From 1 to 500 lots.
    const qint64 vol = qint64(s.seed.lot) * (1 + qint64(rng_() % 500));
    s.last = price;
    s.high = std::max(s.high, price);
    s.low = std::min(s.low, price);
    s.volume += vol;
    s.trades += 1;
    s.lastVolume = vol;
    s.tradedValue += vol * price;
    s.lastTime = timeText;
    addToBar(s.bars, nowMinute, price, vol);
    refreshDepth(s);
    // Marks the print as tape activity, which fills from takeLiquidity do not do; those emit
    // quoteChanged alone.
    Q_EMIT traded(index, price, vol);
    Q_EMIT quoteChanged(index);
}

// Recomputes each index from the current state of its members, using the same equally weighted
// ratio as the history.
void MarketSimulator::updateIndices(qint64 nowMinute) {
    for (IndexState& ix : indices_) {
        if (ix.members.isEmpty())
            continue;
        double ratio = 0;
        qint64 vol = 0;
        double value = 0;
        for (int at : ix.members) {
            ratio += symbols_[at].last / symbols_[at].seed.previousClose;
            // Member volume and value are running totals already, so the index sums are assigned
            // afresh; adding them to the old figures would count the same trades again.
            vol += symbols_[at].volume;
            value += symbols_[at].tradedValue;
        }
        ix.value = ix.seed.base * ratio / ix.members.size();
        ix.high = std::max(ix.high, ix.value);
        ix.low = std::min(ix.low, ix.value);
        ix.volume = vol;
        ix.tradedValue = value;
        addToBar(ix.bars, nowMinute, ix.value, 0);
    }
}

// Does nothing outside phase "T": no prints, no index update and no ticked signal.
void MarketSimulator::step() {
    if (!matchingOpen())
        return;
    // About 5 percent of the symbols print in each step, scaled by speed: 500 symbols at speed 1
    // give 25 prints. The result may round to 0, in which case the indices are still refreshed and
    // ticked goes out with no changed symbols.
    const int count = std::clamp(int(std::lround(symbols_.size() * 0.05 * speed_)), 0, 50000);
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 minute = minuteOf(now);
    const QString timeText = now.toString(QStringLiteral("HH:mm:ss"));
    QList<int> changed;
    std::uniform_int_distribution<int> pick(0, int(symbols_.size()) - 1);
    for (int i = 0; i < count; ++i) {
        const int at = pick(rng_);
        printTrade(at, minute, timeText);
        // A symbol that trades several times in one step is reported in every trade, so a fast
        // market really produces many ticks.
        changed.append(at);
    }
    // Runs once after all prints, so ticked is emitted with index values that match the final
    // prices of the step.
    updateIndices(minute);
    QList<int> changedIndices;
    for (int i = 0; i < indices_.size(); ++i)
        changedIndices.append(i);
    Q_EMIT ticked(changed, changedIndices);
}

void MarketSimulator::refreshPhase() {
    QString next = QStringLiteral("T");
    if (!holdOpen_) {
        // The limits below are exchange local time, so the clock is converted first, whatever zone
        // the machine runs in.
        const QDateTime local = clock_.now().toTimeZone(QTimeZone("Asia/Karachi"));
        const int minutes = local.time().hour() * 60 + local.time().minute();
        const int day = local.date().dayOfWeek();
        // Qt numbers the days from Monday as 1, so 6 and 7 are the weekend.
        if (day >= 6)
            next = QStringLiteral("E");
        else if (minutes < 9 * 60 + 15)
            next = QStringLiteral("E");
        else if (minutes < 9 * 60 + 30)
            next = QStringLiteral("O");
        else if (minutes < 15 * 60 + 30)
            next = QStringLiteral("T");
        else if (minutes < 15 * 60 + 35)
            next = QStringLiteral("C");
        else if (minutes < 15 * 60 + 50)
            next = QStringLiteral("A");
        else
            next = QStringLiteral("E");
    }
    if (next != phase_) {
        const bool first = phase_.isEmpty();
        phase_ = next;
        if (!first)
            Q_EMIT phaseChanged(phase_);
    }
}

// Walks the opposite side from the best price down the queue. Asks of 300 at 10.01 and 500 at
// 10.02 fill a buy of 600 with limit 10.02 as 300 at 10.01 and 300 at 10.02. The fills may add up
// to less than the quantity, and the rest is left to the caller. An unknown symbol or a quantity
// of zero or less gives no fills.
QList<Fill> MarketSimulator::takeLiquidity(int symbol, bool buy, double limit, qint64 quantity,
                                           bool dryRun) {
    QList<Fill> fills;
    if (symbol < 0 || symbol >= symbols_.size() || quantity <= 0)
        return fills;
    SymbolState& s = symbols_[symbol];
    auto& levels = buy ? s.asks : s.bids;
    qint64 left = quantity;
    for (DepthLevel& l : levels) {
        if (left <= 0 || l.volume <= 0)
            continue;
        // Levels only get worse from here, so the walk can end. The small tolerance keeps a level
        // exactly at the limit from being refused over floating-point noise.
        if (limit > 0 && (buy ? l.price > limit + 1e-9 : l.price < limit - 1e-9))
            break;
        const qint64 take = std::min(left, l.volume);
        fills.append({take, l.price});
        left -= take;
        // The volume stays gone until the symbol's next print redraws the book.
        if (!dryRun)
            l.volume -= take;
    }
    // Each level taken counts as a trade of its own, so the last price ends at the worst level
    // reached. A dry run skips all this and leaves the state and listeners untouched.
    if (!dryRun && !fills.isEmpty()) {
        const QDateTime now = QDateTime::currentDateTime();
        for (const Fill& f : fills) {
            s.last = f.price;
            s.high = std::max(s.high, f.price);
            s.low = std::min(s.low, f.price);
            s.volume += f.quantity;
            s.trades += 1;
            s.lastVolume = f.quantity;
            s.tradedValue += f.quantity * f.price;
            addToBar(s.bars, minuteOf(now), f.price, f.quantity);
        }
        s.lastTime = now.toString(QStringLiteral("HH:mm:ss"));
        Q_EMIT quoteChanged(symbol);
    }
    return fills;
}

// A list read by position, so the empty strings must stay to keep later items in place. The buy
// side goes out as volume then price, the sell side as price then volume, both for the best level
// and for the side totals.
QString MarketSimulator::tickListJson(int at) const {
    const SymbolState& s = symbols_[at];
    // The day's average price, falling back to the last price while nothing has traded.
    const double avg = s.volume > 0 ? s.tradedValue / s.volume : s.last;
    QString out;
    out.reserve(320);
    out += QLatin1Char('[') + q(s.seed.symbol) + QLatin1Char(',') + q(s.seed.market) +
           QStringLiteral(",\"\",\"\",");
    out += q(QString::number(s.bids[0].volume)) + QLatin1Char(',') +
           q(formatPrice(s.bids[0].price)) + QLatin1Char(',');
    out += q(formatPrice(s.asks[0].price)) + QLatin1Char(',') +
           q(QString::number(s.asks[0].volume)) + QLatin1Char(',');
    out += q(formatPrice(s.last)) + QLatin1Char(',') + q(QString::number(s.lastVolume)) +
           QLatin1Char(',');
    out += q(s.lastTime) + QLatin1Char(',') + q(formatPrice(s.seed.previousClose)) +
           QStringLiteral(",\"\",");
    out += q(formatPrice(avg)) + QLatin1Char(',') + q(formatPrice(s.high)) + QLatin1Char(',') +
           q(formatPrice(s.low));
    out += QLatin1Char(',') + q(formatPrice(s.change())) + QLatin1Char(',') +
           q(QString::number(s.volume));
    out += QLatin1Char(',') + q(QString::number(s.trades)) + QLatin1Char(',') +
           q(formatPrice(s.open)) + QLatin1Char(',');
    const SideAggregate buying = aggregateOf(s.bids), selling = aggregateOf(s.asks);
    out += q(QString::number(buying.volume)) + QLatin1Char(',');
    out += q(formatPrice(buying.price)) + QLatin1Char(',');
    out += q(formatPrice(selling.price)) + QLatin1Char(',');
    out += q(QString::number(selling.volume)) + QLatin1Char(']');
    return out;
}

QString MarketSimulator::shortRowJson(int at) const {
    const SymbolState& s = symbols_[at];
    return QLatin1Char('[') + q(s.seed.symbol) + QLatin1Char(',') + q(s.seed.market) +
           QLatin1Char(',') + q(QString::number(s.volume)) + QLatin1Char(',') +
           q(formatPrice(s.change())) + QLatin1Char(',') + q(formatPrice(s.last)) +
           QLatin1Char(']');
}

// Writes both sides in one of two row shapes: price, volume, side and order id when by order,
// otherwise order count, volume and price.
QString MarketSimulator::depthJson(int at, bool byOrder) const {
    const SymbolState& s = symbols_[at];
    auto side = [&](const std::array<DepthLevel, 5>& levels, const char* flag,
                    bool buy) -> QString {
        struct Row {
            double price;
            QString text;
        };
        // The price is kept beside the finished text because own orders are placed among the rows
        // by price.
        QList<Row> rows;
        int n = 0;
        for (const DepthLevel& l : levels) {
            if (l.volume <= 0)
                continue;
            if (byOrder)
                rows.append({l.price, QLatin1Char('[') + q(formatPrice(l.price)) +
                                          QLatin1Char(',') + q(QString::number(l.volume)) +
                                          QLatin1Char(',') + q(QLatin1String(flag)) +
                                          QLatin1Char(',') +
                                          q(s.seed.symbol + QLatin1Char('-') + QLatin1String(flag) +
                                            QString::number(++n)) +
                                          QLatin1Char(']')});
            else
                rows.append({l.price, QLatin1Char('[') + q(QString::number(l.orders)) +
                                          QLatin1Char(',') + q(QString::number(l.volume)) +
                                          QLatin1Char(',') + q(formatPrice(l.price)) +
                                          QLatin1Char(']')});
        }
        if (byOrder) {
            // The book's own working orders stand in the queue at their price, after the
            // simulated orders of that price; the five best rows are shown.
            for (const RestingOrder& o : resting_.value(at)) {
                if (o.buy != buy || o.remaining <= 0)
                    continue;
                // Skips every row at an equal or better price, so the order joins the back of its
                // price. With bids at 10.00, 9.99 and 9.98, an own bid at 9.99 lands third. Own
                // orders at one price keep the order of their list.
                qsizetype place = 0;
                while (place < rows.size() && (buy ? rows[place].price >= o.price - 1e-9
                                                   : rows[place].price <= o.price + 1e-9))
                    ++place;
                rows.insert(place,
                            {o.price, QLatin1Char('[') + q(formatPrice(o.price)) +
                                          QLatin1Char(',') + q(QString::number(o.remaining)) +
                                          QLatin1Char(',') + q(QLatin1String(flag)) +
                                          QLatin1Char(',') + q(o.exchOrderId) + QLatin1Char(']')});
            }
            // Cutting comes after all insertions; an own order can push a simulated row out, or
            // fall off itself when five rows stand ahead of it.
            while (rows.size() > 5)
                rows.removeLast();
        }
        QStringList texts;
        for (const Row& r : rows)
            texts << r.text;
        return QLatin1Char('[') + texts.join(QLatin1Char(',')) + QLatin1Char(']');
    };
    return QLatin1Char('[') + q(s.seed.symbol) + QLatin1Char(',') + q(s.seed.market) +
           QStringLiteral(",[") + side(s.bids, "B", true) + QLatin1Char(',') +
           side(s.asks, "S", false) + QStringLiteral("]]");
}

// The comparison goes item by item, so the same orders in another sequence count as a change. An
// unchanged list returns without a signal, which also keeps a listener that sets its orders again
// on quoteChanged from looping.
void MarketSimulator::setRestingOrders(int symbol, QList<RestingOrder> orders) {
    const auto same = [](const RestingOrder& a, const RestingOrder& b) {
        return a.price == b.price && a.remaining == b.remaining &&
               a.exchOrderId == b.exchOrderId && a.buy == b.buy;
    };
    const QList<RestingOrder> before = resting_.value(symbol);
    if (before.size() == orders.size() &&
        std::equal(before.begin(), before.end(), orders.begin(), same))
        return;
    if (orders.isEmpty())
        resting_.remove(symbol);
    else
        resting_.insert(symbol, std::move(orders));
    // The by-order depth changed: subscribers get the new book at once.
    Q_EMIT quoteChanged(symbol);
}

// The traded value is cut to a whole number, while the prices keep two decimals.
QString MarketSimulator::indexText(int at) const {
    const IndexState& ix = indices_[at];
    return ix.seed.code + QLatin1Char('|') + formatPrice(ix.value) + QLatin1Char('|') +
           formatPrice(ix.previous) + QLatin1Char('|') + formatPrice(ix.high) + QLatin1Char('|') +
           formatPrice(ix.low) + QLatin1Char('|') + QString::number(ix.volume) + QLatin1Char('|') +
           QString::number(qint64(ix.tradedValue));
}

// Volume, value and trades are summed for all markets, but rising, falling and unchanged symbols
// are counted in REG alone, so the three counts add up to totalSymbols. The map sorts by market
// name, which keeps the output order steady.
QString MarketSimulator::marketSummaryJson() const {
    qint64 adv = 0, dec = 0, unc = 0, total = 0, exchVolume = 0;
    struct Totals {
        qint64 volume = 0, value = 0, trades = 0;
    };
    QMap<QString, Totals> byMarket;
    for (const SymbolState& s : symbols_) {
        Totals& t = byMarket[s.seed.market];
        t.volume += s.volume;
        t.value += qint64(s.tradedValue);
        t.trades += s.trades;
        exchVolume += s.volume;
        if (s.seed.market != QLatin1String("REG"))
            continue;
        ++total;
        // A difference this small is rounding noise in the subtraction and counts as unchanged.
        if (s.change() > 1e-9)
            ++adv;
        else if (s.change() < -1e-9)
            ++dec;
        else
            ++unc;
    }
    QStringList markets;
    for (auto it = byMarket.cbegin(); it != byMarket.cend(); ++it)
        markets << QStringLiteral("{\"mkt\":\"%1\",\"volume\":%2,\"value\":%3,\"trades\":%4}")
                       .arg(it.key())
                       .arg(it->volume)
                       .arg(it->value)
                       .arg(it->trades);
    return QStringLiteral("{\"adv\":%1,\"dec\":%2,\"unc\":%3,\"totalSymbols\":%4,\"exchVolume\":%5,"
                          "\"totalVolumeByMkt\":[%6]}")
        .arg(adv)
        .arg(dec)
        .arg(unc)
        .arg(total)
        .arg(exchVolume)
        .arg(markets.join(QLatin1Char(',')));
}

// Sorts positions, not the symbols themselves, so ids stay valid. Price and percentage rankings
// can differ: a rise of 2 on 200 beats a rise of 1 on 20 by price, but is 1 percent against 5. An
// unrecognised type ranks by volume.
QList<int> MarketSimulator::topMovers(const QString& type, int limit) const {
    QList<int> reg;
    for (int i = 0; i < symbols_.size(); ++i)
        if (symbols_[i].seed.market == QLatin1String("REG"))
            reg.append(i);
    auto pct = [this](int i) { return symbols_[i].change() / symbols_[i].seed.previousClose; };
    auto by = [&](auto key, bool descending) {
        // A stable sort leaves ties in seed order, so equal symbols do not swap places between
        // calls.
        std::stable_sort(reg.begin(), reg.end(), [&](int a, int b) {
            return descending ? key(a) > key(b) : key(a) < key(b);
        });
    };
    if (type == QLatin1String("byPrcInc"))
        by([this](int i) { return symbols_[i].change(); }, true);
    else if (type == QLatin1String("byPrcDec"))
        by([this](int i) { return symbols_[i].change(); }, false);
    else if (type == QLatin1String("byPerInc"))
        by(pct, true);
    else if (type == QLatin1String("byPerDec"))
        by(pct, false);
    else
        by([this](int i) { return double(symbols_[i].volume); }, true);
    // At least 1 and at most 200 are asked for, so a limit of 0 still returns one; a shorter list
    // is returned whole.
    return reg.mid(0, std::clamp(limit, 1, 200));
}

// An index code wins over a symbol of the same name, and REG wins over FUT. An unknown name gives
// an empty list.
QList<Bar> MarketSimulator::barsFor(const QString& symbol, int interval) const {
    const QVector<Bar>* source = nullptr;
    const int idx = indexOfIndex(symbol);
    if (idx >= 0) {
        source = &indices_[idx].bars;
    } else {
        int at = indexOf(QStringLiteral("REG"), symbol);
        if (at < 0)
            at = indexOf(QStringLiteral("FUT"), symbol);
        if (at < 0)
            return {};
        source = &symbols_[at].bars;
    }
    QList<Bar> out;
    for (const Bar& b : *source) {
        // Rounds down to a multiple of the interval, which must be positive. With interval 5,
        // minutes 1000 to 1004 all land in 1000. Buckets are counted from the epoch, not from the
        // first bar, so the first one may cover fewer minutes.
        const qint64 bucket = b.minute - (b.minute % interval);
        if (out.isEmpty() || out.last().minute != bucket) {
            // The copy supplies the bucket's open. Later bars widen the range, add volume and move
            // the close, which is right only because the source runs oldest first.
            Bar nb = b;
            nb.minute = bucket;
            out.append(nb);
        } else {
            Bar& l = out.last();
            l.high = std::max(l.high, b.high);
            l.low = std::min(l.low, b.low);
            l.close = b.close;
            l.volume += b.volume;
        }
    }
    return out;
}

} // namespace sandbox
