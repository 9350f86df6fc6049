/*
 * Takes an order from request to final state. A new order is checked, acknowledged and matched at
 * once against the simulated book; what rests is filled later by trades reported through onTrade.
 * Changes of an order's state pass through record(), which stores the step first, then updates the
 * in-memory maps and emits the frame, so memory does not run ahead of storage. The maps hold
 * copies of orders, so code that changes an order works on its own copy and lets record() put it
 * back.
 */
#include "sandbox/order_engine.h"

#include "sandbox/market_simulator.h"
#include "sandbox/pm_text.h"
#include "sandbox/socket_server.h"
#include "sandbox/storage.h"

#include <QDateTime>

#include <cmath>

namespace sandbox {

namespace {

// validate() applies both limits and allows the limit itself: 10,000,000 shares at 100.00 make
// exactly 1e9 and pass, while at 100.01 the value is too high.
constexpr qint64 kMaxQuantity = 10000000;
constexpr double kMaxValue = 1e9;

QString replyFrame(const char* type, const QString& dataJson) {
    return frameOf(QLatin1String(type), dataJson);
}

QString orMessage(const QString& msg) {
    return replyFrame("or", QStringLiteral("{\"msg\":") + jsonString(msg) + QLatin1Char('}'));
}

// Binary fractions rarely hit a whole cent exactly, hence the tolerance: 1.15 * 100 gives
// 114.99999999999999 and passes, while 1.155 is half a cent off and fails.
bool isWholeCents(double price) {
    return std::fabs(price * 100 - std::round(price * 100)) < 1e-6;
}

} // namespace

QString utcStamp() {
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HH:mm:ss.zzz"));
}

OrderEngine::OrderEngine(const SeedData& seed, Storage& storage, MarketSimulator& market,
                         QObject* parent)
    : QObject(parent)
    , seed_(seed)
    , storage_(storage)
    , market_(market) {
    // Orders still working in storage are taken up again after a restart. Both maps are filled
    // before showResting() runs, because it reads them and hands over a symbol's whole list at
    // once.
    for (const Order& o : storage_.workingOrders()) {
        working_.insert(o.houseOrderId, o);
        workingBySymbol_[o.market + QLatin1Char('_') + o.symbol].insert(o.houseOrderId);
    }
    for (auto it = workingBySymbol_.cbegin(); it != workingBySymbol_.cend(); ++it)
        showResting(it.key());
    connect(&market_, &MarketSimulator::traded, this, &OrderEngine::onTrade);
}

// An unknown user gets an empty list, which makes ownsAccount() refuse whatever account is asked
// about.
QStringList OrderEngine::accountsOf(const QString& userId) const {
    QStringList out;
    if (const SeedUser* u = seed_.findUser(userId))
        for (const SeedAccount& a : u->accounts)
            out << a.code;
    return out;
}

bool OrderEngine::ownsAccount(const QString& userId, const QString& account) const {
    return !account.isEmpty() && accountsOf(userId).contains(account);
}

// Cash tied up by the account's open buys, which validate() subtracts from the balance. For a
// stop-limit order, price is only the trigger, so the value uses stopLimit. An order for 1000 at
// 50 with 400 filled ties up 600 * 50 = 30,000.
double OrderEngine::pendingBuyValue(const QString& account) const {
    double sum = 0;
    for (const Order& o : working_)
        if (o.clientCode == account && o.isBuy())
            sum += o.remaining() * (o.stopLimitOrder ? o.stopLimit : o.price);
    return sum;
}

// Both outputs are reset first, so they are zero when no order matches, whatever the caller passed
// in.
void OrderEngine::pendingOf(const QString& account, const QString& market, const QString& symbol,
                            bool buy, qint64& quantity, double& value) const {
    quantity = 0;
    value = 0;
    for (const Order& o : working_)
        if (o.clientCode == account && o.isBuy() == buy && o.market == market &&
            o.symbol == symbol) {
            quantity += o.remaining();
            value += o.remaining() * (o.stopLimitOrder ? o.stopLimit : o.price);
        }
}

// Counts each working order that is not a buy, so side "Y" counts here as well as side "2".
qint64 OrderEngine::pendingSellQuantity(const QString& account, const QString& market,
                                        const QString& symbol) const {
    qint64 sum = 0;
    for (const Order& o : working_)
        if (o.clientCode == account && !o.isBuy() && o.market == market && o.symbol == symbol)
            sum += o.remaining();
    return sum;
}

// Counter value 42 with prefix "H" gives "H000000042". The zero padding makes text order equal
// number order up to nine digits, and onTrade() relies on that to find the oldest order.
QString OrderEngine::nextId(const char* counter, const char* prefix) {
    return QLatin1String(prefix) +
           QStringLiteral("%1").arg(storage_.nextCounter(QLatin1String(counter)), 9, 10,
                                    QLatin1Char('0'));
}

// Returns only what the sending socket alone should see. An empty list does not mean success: the
// outcome, a rejection included, then went out through userFrame.
QStringList OrderEngine::handle(const QString& userId, const OrderRequest& request) {
    if (!request.rejectCode.isEmpty())
        return {replyFrame("mr", jsonString(request.rejectCode))};
    switch (request.action) {
    case OrderAction::NewOrder:
    case OrderAction::StopLimitOrder:
        return placeOrder(userId, request);
    case OrderAction::Cancel:
        // Tag 37 names the order to cancel; tag 41 is used only when 37 is empty.
        return cancelOrders(
            userId, request,
            {request.value("37").isEmpty() ? request.value("41") : request.value("37")});
    case OrderAction::BulkCancel:
    case OrderAction::BulkStopLimitCancel:
        return cancelOrders(userId, request, request.orderIds);
    default:
        return {replyFrame("mr", QStringLiteral("\"20107\""))};
    }
}

// The order must already have its house id, the key of the maps. Pass a copy, not a reference into
// working_: the entry may be removed here while the order is still read for the frame. On failure
// only the status is put back; a caller that changed other fields must undo those itself, as
// fill() does with cumQty.
bool OrderEngine::record(Order& order, OrderEvent event, const std::function<bool()>& alsoStore) {
    event.time = utcStamp();
    const QString statusBefore = order.status;
    order.status = event.status;
    // The order, its step and (for a fill) the money and position change land together or not at
    // all. When they cannot land (a full or read-only disk) nothing of the step happens: the
    // book keeps what storage has, so a restart finds the same, and the user is told why.
    if (!storage_.transaction([&]() {
            // The extra store step runs first, and a false from any of the three skips the rest
            // and fails the transaction.
            return (!alsoStore || alsoStore()) && storage_.saveOrder(order) &&
                   storage_.addEvent(order, event);
        })) {
        order.status = statusBefore;
        Q_EMIT userFrame(order.userId, orMessage(QLatin1String(kStorageFailedText)));
        return false;
    }
    const QString key = order.market + QLatin1Char('_') + order.symbol;
    // Inserting replaces the earlier copy under the same id. An order that has ended moves to
    // closed_, where a late cancel can still find it and be refused with the right code.
    if (order.isWorking()) {
        working_.insert(order.houseOrderId, order);
        workingBySymbol_[key].insert(order.houseOrderId);
    } else {
        working_.remove(order.houseOrderId);
        workingBySymbol_[key].remove(order.houseOrderId);
        closed_.insert(order.houseOrderId, order);
    }
    // Comes after the maps have changed, since the resting list is built from them.
    showResting(key);
    Q_EMIT userFrame(order.userId, pmFrame(order, event));
    return true;
}

// Rebuilds the symbol's whole list each time, so when its last order ends an empty list is handed
// over. A key the market does not know is ignored.
void OrderEngine::showResting(const QString& key) {
    const int at = market_.indexOfKey(key);
    if (at < 0)
        return;
    QList<RestingOrder> resting;
    for (const QString& id : workingBySymbol_.value(key)) {
        const auto it = working_.constFind(id);
        // A stop-limit order waits off the book until its trigger.
        if (it == working_.cend() || it->stopLimitOrder || it->remaining() <= 0 ||
            it->orderType != QLatin1String("2"))
            continue;
        resting.append({it->price, it->remaining(), it->exchOrderId, it->isBuy()});
    }
    market_.setRestingOrders(at, std::move(resting));
}

// The rejected order is stored and reported like any other step, and ends up in closed_.
void OrderEngine::reject(Order& order, const QString& code) {
    OrderEvent e;
    e.status = e.execType = QStringLiteral("8");
    e.rejectCode = code;
    record(order, e);
}

// Ends only the open remainder: cumQty is left as it is, so earlier fills stand.
void OrderEngine::cancel(Order& order, const QString& text) {
    OrderEvent e;
    e.status = e.execType = QStringLiteral("4");
    e.text = text;
    record(order, e);
}

// Only sends a frame: nothing is stored and the order keeps its state. That is why the time is set
// here and not by record(). An order with no status, as built for an unknown id, is shown with
// status "8".
void OrderEngine::cancelRejected(const QString& userId, const Order& order, const QString& code) {
    OrderEvent e;
    e.status = order.status.isEmpty() ? QStringLiteral("8") : order.status;
    e.cancelReject = true;
    e.rejectCode = code;
    e.time = utcStamp();
    Order shown = order;
    if (shown.userId.isEmpty())
        shown.userId = userId;
    Q_EMIT userFrame(userId, pmFrame(shown, e));
}

void OrderEngine::fill(Order& order, qint64 qty, double price) {
    // Raised before the status is chosen, because remaining() depends on it. With 400 of 1000
    // filled, a fill of 600 leaves 0 and gives "2"; a fill of 500 leaves 100 and gives "1".
    order.cumQty += qty;
    OrderEvent e;
    e.execType = QStringLiteral("F");
    e.status = order.remaining() > 0 ? QStringLiteral("1") : QStringLiteral("2");
    e.lastQty = qty;
    e.lastPrice = price;
    e.ticket = nextId("ticket", "T");
    // The money and position change joins the same transaction. If it cannot be stored, the
    // quantity is taken back so the order matches storage again.
    if (!record(order, e, [&]() { return storage_.applyFill(order, qty, price); }))
        order.cumQty -= qty;
}

// Returns the code of the first check that fails, or an empty text when all pass. It also fills in
// quantity, price, stopLimit and symbolIndex along the way, so a rejected order carries only what
// was read before the failing check. The order of the checks therefore decides both the code and
// the stored data.
QString OrderEngine::validate(const QString& userId, Order& o, const OrderRequest& r,
                              int& symbolIndex) {
    Q_UNUSED(userId);
    const SeedAccount* account = seed_.findAccount(o.clientCode);
    if (account && !account->active)
        return QStringLiteral("20002");
    const QString market = o.market;
    if (market != QLatin1String("REG") && market != QLatin1String("FUT"))
        return QStringLiteral("20023");
    symbolIndex = market_.indexOf(market, o.symbol);
    if (symbolIndex < 0)
        return QStringLiteral("20106");
    const SymbolState& s = market_.symbols()[symbolIndex];
    bool ok = false;
    const qint64 qty = r.value("38").toLongLong(&ok);
    if (!ok || qty <= 0)
        return QStringLiteral("20106");
    // Set before the lot and size checks, so an order refused by them is still recorded with the
    // quantity asked for.
    o.quantity = qty;
    if (qty % s.seed.lot != 0)
        return QStringLiteral("20010");
    if (qty > kMaxQuantity)
        return QStringLiteral("20011");
    const QString side = o.side;
    if (side != QLatin1String("1") && side != QLatin1String("2") && side != QLatin1String("G") &&
        side != QLatin1String("Y"))
        return QStringLiteral("20106");
    if (side == QLatin1String("Y") && market != QLatin1String("FUT"))
        return QStringLiteral("20102");
    if (side == QLatin1String("G") && s.seed.cot != QLatin1String("MTS") &&
        s.seed.cot != QLatin1String("BOTH"))
        return QStringLiteral("20102");
    const bool marketOrder = o.orderType == QLatin1String("1");
    if (o.orderType != QLatin1String("1") && o.orderType != QLatin1String("2"))
        return QStringLiteral("20076");
    if (o.timeInForce != QLatin1String("0") && o.timeInForce != QLatin1String("3") &&
        o.timeInForce != QLatin1String("4"))
        return QStringLiteral("20076");
    // Market and stop-limit orders are accepted only with time in force "0"; "3" and "4" are left
    // to plain limit orders.
    if ((marketOrder || o.stopLimitOrder) && o.timeInForce != QLatin1String("0"))
        return QStringLiteral("20076");
    if (o.stopLimitOrder && marketOrder)
        return QStringLiteral("20076");
    const QString phase = market_.phase();
    if (phase != QLatin1String("T") && phase != QLatin1String("O") && phase != QLatin1String("A"))
        return QStringLiteral("20104");
    // Phases "O" and "A" take only limit orders with time in force "0". A market order in "A" gets
    // 20006, while in "C" any order has already got 20104 above.
    if (phase != QLatin1String("T") && (marketOrder || o.timeInForce != QLatin1String("0")))
        return QStringLiteral("20006");
    if (marketOrder) {
        // A market order is priced at the band edge it may reach.
        o.price = o.isBuy() ? s.upper : s.lower;
    } else {
        o.price = r.value("44").toDouble(&ok);
        if (!ok || o.price <= 0 || !std::isfinite(o.price))
            return QStringLiteral("20106");
        if (!isWholeCents(o.price))
            return QStringLiteral("20008");
        // The small margin keeps a price exactly on the band edge from failing through rounding.
        if (o.price > s.upper + 1e-9 || o.price < s.lower - 1e-9)
            return QStringLiteral("20009");
    }
    if (o.stopLimitOrder) {
        o.stopLimit = r.value("99").toDouble(&ok);
        if (!ok || o.stopLimit <= 0 || !std::isfinite(o.stopLimit))
            return QStringLiteral("20106");
        if (!isWholeCents(o.stopLimit))
            return QStringLiteral("20008");
        if (o.stopLimit > s.upper + 1e-9 || o.stopLimit < s.lower - 1e-9)
            return QStringLiteral("20009");
    }
    const double value = qty * (o.stopLimitOrder ? o.stopLimit : o.price);
    if (value > kMaxValue)
        return QStringLiteral("20011");
    // The new order is not in working_ yet, so it is not counted against itself. With 100,000 in
    // cash and 30,000 pending, 1400 at 50 needs exactly the 70,000 left and passes.
    if (o.isBuy()) {
        const double available = storage_.cashBalance(o.clientCode) - pendingBuyValue(o.clientCode);
        if (value > available + 1e-6)
            return QStringLiteral("20059");
    } else if (side == QLatin1String("2")) {
        // Shares already offered in open sells cannot be offered again: holding 500 with 200
        // pending leaves 300. The limit is enforced for "REG" only.
        const qint64 held = storage_.positionQuantity(o.clientCode, market, o.symbol) -
                            pendingSellQuantity(o.clientCode, market, o.symbol);
        if (market == QLatin1String("REG") && qty > held)
            return QStringLiteral("20011");
    }
    return {};
}

// Has two stages. Until the hash check, a refusal goes back to the sending socket and leaves no
// order behind. From validate() on, the order has ids, and its outcome is recorded and sent
// through userFrame.
QStringList OrderEngine::placeOrder(const QString& userId, const OrderRequest& r) {
    const QString hash = r.value("orderHash");
    if (!isOrderHashFormat(hash))
        return {replyFrame("mr", QStringLiteral("\"20106\""))};
    Order o;
    o.userId = userId;
    o.clientCode = r.value("448").trimmed().toUpper();
    o.market = r.value("1180").trimmed().toUpper();
    o.symbol = r.value("55").trimmed().toUpper();
    o.side = r.value("54").trimmed();
    o.houseSide = r.value("hOrderSide").trimmed();
    o.orderType = r.value("40").trimmed();
    o.timeInForce = r.value("59").trimmed();
    o.disclosed = r.value("1138").toLongLong();
    o.stopLimitOrder = r.action == OrderAction::StopLimitOrder;
    o.orderHash = hash;
    if (!ownsAccount(userId, o.clientCode))
        return {orMessage(QStringLiteral("Account ") + o.clientCode.left(16) +
                          QStringLiteral(" is not linked to this user"))};
    if (!storage_.checkPin(userId, r.value("pin")))
        return {orMessage(QStringLiteral("Invalid PIN"))};
    // A repeated message carries the same hash, so it is refused here and does not place a second
    // order.
    if (storage_.orderHashUsed(hash))
        return {replyFrame("mr", QStringLiteral("\"20099\""))};
    int symbolIndex = -1;
    const QString code = validate(userId, o, r, symbolIndex);
    // Ids are drawn even when validation failed, because the rejection is recorded too and the
    // maps are keyed by the house id.
    o.houseOrderId = nextId("order", "H") + (o.stopLimitOrder ? QStringLiteral("SL") : QString());
    o.exchOrderId =
        nextId("exchange", "E") + (o.stopLimitOrder ? QStringLiteral("SLO") : QString());
    o.createdAt = utcStamp();
    if (!code.isEmpty()) {
        reject(o, code);
        return {};
    }
    OrderEvent ack;
    ack.status = ack.execType = o.stopLimitOrder ? QStringLiteral("A") : QStringLiteral("0");
    // The acknowledgement comes before matching, so the user sees the order accepted before its
    // first fill. If it cannot be stored, the order must not trade.
    if (!record(o, ack))
        return {};
    // A stop-limit order is not matched on entry; it waits in working_ until onTrade() sees its
    // trigger price.
    if (!o.stopLimitOrder)
        matchIncoming(o, symbolIndex);
    return {};
}

// While matching is closed the order simply stays in working_.
void OrderEngine::matchIncoming(Order& o, int symbolIndex) {
    if (!market_.matchingOpen())
        return;
    const bool marketOrder = o.orderType == QLatin1String("1");
    const double limit = marketOrder ? 0 : (o.stopLimitOrder ? o.stopLimit : o.price);
    // Fill or kill: the quantity on offer is added up before any fill is applied. If 1000 are
    // wanted and 700 are on offer, the order is cancelled with nothing filled.
    if (o.timeInForce == QLatin1String("4")) {
        qint64 available = 0;
        for (const Fill& f :
             market_.takeLiquidity(symbolIndex, o.isBuy(), limit, o.remaining(), true))
            available += f.quantity;
        if (available < o.remaining()) {
            cancel(o, QStringLiteral("Fill or kill order could not be filled in full"));
            return;
        }
    }
    for (const Fill& f : market_.takeLiquidity(symbolIndex, o.isBuy(), limit, o.remaining()))
        fill(o, f.quantity, f.price);
    // A limit order with time in force "0" is left out here, so its remainder rests and onTrade()
    // can fill it.
    if (o.remaining() > 0 && (marketOrder || o.timeInForce == QLatin1String("3")))
        cancel(
            o,
            marketOrder
                ? QStringLiteral(
                      "The market order is cancelled since it doesn't meet the trading conditions.")
                : QStringLiteral("Immediate or cancel order: remainder cancelled"));
}

// Shares one trade's volume among the resting orders of its symbol, by age; the limit only decides
// whether an order takes part. A volume of 500 with eligible orders for 300 and 400 gives the
// older 300 and the younger 200.
void OrderEngine::onTrade(int symbolIndex, double price, qint64 volume) {
    if (!market_.matchingOpen())
        return;
    const SymbolState& s = market_.symbols()[symbolIndex];
    // A copy of the set is needed, as record() changes workingBySymbol_ during the loop. For the
    // same reason each id is looked up again below and skipped if it has ended.
    const QSet<QString> resting = workingBySymbol_.value(s.seed.key());
    if (resting.isEmpty())
        return;
    QList<QString> ids(resting.begin(), resting.end());
    std::sort(ids.begin(), ids.end()); // oldest first: ids grow with time
    qint64 left = volume;
    for (const QString& id : ids) {
        auto it = working_.find(id);
        if (it == working_.end())
            continue;
        Order o = *it;
        if (o.stopLimitOrder && !o.triggered) {
            // A buy triggers at or above its price, a sell at or below: a buy with trigger 50
            // reacts to a trade at 50.10. The flag is set on the copy, so if the step cannot be
            // stored the order stays untriggered.
            if (o.isBuy() ? price >= o.price : price <= o.price) {
                o.triggered = true;
                OrderEvent e;
                e.status = e.execType = QStringLiteral("0");
                e.text = QStringLiteral("Stop price reached");
                record(o, e);
            }
            // The trade that triggers an order does not fill it; only later trades can.
            continue;
        }
        const double limit = o.stopLimitOrder ? o.stopLimit : o.price;
        if (left <= 0 || (o.isBuy() ? price > limit + 1e-9 : price < limit - 1e-9))
            continue;
        const qint64 qty = std::min(left, o.remaining());
        left -= qty;
        // Fills at the trade's price, not the limit: a buy limited to 50 fills at 49.50 when that
        // is the trade.
        fill(o, qty, price);
    }
}

// Matches either id, but only within the user's accounts, so another user's order looks the same
// as an unknown id. The pointer leads into a hash and must not be used after that hash changes.
Order* OrderEngine::findOrder(const QString& userId, const QString& id) {
    const QStringList accounts = accountsOf(userId);
    for (QHash<QString, Order>* map : {&working_, &closed_})
        for (Order& o : *map)
            if ((o.exchOrderId == id || o.houseOrderId == id) && accounts.contains(o.clientCode))
                return &o;
    // Orders that ended before a restart are only in storage.
    for (const Order& o : storage_.ordersOfClients(accounts))
        if (o.exchOrderId == id || o.houseOrderId == id)
            return &*closed_.insert(o.houseOrderId, o);
    return nullptr;
}

// The hash, account and PIN checks refuse the whole request. After them each id is handled on its
// own, so one refused cancel does not stop the others.
QStringList OrderEngine::cancelOrders(const QString& userId, const OrderRequest& r,
                                      const QStringList& ids) {
    if (!isOrderHashFormat(r.value("orderHash")))
        return {replyFrame("mr", QStringLiteral("\"20106\""))};
    // Bulk messages have no account field; for them the account filter in findOrder() does this
    // job.
    if (r.action == OrderAction::Cancel && !ownsAccount(userId, r.value("448").trimmed().toUpper()))
        return {orMessage(QStringLiteral("Account ") + r.value("448").left(16) +
                          QStringLiteral(" is not linked to this user"))};
    if (!storage_.checkPin(userId, r.value("pin")))
        return {orMessage(QStringLiteral("Invalid PIN"))};
    for (const QString& id : ids) {
        Order* found = findOrder(userId, id.trimmed());
        if (!found) {
            // No order exists for this id, so one is made up from the request just to fill the
            // refusal frame.
            Order shown;
            shown.exchOrderId = id.left(64);
            shown.symbol = r.value("55");
            shown.market = r.value("1180");
            shown.clientCode = r.value("448");
            cancelRejected(userId, shown, QStringLiteral("20097"));
            continue;
        }
        // A bulk message reaches one book: "bulkSlo" the stop-limit orders the house holds until
        // their trigger, "bulkOrder" the exchange's; the other book does not know the id.
        const bool bulk =
            r.action == OrderAction::BulkCancel || r.action == OrderAction::BulkStopLimitCancel;
        if (bulk && found->stopLimitOrder != (r.action == OrderAction::BulkStopLimitCancel)) {
            cancelRejected(userId, *found, QStringLiteral("20097"));
            continue;
        }
        if (!found->isWorking()) {
            cancelRejected(userId, *found, QStringLiteral("20096"));
            continue;
        }
        // A copy is needed: cancelling removes the entry from working_, which would leave found
        // pointing at a destroyed order while record() still reads it.
        Order o = *found;
        cancel(o, QString());
    }
    return {};
}

} // namespace sandbox
