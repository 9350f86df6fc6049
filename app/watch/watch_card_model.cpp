/*
 * Presents the controller's quotes as a filtered and sorted list without copying them: m_rows
 * holds positions in the controller's list, and lookups go through quoteAt. A rebuild notice, a
 * new search or a new sort resets the model, while ticks are gathered by a timer into a lighter
 * refresh that keeps persistent indexes. A second timer repaints once the latest price tint has
 * run out. Both timers clear their id before refreshing, so the refresh can arm again.
 */
#include "app/watch/watch_card_model.h"

#include <algorithm>

namespace app::watch {

namespace {

QuoteField fieldOfSortKey(WatchSortKey key) {
    switch (key) {
    case WatchSortKey::symbol:
        return QuoteField::symbolCode;
    case WatchSortKey::last:
        return QuoteField::lastTradePrice;
    case WatchSortKey::change:
        return QuoteField::netChangePercentage;
    case WatchSortKey::bid:
        return QuoteField::bidPrice;
    case WatchSortKey::ask:
        return QuoteField::askPrice;
    case WatchSortKey::volume:
        return QuoteField::volume;
    }
    return QuoteField::symbolCode;
}

} // namespace

WatchCardModel::WatchCardModel(WatchController& controller, engine::Clock& clock, QObject* parent)
    : QAbstractListModel(parent)
    , m_controller(controller)
    , m_clock(clock) {
    connect(&m_controller, &WatchController::quoteRowsRebuilt, this, &WatchCardModel::rebuild);
    connect(&m_controller, &WatchController::cardTicked, this, &WatchCardModel::onTick);
    connect(&m_controller, &WatchController::selectionChanged, this, [this]() {
        // An empty model has no last row, so the range would be made of invalid indexes.
        if (!m_rows.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {SelectedRole});
    });
    // Filled without reset signals, since no view can be attached during construction.
    m_rows = orderedRows();
}

QList<int> WatchCardModel::orderedRows() const {
    const QList<QuoteTick>& quotes = m_controller.quoteRows();
    QList<int> rows;
    rows.reserve(quotes.size());
    for (int i = 0; i < quotes.size(); ++i) {
        const QuoteTick& q = quotes[i];
        // m_search is already in upper case, so upper-casing the code and the name makes the match
        // ignore case.
        if (!m_search.isEmpty() && !q.symbolCode().toUpper().contains(m_search) &&
            !q.get(QuoteField::symbolName).toUpper().contains(m_search))
            continue;
        rows.append(i);
    }
    if (!m_sortKey)
        return rows;
    const QuoteField f = fieldOfSortKey(*m_sortKey);
    const bool text = *m_sortKey == WatchSortKey::symbol;
    const bool asc = m_ascending;
    // Descending order swaps the comparison instead of reversing the result, so rows with equal
    // values keep the controller's order in both directions and do not jump about on refresh.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        const QString& ta = quotes[a].get(f);
        const QString& tb = quotes[b].get(f);
        const bool less = text ? ta < tb : quoteNumber(ta) < quoteNumber(tb);
        const bool greater = text ? tb < ta : quoteNumber(tb) < quoteNumber(ta);
        return asc ? less : greater;
    });
    return rows;
}

void WatchCardModel::rebuild() {
    beginResetModel();
    m_rows = orderedRows();
    endResetModel();
    // Runs after m_rows is replaced, because it scans the rows now shown.
    armTintExpiry();
}

void WatchCardModel::setSearchText(const QString& text) {
    // Normalised before comparing, so going from "eur" to " EUR " causes no reset.
    const QString s = text.trimmed().toUpper();
    if (s == m_search)
        return;
    m_search = s;
    rebuild();
}

// Repeated choices of a key go through three states. Symbol goes ascending, descending, unsorted;
// the other keys go descending, ascending, unsorted. Choosing a different key starts again at its
// first direction.
void WatchCardModel::toggleWatchSort(WatchSortKey key) {
    const bool first = key == WatchSortKey::symbol; // the first direction of this key
    if (m_sortKey != key) {
        m_sortKey = key;
        m_ascending = first;
    } else if (m_ascending == first) {
        m_ascending = !first;
    } else {
        m_sortKey.reset();
    }
    rebuild();
}

void WatchCardModel::onTick() {
    // Ticks that arrive while a refresh is pending do not postpone it, so a steady stream still
    // refreshes the list kRefreshMs after the first tick.
    if (m_refreshTimer)
        return;
    m_refreshTimer = m_clock.singleShot(kRefreshMs, this, [this]() {
        m_refreshTimer = 0;
        refresh();
    });
}

