/*
 * Keeps the quote rows of the selected watch tab, m_quotes, in step with the feed, the stored
 * lists and the grid models. Ticks and loaded lists find their row through m_quoteIndex, update it
 * and pass it on to the models; ticks update known rows, while loaded lists may also add some. On
 * Favourite, edits change stored keys, rows, subscriptions and grid together. Capwatch splits the
 * same rows into two grids by its code sets. Whatever moves, adds or removes rows must bring
 * m_quoteIndex up to date, and re-sorting is folded into timers.
 */
#include "app/watch/watch_controller.h"

#include "app/connections/symbol_key.h"

#include <QPointer>

namespace app::watch {

namespace sk = app::connections::symbol_key;

WatchController::WatchController(engine::Clock& clock, WatchListStore& store,
                                 const SymbolMaster& master, FeedSubscriber& feed, WatchLogFn log,
                                 QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_store(store)
    , m_master(master)
    , m_feed(feed)
    , m_log(log ? std::move(log) : defaultWatchLog())
    , m_model(clock)
    , m_upperModel(clock)
    , m_lowerModel(clock)
    , m_visible(clock, feed,
                VisibleRowSubscriber::Hooks{
                    [this]() {
                        // Favourite and Capwatch subscribe by key list (subscribeWholeList,
                        // setCapWatchSets), so this hook answers no for them. The hooks read the
                        // members when called, so providers set after construction still take
                        // effect.
                        return m_tab != Favourite && m_tab != Capwatch && m_panelVisible &&
                               !m_quotes.isEmpty();
                    },
                    []() { return true; },
                    [this]() { return m_modern && m_cardKeys ? m_cardKeys() : m_model.rowKeys(); },
                    [this]() { return m_viewport; },
                    [this]() { return m_shared ? m_shared() : QSet<QString>(); },
                    [this]() { m_model.endInteraction(); },
                }) {
    m_model.setEditingEnabled(true);
    connect(&m_model, &WatchGridModel::symbolEdited, this, &WatchController::applyWatchSymbolEdit);
    connect(&m_model, &WatchGridModel::rowsReorderedByUser, this,
            &WatchController::onWatchRowsReordered);
    connect(&m_model, &WatchGridModel::sorted, this, [this]() {
        if (m_tab != Favourite)
            m_visible.scheduleSettle(); // other rows are in view now
    });
}

QCoro::Task<> WatchController::start() {
    // The controller may be destroyed while the store loads. The QPointer is then null, and the
    // coroutine must end before it touches a member.
    QPointer<WatchController> self(this);
    co_await m_store.load();
    if (!self)
        co_return;
    // The user may have changed tabs during the load; returning to Favourite shows the list
    // through setSelectedTab.
    if (m_tab == Favourite)
        showSelectedList();
}

void WatchController::onSymbolListLoaded() {
    for (QuoteTick& q : m_quotes) {
        // Rows built before the symbol list was there have no name. Names already present are
        // kept.
        if (q.get(QuoteField::symbolName).isEmpty())
            q.set(QuoteField::symbolName,
                  m_master.findSymbolByMarket(q.marketCode(), q.symbolCode()).symbolName);
    }
    const QStringList keys = m_store.selectedKeys();
    if (!keys.isEmpty() && m_panelVisible) {
        m_feed.subscribe(keys, QStringLiteral("wl"));
        // The keys may be in the record from an earlier subscription, so each is added just once.
        for (const QString& k : keys) {
            if (!m_listSubscribed.contains(k))
                m_listSubscribed.append(k);
        }
    }
}

void WatchController::setSharedSymbolsProvider(std::function<QSet<QString>()> provider) {
    m_shared = std::move(provider);
}

bool WatchController::isShared(const QString& key) const {
    // Matches on the symbol code alone, so one code covers its keys on every market. Without a
    // provider nothing is shared. The code that drops rows asks here first and leaves shared
    // symbols subscribed.
    return m_shared && m_shared().contains(sk::symbolCodeOf(key));
}

int WatchController::findWatchRowIndex(const QString& market, const QString& symbol) const {
    // The key is written into one member buffer that the lookups share, so this method must not
    // run on two threads at once, although it is const.
    sk::writeLookupKey(m_keyBuffer, market, symbol);
    const int i = m_quoteIndex.value(m_keyBuffer, -1);
    // The row must still be the one the key names; ticks usually bring the row's own code
    // buffers back, which settles it without reading the texts.
    auto same = [](const QString& a, const QString& b) {
        // Goes from cheap to costly: size, then buffer address, then the characters.
        return a.size() == b.size() && (a.constData() == b.constData() || a == b);
    };
    // An index entry that is out of range or points to another symbol counts as not found.
    return i >= 0 && i < m_quotes.size() && same(m_quotes[i].marketCode(), market) &&
                   same(m_quotes[i].symbolCode(), symbol)
               ? i
               : -1;
}

void WatchController::rebuildRowIndex() {
    // Needed after each removal, reorder or replacement, because the index holds positions. If two
    // rows had the same key, the later one would win.
    m_quoteIndex.clear();
    for (int i = 0; i < m_quotes.size(); ++i)
        m_quoteIndex.insert(m_quotes[i].key(), i);
}

void WatchController::rebuildWatchGridRows() {
    m_model.setRows(m_quotes, m_tab == Favourite);
    Q_EMIT quoteRowsRebuilt();
}

void WatchController::setSelectedTab(int tab) {
    // The card style's marks and selection belong to the tab that showed them.
    m_sparklines.clear();
    m_cardFlashes.clear();
    if (!m_selectedSymbol.isEmpty() || !m_selectedMarket.isEmpty()) {
        m_selectedSymbol.clear();
        m_selectedMarket.clear();
        Q_EMIT selectionChanged();
    }
    // Choosing the current tab again has cleared the marks and the selection by now, but leaves
    // rows and subscriptions alone.
    if (tab == m_tab || tab < Favourite || tab > Capwatch)
        return;
    const int previous = m_tab;
    if (previous != Capwatch)
        searchWatchGrid(QString()); // the typed text belonged to the rows that go
    // Must come before the rows are cleared, since the keys to unsubscribe are taken from them.
    unsubscribeWatchRows();
    m_tab = tab;
    m_quotes.clear();
    rebuildRowIndex();
    m_model.setEditingEnabled(tab == Favourite);
    if (tab == Favourite) {
        showSelectedList();
    } else {
        rebuildWatchGridRows(); // the tab's feed list fills it through mergeWatchListQuotes
        if (tab == Capwatch) {
            // m_quotes is empty at this point, so this clears both grids until quotes arrive.
            rebuildCapWatchGrids();
            setCapWatchSets(m_capSets); // subscribe what the last load found
        } else {
            subscribeWatchListView();
        }
    }
    Q_EMIT tabChanged(tab);
}

void WatchController::setPanelVisible(bool visible) {
    if (visible == m_panelVisible)
        return;
    // Set before the branches because subscribeWholeList does nothing while the flag is false.
    // Hiding drops subscriptions but keeps m_quotes, so the last quotes are still there on return.
    m_panelVisible = visible;
    if (!visible) {
        unsubscribeWatchRows(); // hidden panels do no work
    } else if (m_tab == Favourite) {
        subscribeWholeList();
    } else {
        m_visible.scheduleSettle();
    }
}

void WatchController::unsubscribeWatchRows() {
    m_visible.reset();
    m_model.endInteraction();
    QStringList keys;
    for (const QuoteTick& q : m_quotes) {
        const QString k = sk::make(q.marketCode(), q.symbolCode());
        // Shared symbols stay subscribed for their other users, and a key is listed once even if
        // two rows carry it.
        if (!k.isEmpty() && !isShared(k) && !keys.contains(k))
            keys.append(k);
    }
    if (!keys.isEmpty())
        m_feed.unsubscribe(keys);
    m_listSubscribed.clear();
}

void WatchController::subscribeWholeList() {
    const QStringList keys = m_store.selectedKeys();
    // A hidden panel subscribes nothing here; setPanelVisible calls again when it is shown.
    if (keys.isEmpty() || !m_panelVisible)
        return;
    m_feed.subscribe(keys, QStringLiteral("wl"));
    m_listSubscribed = keys;
}

void WatchController::rebuildQuoteRowsFromList() {
    // Collected in a separate list because findWatchRowIndex reads the old rows and index, which
    // are replaced after the loop.
    QList<QuoteTick> rows;
    for (const QString& key : m_store.selectedKeys()) {
        // Split at the first underscore: "REG_ABC" gives market "REG" and symbol "ABC", and later
        // underscores stay in the symbol.
        const qsizetype sep = key.indexOf(u'_');
        const QString market = key.left(sep);
        const QString symbol = key.mid(sep + 1);
        const int existing = findWatchRowIndex(market, symbol);
        // A symbol that already has a row keeps its latest quote, and a new one starts blank with
        // its name from the symbol master.
        rows.append(existing >= 0
                        ? m_quotes[existing]
                        : QuoteTick::blank(market, symbol,
                                           m_master.findSymbolByMarket(market, symbol).symbolName));
    }
    m_quotes = rows;
    rebuildRowIndex();
}

void WatchController::showSelectedList() {
    if (m_tab != Favourite)
        return;
    // The rows come first and the subscription last, because applyTick drops a tick that finds no
    // row.
    rebuildQuoteRowsFromList();
    rebuildWatchGridRows();
    subscribeWholeList();
}

void WatchController::applyTick(const QuoteTick& quote) {
    // Copies the quote, since the other overload swaps the old row into its argument.
    applyTick(QuoteTick(quote));
}

void WatchController::applyTick(QuoteTick&& incoming) {
    const int i = findWatchRowIndex(incoming.marketCode(), incoming.symbolCode());
    if (i < 0)
        return; // ticks never add rows
    // Must run before the swap: it compares the new price with the one still in the row.
    updateSparklineAndFlash(incoming, m_quotes[i], true);
    std::swap(m_quotes[i], incoming); // the old texts are freed with the caller's copy
    const QuoteTick& quote = m_quotes[i];
    if (m_modern) {
        // Raised after the row holds the new quote, so a listener that reads the rows on the
        // signal sees it.
        ++m_cardRevision;
        Q_EMIT cardTicked();
    }
    // This tab shows the two cap grids, so the main model is not written.
    if (m_tab == Capwatch) {
        applyTicksToCapWatchGrids({quote}, true);
        return;
    }
    // Flashing cells schedule the repaint; a tick never re-sorts the grid.
    m_model.writeQuote(quote, true);
}

void WatchController::setCapWatchSets(const CapWatchSets& sets) {
    // Stored on other tabs as well, because setSelectedTab passes the sets in again when Capwatch
    // opens.
    m_capSets = sets;
    if (m_tab != Capwatch)
        return;
    QStringList keys;
    auto add = [&](const QSet<QString>& codes) {
        // A QSet has no fixed order; sorting makes the subscription order repeatable.
        QStringList sorted(codes.begin(), codes.end());
        sorted.sort();
        for (const QString& code : sorted) {
            const QString key = sk::make(m_master.preferredMarketOfSymbol(code), code);
            // A symbol in both sets is subscribed once, at its upper place: upper {B, A} and lower
            // {C, A} give A, B, C, each as a full key.
            if (!key.isEmpty() && !keys.contains(key))
                keys.append(key);
        }
    };
    add(m_capSets.upperCapped); // upper first
    add(m_capSets.lowerLocked);
    if (!keys.isEmpty() && m_panelVisible)
        m_feed.subscribe(keys, QStringLiteral("wl"));
    scheduleWatchListRebuild();
}

void WatchController::scheduleWatchListRebuild() {
    // Calls made while the timer runs are folded into it. It is not restarted, so a steady stream
    // of calls cannot keep putting the rebuild off.
    if (m_capRebuildTimer)
        return;
    m_capRebuildTimer = m_clock.singleShot(kCapRebuildMs, this, [this]() {
        // Zero means no timer is pending, and resetting it first lets the work below schedule a
        // new one. The tab is tested again because it may have changed during the wait.
        m_capRebuildTimer = 0;
        if (m_tab == Capwatch)
            rebuildCapWatchGrids();
    });
}

void WatchController::rebuildCapWatchGrids() {
    auto rowsOf = [this](const QSet<QString>& codes) {
        QList<QuoteTick> rows;
        // The sets hold codes without a market, so a code quoted on two markets gives two rows,
        // and one without a quote yet gives none.
        for (const QuoteTick& q : m_quotes) {
            if (codes.contains(q.symbolCode()))
                rows.append(q);
        }
        // Stable, so rows with the same code keep their order from m_quotes.
        std::stable_sort(rows.begin(), rows.end(), [](const QuoteTick& a, const QuoteTick& b) {
            return a.symbolCode() < b.symbolCode();
        });
        return rows;
    };
    // Listed by symbol until the user sorts a column; after that each rebuild follows it.
    m_upperModel.setRows(rowsOf(m_capSets.upperCapped), false);
    m_lowerModel.setRows(rowsOf(m_capSets.lowerLocked), false);
}

void WatchController::applyTicksToCapWatchGrids(const QList<QuoteTick>& quotes, bool flash) {
    bool wrote = false;
    for (const QuoteTick& q : quotes) {
        // Both grids are tried for each quote, as a symbol may be in both sets.
        for (auto [model, codes] : {std::pair{&m_upperModel, &m_capSets.upperCapped},
                                    std::pair{&m_lowerModel, &m_capSets.lowerLocked}}) {
            if (!codes->contains(q.symbolCode()))
                continue;
            if (model->writeQuote(q, flash) != 0) {
                wrote = true;
                if (!flash)
                    model->scheduleNotify(); // flashing writes schedule their own
            }
        }
    }
    // Quotes that changed nothing cause no re-sort.
    if (wrote)
        scheduleCapWatchResort();
}

void WatchController::scheduleCapWatchResort() {
    if (m_capResortTimer)
        return;
    m_capResortTimer = m_clock.singleShot(kResortMs, this, [this]() {
        m_capResortTimer = 0;
        if (m_tab != Capwatch)
            return;
        m_upperModel.resortBySortedColumn();
        m_lowerModel.resortBySortedColumn();
    });
}

void WatchController::updateSparklineAndFlash(const QuoteTick& quote, const QuoteTick& old,
                                              bool flash) {
    if (!m_modern)
        return;
    const double now = quoteNumber(quote.get(QuoteField::lastTradePrice));
    const double before = quoteNumber(old.get(QuoteField::lastTradePrice));
    // A missing or unchanged price adds no point and starts no tint.
    if (now <= 0 || now == before)
        return;
    QList<double>& history = m_sparklines[quote.symbolCode()];
    // The first price change starts the line with the earlier price: from 100 to 101 the history
    // becomes 100, 101. Without an earlier price it starts with the new one.
    if (history.isEmpty() && before > 0)
        history.append(before);
    history.append(now);
    // The oldest points go first, which holds the history to kSparklinePoints.
    if (history.size() > kSparklinePoints)
        history.remove(0, history.size() - kSparklinePoints);
    // Stores the time at which the tint ends and whether the price rose. A first price has nothing
    // to compare with and gets no tint.
    if (before > 0 && flash)
        m_cardFlashes.insert(quote.symbolCode(),
                             {m_clock.now().toMSecsSinceEpoch() + kCardFlashMs, now > before});
}

void WatchController::applyTicks(const QList<QuoteTick>& batch) {
    for (const QuoteTick& q : batch)
        applyTick(q);
    // Sent once after the whole batch, to all three models, whichever tab is shown.
    endTickBatch();
}

void WatchController::endTickBatch() {
    m_model.endTickBatch();
    m_upperModel.endTickBatch();
    m_lowerModel.endTickBatch();
}

void WatchController::mergeWatchListQuotes(const QList<QuoteTick>& quotes) {
    if (quotes.isEmpty())
        return;
    bool added = false;
    QList<QuoteTick> merged;
    for (const QuoteTick& q : quotes) {
        const int i = findWatchRowIndex(q.marketCode(), q.symbolCode());
        if (i < 0) {
            m_quotes.append(q);
            // Indexed at once, so that a second quote for the same symbol later in this list is
            // merged and not appended again.
            m_quoteIndex.insert(q.key(), int(m_quotes.size()) - 1);
            added = true;
        } else {
            updateSparklineAndFlash(q, m_quotes[i], false); // lists feed the history, never flash
            m_quotes[i] = q;
            merged.append(q);
        }
    }
    if (m_tab == Capwatch) {
        // New rows need a full rebuild, which reads m_quotes and so includes the merged quotes as
        // well.
        if (added)
            scheduleWatchListRebuild();
        else
            applyTicksToCapWatchGrids(merged, false);
    } else if (added) {
        rebuildWatchGridRows();
    } else {
        bool written = false;
        for (const QuoteTick& q : merged)
            written = m_model.writeQuote(q, false) != 0 || written;
        if (written) {
            m_model.scheduleNotify();
            scheduleMainGridResort();
        }
    }
    m_visible.scheduleSettle();
}

void WatchController::scheduleMainGridResort() {
    if (m_resortTimer)
        return;
    m_resortTimer = m_clock.singleShot(kResortMs, this, [this]() {
        m_resortTimer = 0;
        if (m_model.isInteracting())
            return; // dropped while the user scrolls
        // A re-sort brings other rows into view, so the visible ones are subscribed anew.
        // Favourite has its whole list subscribed already.
        if (m_model.resortBySortedColumn() && m_tab != Favourite)
            m_visible.subscribeVisibleRows();
    });
}

void WatchController::markWatchGridInteraction() {
    m_model.markInteraction();
    m_visible.scheduleSettle();
}

void WatchController::applyWatchSymbolEdit(const QString& rowKey, const QString& text) {
    if (m_tab != Favourite) {
        rebuildWatchGridRows(); // the edit is undone
        return;
    }
    // The typed text decides the action: on the blank row it adds a symbol, a different code
    // replaces the row's symbol, and an emptied cell removes the row. Whatever matches none of
    // these falls through to the refresh at the end.
    const QString typed = text.trimmed().toUpper();
    if (rowKey == WatchGridModel::kBlankRowKey) {
        addWatchSymbolFromBlankRow(typed);
        return;
    }
    const qsizetype sep = rowKey.indexOf(u'_');
    const QString old = sep < 0 ? rowKey : rowKey.mid(sep + 1);
    if (m_store.selectedList() && !rowKey.isEmpty()) {
        if (!typed.isEmpty() && typed != old.toUpper()) {
            // A row key without a market is looked up in "REG". A code that cannot be resolved
            // changes nothing.
            const QString market = sep < 0 ? QStringLiteral("REG") : rowKey.left(sep);
            if (const auto entity = m_master.resolveSymbolEntity(typed, market)) {
                replaceWatchRowSymbol(rowKey, *entity);
                return;
            }
        } else if (typed.isEmpty()) {
            if (m_quoteIndex.contains(rowKey)) {
                removeWatchQuoteRow(rowKey);
                return;
            }
        }
    }
    m_model.refreshRow(rowKey); // same symbol, unlisted symbol or no list: the old text stays
}

void WatchController::replaceWatchRowSymbol(const QString& rowKey, const SymbolEntity& entity) {
    const QString newKey = sk::make(entity.market, entity.symbolCode);
    QStringList keys = m_store.selectedKeys();
    if (newKey.isEmpty() || newKey == rowKey) {
        m_model.refreshRow(rowKey);
        return;
    }
    // The new symbol is already in the list, so it is not listed twice: the edited row gets its
    // old text back and the existing row is revealed.
    if (keys.contains(newKey)) {
        m_model.refreshRow(rowKey);
        Q_EMIT revealSymbol(entity.market, entity.symbolCode);
        return;
    }
    const qsizetype i = keys.indexOf(rowKey);
    if (i < 0) {
        m_model.refreshRow(rowKey);
        return;
    }
    // Written to the same position, so the new symbol takes the old one's place in the list.
    keys[i] = newKey;
    const QuoteTick fresh = QuoteTick::blank(entity.market, entity.symbolCode, entity.symbolName);
    const int row = m_quoteIndex.value(rowKey, -1);
    if (row >= 0)
        m_quotes[row] = fresh;
    else
        m_quotes.append(fresh);
    // The row's key has changed, so the index must follow before ticks for the new symbol arrive;
    // with the old index they would be dropped.
    rebuildRowIndex();
    m_store.setSelectedKeys(keys);
    rebuildWatchGridRows();
    m_feed.subscribe({newKey}, QStringLiteral("wl"));
    m_listSubscribed.append(newKey);
    if (!isShared(rowKey))
        m_feed.unsubscribe({rowKey});
    m_listSubscribed.removeAll(rowKey);
}

void WatchController::removeWatchQuoteRow(const QString& key) {
    QStringList keys = m_store.selectedKeys();
    keys.removeOne(key);
    // Other users of a shared symbol still need its feed.
    if (!isShared(key))
        m_feed.unsubscribe({key});
    m_listSubscribed.removeAll(key);
    m_quotes.removeIf([&key](const QuoteTick& q) { return q.key() == key; });
    rebuildRowIndex();
    m_store.setSelectedKeys(keys);
    rebuildWatchGridRows();
}

void WatchController::addWatchSymbolFromBlankRow(const QString& typed) {
    std::optional<SymbolEntity> entity;
    if (!typed.isEmpty())
        entity = m_master.resolveSymbolEntity(typed, QStringLiteral("REG"));
    // Comes before the test below so that the typed text is cleared whether or not the symbol is
    // found.
    m_model.refreshRow(WatchGridModel::kBlankRowKey); // the blank row stays empty
    if (!entity)
        return; // an unlisted symbol adds nothing
    addSymbolToSelectedWatchList(entity->market, entity->symbolCode);
}

int WatchController::removeWatchPairsFromList(const QList<QPair<QString, QString>>& pairs) {
    if (!m_store.selectedList() || pairs.isEmpty())
        return 0;
    QStringList keys = m_store.selectedKeys();
    int removed = 0;
    for (const auto& [market, symbol] : pairs) {
        // Normalised the same way as typed symbols, so " abc" finds "ABC".
        const QString key = sk::make(market.trimmed().toUpper(), symbol.trimmed().toUpper());
        // A pair that is not in the list, or comes a second time, fails removeOne and is not
        // counted.
        if (key.isEmpty() || !keys.removeOne(key))
            continue;
        if (!isShared(key))
            m_feed.unsubscribe({key});
        m_listSubscribed.removeAll(key);
        m_quotes.removeIf([&key](const QuoteTick& q) { return q.key() == key; });
        ++removed;
    }
    // Index, store and grid are updated once for the whole selection, not for each pair.
    if (removed > 0) {
        rebuildRowIndex();
        m_store.setSelectedKeys(keys);
        rebuildWatchGridRows();
    }
    return removed;
}

int WatchController::clearSelectedWatchList() {
    const WatchListGroup* list = m_store.selectedList();
    if (!list || list->keys.isEmpty())
        return 0;
    // Read now, because the list is emptied below and its size would be lost.
    const int count = int(list->keys.size());
    // Takes its keys from m_quotes, so it must run before the rows are cleared.
    unsubscribeWatchRows();
    m_quotes.clear();
    rebuildRowIndex();
    m_store.setSelectedKeys({}); // the list itself stays
    rebuildWatchGridRows();
    return count;
}

void WatchController::onWatchRowsReordered(const QStringList& shownKeys) {
    if (m_tab != Favourite) {
        rebuildWatchGridRows(); // rows snap back off the Favourite tab
        return;
    }
    if (!m_store.selectedList() || shownKeys.isEmpty())
        return;
    // Stored keys and rows are put into the same shown order so that the two stay aligned. The
    // grid needs no rebuild, since it already shows the order the user made.
    const QStringList keys = reorderToShownOrder<QString>(
        m_store.selectedKeys(), [](const QString& k) { return k; }, shownKeys);
    m_quotes = reorderToShownOrder<QuoteTick>(
        m_quotes, [](const QuoteTick& q) { return q.key(); }, shownKeys);
    rebuildRowIndex();
    m_store.setSelectedKeys(keys);
}

} // namespace app::watch
