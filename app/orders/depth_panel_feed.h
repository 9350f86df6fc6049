#pragma once

#include "app/connections/symbol_quote.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace app::order_status {
class DOutstandingLogsStore;
}

namespace app::orders {

// The two depth panels' books: by order (panel "3", "subMo") and by price (panel "4", "subMp").
// Each slot shows one symbol key ("REG_OGDC"); while its panel is shown the key is subscribed,
// and hiding the panel or changing the key unsubscribes the old one. A book from the feed
// replaces the slot's book when it is of that slot's kind and symbol, whoever else shows it (the
// Detailed Buy / Sell window may show the same symbol at the same time). The Detailed window's
// own by-order and by-price books are the third and fourth slots; a key stays subscribed while
// any shown slot of that kind still shows it. The two panel slots keep the keys they showed as a
// recent-symbol list, the panel's tabs, for the whole sign-in.
class DepthPanelFeed : public QObject {
    Q_OBJECT
public:
    enum Slot { ByOrder = 0, ByPrice = 1, Detailed = 2, DetailedByPrice = 3 };
    static constexpr int kSlotCount = 4;
    static bool isByPriceSlot(Slot slot) { return slot == ByPrice || slot == DetailedByPrice; }
    // Sends one request text on the feed socket; false when it was not taken.
    using FeedSend = std::function<bool(const QString& text)>;
    // Whether a bare symbol code is a futures contract of the loaded symbol master list.
    using FutureCheck = std::function<bool(const QString& symbolCode)>;

    explicit DepthPanelFeed(FeedSend send, QObject* parent = nullptr);
    ~DepthPanelFeed() override;

    QString key(Slot slot) const { return m_slots[slot].key; }
    bool isActive(Slot slot) const { return m_slots[slot].active; }
    const app::connections::MarketDepthBook& book(Slot slot) const { return m_slots[slot].book; }
    int revision(Slot slot) const { return m_slots[slot].revision; }

    const QStringList& recentSymbols(Slot slot) const { return m_slots[slot].recent; }

    void setFutureCheck(FutureCheck check) { m_isFuture = std::move(check); }
    // True when the part of the text after its last "_" is a futures contract of the list.
    bool isFutureSymbol(const QString& text) const;
    // The key a typed symbol stands for, trimmed and upper-cased: a text with its market keeps
    // it; a bare symbol takes "FUT" when it is a futures contract, else "REG".
    QString marketPrefixedSymbol(const QString& typed) const;

    // Shows a typed symbol in a slot, without touching its recent list.
    void setKey(Slot slot, const QString& key);
    // The user or the terminal chose a symbol for a panel: it joins the panel's recent list (at
    // the front with moveToFront, else at the end when new) and the slot shows it. Choosing the
    // symbol already shown asks the feed for its book again. An empty text changes nothing.
    void selectSymbol(Slot slot, const QString& typed, bool moveToFront);
    // The panel's tab at the index was picked: the slot shows its symbol.
    void selectTab(Slot slot, int index);
    // The tab at the index was closed; the last tab stays. A closed selected tab hands the slot
    // to the tab on its left, or to the new first one.
    void closeTab(Slot slot, int index);
    // Puts a symbol into a recent list; false when the list is unchanged.
    static bool pushRecentSymbol(QStringList& list, const QString& symbol, bool moveToFront);
    // The panel was shown or hidden.
    void setActive(Slot slot, bool active);
    // After the feed socket is open again: the shown keys are asked for anew.
    void resendSubscriptions();
    // A book of the feed (router: depthBook).
    void applyBook(bool byPrice, const app::connections::MarketDepthBook& book);

Q_SIGNALS:
    void bookChanged(int slot);
    void keyChanged(int slot);
    void recentSymbolsChanged(int slot);

private:
    struct SlotState {
        QString key;
        bool active = false;
        bool subscribed = false;
        app::connections::MarketDepthBook book;
        int revision = 0;
        QStringList recent;
    };
    void subscribe(Slot slot);
    void unsubscribe(Slot slot);

    FeedSend m_send;
    FutureCheck m_isFuture;
    SlotState m_slots[kSlotCount];
};

// The exchange order ids of the user's working orders, trimmed and upper-cased, for the
// by-order panel's marks; empty without a store.
QSet<QString> ownOutstandingOrderIds(const app::order_status::DOutstandingLogsStore* store);
// Whether a depth level is one of the user's orders: its id is in the set, or, for ids of the set
// of at least 8 characters, one of the two ids ends with the other (the exchange and the feed
// write the same order's id in different lengths).
bool isOwnDepthLevel(const app::connections::MarketDepthLevel& level, const QSet<QString>& own);

// The buy share of the pressure bar: total buy / (buy + sell) held in 0..1; the middle (0.5)
// while the market state names a closed, halted-hours ("OHO") or suspended market, and when
// both totals are 0.
double depthPressureShare(const app::connections::MarketDepthBook& book,
                          const QString& marketState);
// A level's bar: its volume over its side's total, 0.5 when that is no number.
double depthLevelShare(const app::connections::MarketDepthLevel& level, double sideTotal);

// What one depth view shows of a book: per side, the rows in order (the levels, or 10 blank ones
// for an empty side), each with its marker, volume and price texts, bar share and own mark.
struct DepthViewRow {
    QString marker; // the orders count (by price) or the flag (by order)
    QString volume; // quantity format
    QString price;  // amount format
    double share = 0.5;
    bool own = false;
};
struct DepthViewModel {
    QList<DepthViewRow> buy, sell;
    QString totalBuyVolume, averageBuyPrice, totalSellVolume, averageSellPrice;
};
DepthViewModel depthViewModel(const app::connections::MarketDepthBook& book, bool byPrice,
                              bool markOwn, const QSet<QString>& ownIds);

} // namespace app::orders