void WatchCardModel::refresh() {
    ++m_refreshes;
    const QList<int> rows = orderedRows();
    if (rows.size() != m_rows.size()) {
        rebuild(); // rows came or went without a rebuild notice
        return;
    }
    if (rows != m_rows) {
        // Same rows in another order: move the persistent indexes with their rows.
        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        // Taken after the about-to-change signal, because views may create persistent indexes in
        // response to it.
        const QModelIndexList before = persistentIndexList();
        QHash<int, int> newRowOf;
        for (int r = 0; r < rows.size(); ++r)
            newRowOf.insert(rows[r], r);
        QModelIndexList after;
        // Needs the old m_rows to find which quote an index stood for. When [0, 1, 2] becomes [2,
        // 0, 1], an index on row 0 meant quote 0 and moves to row 1. A quote without a new row
        // keeps its row number.
        for (const QModelIndex& i : before)
            after.append(index(newRowOf.value(m_rows.value(i.row()), i.row())));
        m_rows = rows;
        changePersistentIndexList(before, after);
        Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }
    // No roles are named, so views re-read everything; a tick may alter several fields.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
    armTintExpiry();
}

void WatchCardModel::armTintExpiry() {
    // One timer is enough: tints that start while it is pending are found when its refresh calls
    // this method again.
    if (m_tintTimer)
        return;
    const qint64 now = m_clock.now().toMSecsSinceEpoch();
    qint64 latest = 0;
    for (int r = 0; r < m_rows.size(); ++r) {
        if (const QuoteTick* q = quoteAt(r))
            latest = qMax(latest, m_controller.cardFlash(q->symbolCode()).untilMs);
    }
    if (latest <= now)
        return;
    // The slack wakes the model just after the tint ends. With now at 1000 and the latest end at
    // 1300, the wait is 300 ms plus kTintSlackMs.
    m_tintTimer = m_clock.singleShot(int(latest - now + kTintSlackMs), this, [this]() {
        m_tintTimer = 0;
        refresh();
    });
}

// The second bounds check covers positions left over when the controller's list has shrunk before
// m_rows is rebuilt. The pointer leads into that list, so use it at once and do not keep it across
// a change.
const QuoteTick* WatchCardModel::quoteAt(int row) const {
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    const QList<QuoteTick>& quotes = m_controller.quoteRows();
    const int i = m_rows[row];
    return i >= 0 && i < quotes.size() ? &quotes[i] : nullptr;
}

QStringList WatchCardModel::rowKeys() const {
    QStringList keys;
    for (int r = 0; r < m_rows.size(); ++r) {
        if (const QuoteTick* q = quoteAt(r))
            keys.append(q->key());
    }
    return keys;
}

// An empty market matches any market and gives the first such row in display order. A symbol
// hidden by the search gives -1.
int WatchCardModel::rowOfKey(const QString& market, const QString& symbol) const {
    for (int r = 0; r < m_rows.size(); ++r) {
        const QuoteTick* q = quoteAt(r);
        if (q && q->symbolCode() == symbol && (market.isEmpty() || q->marketCode() == market))
            return r;
    }
    return -1;
}

QString WatchCardModel::emptyText() const {
    if (!m_rows.isEmpty())
        return {};
    return m_search.isEmpty() ? QStringLiteral("No symbols")
                              : QStringLiteral("No match for ") + m_search;
}

int WatchCardModel::rowCount(const QModelIndex& parent) const {
    // A flat list has no children, so a valid parent must report 0 rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant WatchCardModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QuoteTick* q = quoteAt(index.row());
    if (!q)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case SymbolRole:
        return q->symbolCode();
    case KeyRole:
        return q->key();
    case MarketRole:
        return q->marketCode();
    case NameRole:
        return q->get(QuoteField::symbolName);
    case SelectedRole: {
        const QString sel = m_controller.selectedSymbol();
        const QString market = m_controller.selectedMarket();
        // When the selection has no market, the symbol alone decides, so the same symbol in
        // several markets is marked in each.
        return !sel.isEmpty() && q->symbolCode() == sel &&
               (market.isEmpty() || market == q->marketCode());
    }
    case FlashRole: {
        const auto flash = m_controller.cardFlash(q->symbolCode());
        // The tint is worked out from the clock on each read: 1 for up, -1 for down and 0 once its
        // end time is reached.
        if (flash.untilMs <= m_clock.now().toMSecsSinceEpoch())
            return 0;
        return flash.up ? 1 : -1;
    }
    default:
        break;
    }
    // Roles from FieldRole upwards map straight to quote fields by number, so FieldRole + 2 reads
    // the field whose enum value is 2.
    if (role >= FieldRole && role < FieldRole + kQuoteFieldCount)
        return q->get(QuoteField(role - FieldRole));
    return {};
}

QHash<int, QByteArray> WatchCardModel::roleNames() const {
    // Starts from the base names so the standard Qt roles stay available; the quote field roles
    // get no names and are reached by number.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(KeyRole, "key");
    names.insert(MarketRole, "market");
    names.insert(SymbolRole, "symbol");
    names.insert(NameRole, "name");
    names.insert(SelectedRole, "selected");
    names.insert(FlashRole, "flash");
    return names;
}

} // namespace app::watch
