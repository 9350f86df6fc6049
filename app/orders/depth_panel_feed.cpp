/*
 * Keeps the depth panels' slots, each with its symbol key, recent symbols, latest book and
 * subscription state, and prepares books for display. Choosing a symbol or tab leads to setKey,
 * which drops the old subscription, empties the book and subscribes again if the slot is active.
 * Incoming books enter through applyBook, which hands them to the matching active slots and raises
 * their revision. The free functions at the end turn a book into formatted rows, shares and marks
 * for the user's own orders.
 */
#include "app/orders/depth_panel_feed.h"

#include "app/connections/socket_messages.h"
#include "app/connections/symbol_key.h"
#include "app/order_status/outstanding_store.h"
#include "app/orders/number_text.h"

#include <algorithm>
#include <cmath>

namespace app::orders {

namespace sm = app::connections::socket_messages;

DepthPanelFeed::DepthPanelFeed(FeedSend send, QObject* parent)
    : QObject(parent)
    , m_send(std::move(send)) {}

DepthPanelFeed::~DepthPanelFeed() = default;

// Only the part after the last underscore is looked up, so "FUT_ABC" and "ABC" ask about the same
// code. Without a lookup function nothing counts as a future.
bool DepthPanelFeed::isFutureSymbol(const QString& text) const {
    const QString code = text.section(u'_', -1);
    return m_isFuture && !code.isEmpty() && m_isFuture(code);
}

// Text that already holds an underscore is taken as a full key, so applying this twice changes
// nothing; setKey relies on that. " abc " becomes "FUT_ABC" if ABC is a future and "REG_ABC"
// otherwise.
QString DepthPanelFeed::marketPrefixedSymbol(const QString& typed) const {
    const QString t = typed.trimmed().toUpper();
    if (t.isEmpty() || t.contains(u'_'))
        return t;
    return (isFutureSymbol(t) ? QStringLiteral("FUT_") : QStringLiteral("REG_")) + t;
}

// Returns true only when the list changed, so that the caller signals no needless update. Without
// moveToFront a known symbol keeps its place and a new one goes to the end. Either way a symbol
// appears once.
bool DepthPanelFeed::pushRecentSymbol(QStringList& list, const QString& symbol, bool moveToFront) {
    const qsizetype at = list.indexOf(symbol);
    if (moveToFront) {
        if (at == 0)
            return false;
        if (at > 0)
            list.removeAt(at);
        list.prepend(symbol);
        return true;
    }
    if (at >= 0)
        return false;
    list.append(symbol);
    return true;
}

void DepthPanelFeed::selectSymbol(Slot slot, const QString& typed, bool moveToFront) {
    const QString k = marketPrefixedSymbol(typed);
    if (k.isEmpty())
        return;
    SlotState& s = m_slots[slot];
    if (pushRecentSymbol(s.recent, k, moveToFront))
        Q_EMIT recentSymbolsChanged(slot);
    if (k != s.key) {
        setKey(slot, k);
        return;
    }
    // The same symbol again: its book may have gone stale, so it is asked for anew.
    if (s.active)
        subscribe(slot);
}

void DepthPanelFeed::selectTab(Slot slot, int index) {
    const SlotState& s = m_slots[slot];
    if (index < 0 || index >= s.recent.size())
        return;
    setKey(slot, s.recent.at(index));
}

// The last remaining tab cannot be closed, so the slot is not left without a symbol to fall back
// on.
void DepthPanelFeed::closeTab(Slot slot, int index) {
    SlotState& s = m_slots[slot];
    if (s.recent.size() <= 1 || index < 0 || index >= s.recent.size())
        return;
    // Has to be settled before the removal, after which the index points at another symbol.
    const bool wasSelected = s.recent.at(index) == s.key;
    s.recent.removeAt(index);
    Q_EMIT recentSymbolsChanged(slot);
    // The left neighbour takes over: closing selected tab 2 selects tab 1, and closing tab 0
    // selects the new tab 0.
    if (wasSelected)
        selectTab(slot, std::max(0, std::min(index - 1, int(s.recent.size()) - 1)));
}

// Sends even when the slot is already subscribed, which is how selectSymbol asks for a fresh book.
// The flag is set only once a message has gone to m_send.
void DepthPanelFeed::subscribe(Slot slot) {
    SlotState& s = m_slots[slot];
    if (s.key.isEmpty() || !m_send)
        return;
    const QString text =
        isByPriceSlot(slot) ? sm::subscribeMarketByPrice(s.key) : sm::subscribeMarketByOrder(s.key);
    if (text.isEmpty())
        return;
    m_send(text);
    s.subscribed = true;
}

void DepthPanelFeed::unsubscribe(Slot slot) {
    SlotState& s = m_slots[slot];
    if (!s.subscribed)
        return;
    // Cleared before the early returns, so the slot counts as unsubscribed even when no message is
    // sent.
    s.subscribed = false;
    if (s.key.isEmpty() || !m_send)
        return;
    // Another shown slot of the same kind still needs this key's books.
    for (int other = 0; other < kSlotCount; ++other) {
        const SlotState& o = m_slots[other];
        // The kind matters as well as the key, because by-price and by-order books are separate
        // subscriptions.
        if (other != slot && o.subscribed && o.key == s.key &&
            isByPriceSlot(Slot(other)) == isByPriceSlot(slot))
            return;
    }
    const QString text = isByPriceSlot(slot) ? sm::unsubscribeMarketByPrice(s.key)
                                             : sm::unsubscribeMarketByOrder(s.key);
    if (!text.isEmpty())
        m_send(text);
}

void DepthPanelFeed::setKey(Slot slot, const QString& key) {
    const QString k = marketPrefixedSymbol(key);
    SlotState& s = m_slots[slot];
    if (k == s.key)
        return;
    // Must run while s.key still holds the old key, since the message is built from it and the
    // search for other users of the subscription compares it.
    unsubscribe(slot);
    s.key = k;
    // The old symbol's levels must not stand under the new symbol's name.
    s.book = app::connections::MarketDepthBook();
    s.book.symbol = app::connections::symbol_key::symbolCodeOf(k);
    ++s.revision;
    if (s.active)
        subscribe(slot);
    // Signalled last, so that listeners find the new key, the emptied book and the raised revision
    // together.
    Q_EMIT keyChanged(slot);
    Q_EMIT bookChanged(slot);
}

// An inactive slot keeps its key and its last book; only the subscription is dropped. Setting the
// same state again does nothing.
void DepthPanelFeed::setActive(Slot slot, bool active) {
    SlotState& s = m_slots[slot];
    if (s.active == active)
        return;
    s.active = active;
    if (active)
        subscribe(slot);
    else
        unsubscribe(slot);
}

void DepthPanelFeed::resendSubscriptions() {
    for (Slot slot : {ByOrder, ByPrice, Detailed, DetailedByPrice})
        if (m_slots[slot].active) {
            // Reset first, so that a slot for which subscribe can send nothing is not left marked
            // as subscribed. No unsubscribe message goes out.
            m_slots[slot].subscribed = false;
            subscribe(slot);
        }
}

void DepthPanelFeed::applyBook(bool byPrice, const app::connections::MarketDepthBook& book) {
    // Every shown slot of that kind and symbol takes the book.
    const QString symbol = book.symbol.trimmed().toUpper();
    for (Slot slot : {ByOrder, ByPrice, Detailed, DetailedByPrice}) {
        SlotState& s = m_slots[slot];
        // Inactive slots are passed over and keep the book they had, even if their symbol matches.
        if (isByPriceSlot(slot) != byPrice || !s.active || s.key.isEmpty() ||
            app::connections::symbol_key::symbolCodeOf(s.key) != symbol)
            continue;
        s.book = book;
        ++s.revision;
        Q_EMIT bookChanged(slot);
    }
}

// Ids are trimmed and put in upper case, the form in which isOwnDepthLevel compares them. Blank
// ids are left out, and no store gives an empty set.
QSet<QString> ownOutstandingOrderIds(const app::order_status::DOutstandingLogsStore* store) {
    QSet<QString> ids;
    if (!store)
        return ids;
    for (const auto& row : store->rows()) {
        const QString id = row.exchangeOrderId.trimmed().toUpper();
        if (!id.isEmpty())
            ids.insert(id);
    }
    return ids;
}

bool isOwnDepthLevel(const app::connections::MarketDepthLevel& level, const QSet<QString>& own) {
    if (own.isEmpty())
        return false;
    const QString id = level.orderId.trimmed().toUpper();
    if (id.isEmpty())
        return false;
    if (own.contains(id))
        return true;
    // One id may be a longer form of the other, so a shared ending counts too: own id "12345678"
    // matches a level with "AB12345678". Own ids under eight characters must match exactly, as
    // short endings would coincide too easily.
    for (const QString& o : own)
        if (o.size() >= 8 && (id.endsWith(o) || o.endsWith(id)))
            return true;
    return false;
}

// The buyers' part of the total volume: 300 bought against 100 sold gives 0.75. A closed, OHO or
// suspended market shows an even 0.5 whatever the volumes are.
double depthPressureShare(const app::connections::MarketDepthBook& book,
                          const QString& marketState) {
    const QString state = marketState.toUpper();
    if (state.contains(QLatin1String("CLOSED")) || state.contains(QLatin1String("OHO")) ||
        state.contains(QLatin1String("SUSPENDED")))
        return 0.5;
    const double total = book.totalBuyVolume + book.totalSellVolume;
    const double share = book.totalBuyVolume / total;
    // With no volume on either side the division is 0/0, which gives NaN and not a crash; it is
    // shown as balanced.
    if (!std::isfinite(share))
        return 0.5;
    return std::clamp(share, 0.0, 1.0);
}

double depthLevelShare(const app::connections::MarketDepthLevel& level, double sideTotal) {
    // A level of 250 in a side total of 1000 gives 0.25. A total of 0 gives no finite result and
    // falls back to 0.5, and the clamp holds a level larger than its total at 1.
    const double share = numberOr0(level.volume) / sideTotal;
    if (!std::isfinite(share))
        return 0.5;
    return std::clamp(share, 0.0, 1.0);
}

DepthViewModel depthViewModel(const app::connections::MarketDepthBook& book, bool byPrice,
                              bool markOwn, const QSet<QString>& ownIds) {
    DepthViewModel m;
    const auto side = [&](const QVector<app::connections::MarketDepthLevel>& levels, double total) {
        QList<DepthViewRow> rows;
        // An empty side is drawn as ten blank levels, while a filled one shows as many rows as it
        // has.
        const QVector<app::connections::MarketDepthLevel> shown =
            levels.isEmpty() ? QVector<app::connections::MarketDepthLevel>(10) : levels;
        for (const auto& l : shown) {
            DepthViewRow r;
            r.marker = byPrice ? l.orders : l.flag;
            // Text that cannot be formatted is shown as it came instead of being lost.
            r.volume = formatQuantityText(l.volume).value_or(l.volume);
            r.price = formatAmountText(l.price).value_or(l.price);
            r.share = depthLevelShare(l, total);
            // Own orders are marked only in the by-order view, and only when the caller asks for
            // it.
            r.own = !byPrice && markOwn && isOwnDepthLevel(l, ownIds);
            rows.append(r);
        }
        return rows;
    };
    m.buy = side(book.buyLevels, book.totalBuyVolume);
    m.sell = side(book.sellLevels, book.totalSellVolume);
    m.totalBuyVolume = formatQuantity(book.totalBuyVolume);
    m.averageBuyPrice = formatAmount(book.averageBuyPrice);
    m.totalSellVolume = formatQuantity(book.totalSellVolume);
    m.averageSellPrice = formatAmount(book.averageSellPrice);
    return m;
}

} // namespace app::orders
