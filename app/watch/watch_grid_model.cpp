/*
 * Keeps the watch grid's rows and turns a stream of ticks into few repaints. A tick goes through
 * writeQuote, which finds its row by key, stores the changed values and marks their columns dirty;
 * flushNotify later tells the views, and displayRow makes a cell's text and tone when it is read.
 * One timer paces the notices, another ends the flashes. m_index and m_dirty hold row numbers, so
 * code that moves rows has to rebuild both. Symbol edits are only passed on by signal, while a
 * dragged row is moved here and then announced.
 */
#include "app/watch/watch_grid_model.h"

#include "app/connections/symbol_key.h"

#include <algorithm>
#include <bit>

namespace app::watch {

namespace {
const WatchColumn& columnAt(int c) {
    return marketWatchColumns()[c];
}
const int kSymbolColumn = watchColumnOf(QuoteField::symbolCode);
const int kTimeColumn = watchColumnOf(QuoteField::lastTradeTime);

// No value sorts before numbers, numbers before texts.
template <typename Row> int compareCells(const Row& a, const Row& b, int c) {
    // The kind decides first, so numbers and texts are compared only when both cells hold one. A
    // descending sort turns the kinds around as well: texts, numbers, then cells without a value.
    if (a.kinds[c] != b.kinds[c])
        return a.kinds[c] < b.kinds[c] ? -1 : 1;
    if (a.kinds[c] == WatchCellValue::Number)
        return a.numbers[c] < b.numbers[c] ? -1 : (a.numbers[c] > b.numbers[c] ? 1 : 0);
    if (a.kinds[c] == WatchCellValue::Text)
        return a.cellTexts[c].compare(b.cellTexts[c]);
    return 0;
}

// The same texts: one buffer seen twice.
bool sameText(const QString& a, const QString& b) {
    // Compares addresses, not characters. Both buffers are alive during the call, so the same
    // address and size mean the same text; equal texts in two buffers give false, which only costs
    // writeQuote the longer comparison.
    return a.size() == b.size() && a.constData() == b.constData();
}
} // namespace

WatchGridModel::WatchGridModel(engine::Clock& clock, QObject* parent)
    : QAbstractTableModel(parent)
    , m_clock(clock) {
    // Fields without a column keep -1, and writeQuote passes over them.
    m_liveColumn.fill(-1);
    for (int c = 0; c < kWatchColumnCount; ++c) {
        m_liveColumn[size_t(columnAt(c).field)] = c;
        const QuoteField f = columnAt(c).field;
        // The two net-change columns take their tone from the value, marked by -1; the other tones
        // are worked out here once, and displayRow reuses them for cells that have a value.
        m_fixedTone[c] = f == QuoteField::netChange || f == QuoteField::netChangePercentage
                             ? -1
                             : int(watchCellTone(columnAt(c), QString()));
    }
}

WatchCellValue WatchGridModel::valueOf(const Row& row, int column) {
    WatchCellValue v;
    v.kind = row.kinds[column];
    if (v.kind == WatchCellValue::Number)
        v.number = row.numbers[column];
    else if (v.kind == WatchCellValue::Text)
        v.text = row.cellTexts[column];
    return v;
}

void WatchGridModel::writeCell(Row& row, int column, const WatchCellValue& value) {
    writeCell(row, column, WatchCellValue(value));
}

// Replaces the whole cell: the number falls back to 0 and an old text is released when the new
// kind does not use them. It sets the stale bit but no dirty bit, since setRows announces its rows
// by a model reset.
void WatchGridModel::writeCell(Row& row, int column, WatchCellValue&& value) {
    row.kinds[column] = value.kind;
    row.numbers[column] = value.kind == WatchCellValue::Number ? value.number : 0.0;
    if (value.kind == WatchCellValue::Text)
        row.cellTexts[column] = std::move(value.text);
    else if (!row.cellTexts[column].isNull())
        row.cellTexts[column] = QString();
    row.staleTexts |= 1u << column;
}

// Formats a cell at most once per value change: with the stale bit clear the cached text and tone
// are returned as they are. The caches are mutable, so the const methods data and cellPaint can
// fill them. Neither r nor column is range-checked.
const WatchGridModel::Row& WatchGridModel::displayRow(int r, int column) const {
    const Row& row = m_rows[size_t(r)];
    const quint32 bit = 1u << column;
    if (row.staleTexts & bit) {
        row.staleTexts &= ~bit;
        const WatchColumn& col = columnAt(column);
        const WatchCellValue value = valueOf(row, column);
        row.texts[column] = formatWatchCell(col, value);
        row.tones[column] = m_fixedTone[column] >= 0 && value.kind != WatchCellValue::None
                                ? quint8(m_fixedTone[column])
                                : quint8(watchCellTone(col, value, row.texts[column]));
    }
    return row;
}

void WatchGridModel::setRows(const QList<QuoteTick>& quotes, bool blankRowLast) {
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(quotes.size() + 1);
    for (const QuoteTick& q : quotes) {
        Row row;
        row.key = q.key();
        row.offered = q;
        for (int c = 0; c < kWatchColumnCount; ++c)
            writeCell(row, c, WatchCellValue::fromQuoteText(columnAt(c), q.get(columnAt(c).field)));
        m_rows.push_back(std::move(row));
    }
    if (blankRowLast) {
        Row blank;
        blank.key = kBlankRowKey;
        blank.blank = true;
        for (int c = 0; c < kWatchColumnCount; ++c)
            blank.texts[c].clear();
        // The blank row does not go through writeCell, so its staleTexts stays 0 and displayRow
        // leaves this text alone.
        blank.texts[kSymbolColumn] = kAddSymbolText;
        m_rows.push_back(std::move(blank));
    }
    // The old row numbers and flash counts mean nothing for the new rows. Timers already running
    // may still fire: with no new ticks, the notice finds nothing dirty and the sweep does not arm
    // itself again.
    m_dirty.clear();
    m_flashingRows = 0;
    // Needed although sortRows rebuilds the index too, because that returns early when no sort
    // column is set.
    rebuildIndex();
    sortRows();
    endResetModel();
}

// Has to run after every reordering, or ticks would land on the wrong rows. The blank row is left
// out, so rowOfKey gives -1 for kBlankRowKey, and sort and refreshRow take the last row for it
// themselves.
void WatchGridModel::rebuildIndex() {
    m_index.clear();
    m_index.reserve(qsizetype(m_rows.size()));
    for (int i = 0; i < int(m_rows.size()); ++i) {
        if (!m_rows[i].blank)
            m_index.insert(m_rows[i].key, i); // a later row with the same key wins
    }
}

QString WatchGridModel::rowKey(int row) const {
    return row >= 0 && row < int(m_rows.size()) ? m_rows[row].key : QString();
}

QStringList WatchGridModel::rowKeys() const {
    QStringList keys;
    keys.reserve(qsizetype(m_rows.size()));
    for (const Row& r : m_rows) {
        if (!r.blank)
            keys.append(r.key);
    }
    return keys;
}

// A row out of range throws std::out_of_range through at(); the column is checked by the assert
// alone.
WatchCellValue WatchGridModel::cell(int row, int column) const {
    Q_ASSERT(column >= 0 && column < kWatchColumnCount);
    return valueOf(m_rows.at(size_t(row)), column);
}

QVariantMap WatchGridModel::rowCells(int row) const {
    QVariantMap cells;
    if (row < 0 || row >= int(m_rows.size()))
        return cells;
    const Row& r = m_rows[size_t(row)];
    for (int c = 0; c < kWatchColumnCount; ++c) {
        const WatchCellValue v = valueOf(r, c);
        if (v.kind == WatchCellValue::Number)
            cells.insert(columnAt(c).fieldName(), v.number);
        else if (v.kind == WatchCellValue::Text)
            cells.insert(columnAt(c).fieldName(), v.text);
    }
    if (r.blank)
        cells.insert(QStringLiteral("symbolCode"), QString());
    return cells;
}

// A row enters m_dirty when its first column is marked, so it stands there once however many cells
// change. This holds only while m_dirty lists exactly the rows whose dirtyColumns is not 0.
void WatchGridModel::markDirty(int row, quint32 columns) {
    Row& r = m_rows[row];
    if (r.dirtyColumns == 0)
        m_dirty.push_back(row);
    r.dirtyColumns |= columns;
}

QList<int> WatchGridModel::applyQuote(const QuoteTick& quote, bool flash) {
    const quint32 mask = writeQuote(quote, flash);
    QList<int> written;
    if (mask == 0)
        return written;
    for (QuoteField f : liveWatchFields()) { // in the order they are written
        const int c = m_liveColumn[size_t(f)];
        if (c >= 0 && (mask & (1u << c)))
            written.append(c);
    }
    return written;
}

// Offers the quote's live fields to its row and gives the changed columns as bits, for example
// 0b101 for columns 0 and 2. An empty symbol or a key without a row gives 0. Rows keep their
// places even when the sorted column changes.
quint32 WatchGridModel::writeQuote(const QuoteTick& quote, bool flash) {
    quint32 written = 0;
    if (quote.symbolCode().isEmpty())
        return written;
    // Market and symbol together: a futures tick never lands on the regular row of the symbol.
    // The key is built in a kept buffer, so a lookup allocates nothing once it has grown.
    connections::symbol_key::writeLookupKey(m_keyBuffer, quote.marketCode(), quote.symbolCode());
    const int r = m_index.value(m_keyBuffer, -1);
    if (r < 0)
        return written;
    Row& row = m_rows[r];
    const qint64 until = m_clock.monotonicMs() + kFlashMs;
    bool flashed = false;
    // Without an earlier quote every field is looked at.
    const bool compare = bool(row.offered.shared());
    for (QuoteField f : liveWatchFields()) {
        const int c = m_liveColumn[size_t(f)];
        if (c < 0)
            continue;
        const QString& text = quote.get(f);
        // A field the tick leaves empty reads as zero, which never replaces a value (nor is a
        // time); most ticks carry a few fields only.
        if (text.isEmpty())
            continue;
        if (compare && sameText(text, row.offered.get(f)))
            continue; // what this text gave last time, it gives again
        if (c == kTimeColumn) {
            if (row.kinds[c] == WatchCellValue::Text && row.cellTexts[c] == text)
                continue;
            row.kinds[c] = WatchCellValue::Text;
            row.numbers[c] = 0.0;
            row.cellTexts[c] = text;
            row.staleTexts |= 1u << c;
            written |= 1u << c;
            continue;
        }
        // A cell without a value counts as 0: a first price of 5 flashes up, while a first 0
        // changes nothing and leaves the cell empty. A cell at 10.5 that is offered 0 keeps 10.5.
        const double old = row.kinds[c] == WatchCellValue::Number ? row.numbers[c]
                           : row.kinds[c] == WatchCellValue::Text ? quoteNumber(row.cellTexts[c])
                                                                  : 0.0;
        const double nv = quoteNumber(text);
        // A zero (or unreadable) value never replaces a real one.
        if ((nv == 0 && old != 0) || nv == old)
            continue;
        if (row.kinds[c] == WatchCellValue::Text)
            row.cellTexts[c] = QString();
        row.kinds[c] = WatchCellValue::Number;
        row.numbers[c] = nv;
        row.staleTexts |= 1u << c;
        written |= 1u << c;
        if (flash) {
            // Only a cell without a flash mark adds to the counts; one still flashing just gets a
            // later end and perhaps a new direction. Counted twice, it would keep row.flashing
            // above 0 after the sweep had cleared it.
            if (row.flashUntil[c] == 0) {
                if (row.flashing++ == 0)
                    ++m_flashingRows;
            }
            row.flashUntil[c] = until;
            row.flashDir[c] = old < nv ? 1 : -1;
            flashed = true;
        }
    }
    row.offered = quote;
    // With flash off the columns are marked but no timer is armed, so the change waits for the
    // next notice or a direct flushNotify.
    if (written)
        markDirty(r, written);
    // A tick's write shows itself, the trade time's alone too (it never flashes).
    if (flash && written)
        scheduleNotify();
    if (flashed && !m_sweepTimer)
        m_sweepTimer = m_clock.singleShot(kSweepMs, this, [this]() { sweepFlashes(); });
    return written;
}

// cellPaint and data report no flash once its time is past, but a view asks again only when told
// to, so the sweep marks those cells dirty. It runs every 200 ms, so a flash can stay on screen a
// little over its 3000 ms.
void WatchGridModel::sweepFlashes() {
    m_sweepTimer = 0;
    const qint64 now = m_clock.monotonicMs();
    bool expired = false;
    for (int r = 0; r < int(m_rows.size()) && m_flashingRows > 0; ++r) {
        Row& row = m_rows[r];
        if (row.flashing == 0)
            continue;
        for (int c = 0; c < kWatchColumnCount; ++c) {
            if (row.flashUntil[c] != 0 && row.flashUntil[c] <= now) {
                row.flashUntil[c] = 0;
                row.flashDir[c] = 0;
                if (--row.flashing == 0)
                    --m_flashingRows;
                markDirty(r, 1u << c);
                expired = true;
            }
        }
    }
    if (expired)
        scheduleNotify();
    if (m_flashingRows > 0)
        m_sweepTimer = m_clock.singleShot(kSweepMs, this, [this]() { sweepFlashes(); });
}

// A pending notice takes in later changes too. The delay runs from the change that armed it, so a
// steady stream of ticks cannot keep pushing the repaint back.
void WatchGridModel::scheduleNotify() {
    if (m_notifyTimer)
        return;
    armNotify(kNotifyMs);
}

void WatchGridModel::armNotify(int ms) {
    m_notifyDueMs = m_clock.monotonicMs() + ms;
    m_notifyTimer = m_clock.singleShot(ms, this, [this]() { onNotifyTimer(); });
}

// Example: the last notice went out at 1000 and a change at 1020 set the next for 1060. A batch
// ending at 1030 moves it to 1040 by arming 10 ms anew; one ending at 1045 sends at once, as does
// the very first notice.
void WatchGridModel::endTickBatch() {
    // Nothing shown changed, or its notice is out already; a held scroll keeps its own timing.
    if (!m_notifyTimer || m_interacting)
        return;
    const qint64 now = m_clock.monotonicMs();
    const qint64 earliest = m_lastNotifyMs ? *m_lastNotifyMs + kNotifyMs : now;
    if (earliest >= m_notifyDueMs)
        return;
    m_clock.cancel(m_notifyTimer);
    m_notifyTimer = 0;
    if (earliest <= now)
        onNotifyTimer();
    else
        armNotify(int(earliest - now));
}

// Each markInteraction starts the 500 ms again. After one at 1000, a timer firing at 1200 is
// dropped with the dirty marks kept, and one firing at 1520 ends the hold and sends, even without
// endInteraction.
void WatchGridModel::onNotifyTimer() {
    m_notifyTimer = 0;
    if (m_interacting && m_clock.monotonicMs() - m_interactionStart < kInteractionHoldMs)
        return; // dropped, not re-armed: the next change or the settle repaints
    m_interacting = false;
    flushNotify();
}

void WatchGridModel::flushNotify() {
    if (m_dirty.empty())
        return;
    const int rows = int(m_rows.size());
    // The dirty marks stay until the notices are out: a view may ask which cells they cover.
    m_noticing = true;
    // One notice per run of changed columns, unless they would be many: every notice costs
    // each listener a call, where one range costs a view one look at the rows it shows (which
    // cells changed it asks noticedColumns).
    int notices = 0;
    for (int r : m_dirty) {
        const quint32 mask = m_rows[r].dirtyColumns;
        // A bit counts when the bit below it is clear: for columns 1, 2 and 4 the mask is 0b10110,
        // shifted it is 0b101100, and bits 1 and 4 remain, so two runs.
        notices += std::popcount(mask & ~(mask << 1)); // the first column of each run
    }
    // With 5 rows, 3 dirty ones give 6 > 5 and so one range; 2 give 4 and are sent run by run,
    // unless that takes more than 32 notices.
    if (int(m_dirty.size()) * 2 > rows || notices > kMaxRowNotices) {
        Q_EMIT dataChanged(index(0, 0), index(rows - 1, kWatchColumnCount - 1));
    } else {
        // One notice per run of changed columns in each changed row: a tick moves the prices
        // and the volumes but seldom the columns between them, which need no repaint.
        std::sort(m_dirty.begin(), m_dirty.end());
        for (int r : m_dirty) {
            forEachColumnRun(m_rows[r].dirtyColumns, [this, r](int first, int last) {
                Q_EMIT dataChanged(index(r, first), index(r, last));
            });
        }
    }
    m_noticing = false;
    for (int r : m_dirty)
        m_rows[r].dirtyColumns = 0;
    m_dirty.clear();
    ++m_notifyCount;
    m_lastNotifyMs = m_clock.monotonicMs();
}

quint32 WatchGridModel::noticedColumns(int row) const {
    constexpr quint32 all = (1u << kWatchColumnCount) - 1;
    if (!m_noticing)
        return all;
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].dirtyColumns : 0;
}

void WatchGridModel::refreshRow(const QString& key) {
    const int r = key == kBlankRowKey && hasBlankRow() ? int(m_rows.size()) - 1 : rowOfKey(key);
    if (r >= 0)
        Q_EMIT dataChanged(index(r, 0), index(r, kWatchColumnCount - 1));
}

void WatchGridModel::markInteraction() {
    m_interacting = true;
    m_interactionStart = m_clock.monotonicMs();
}

// Sends at once what the hold kept back, since a dropped timer was not armed again.
void WatchGridModel::endInteraction() {
    m_interacting = false;
    flushNotify();
}

// Persistent indexes, such as a view's selection, have to follow their rows. Their row keys are
// noted before the sort and looked up afterwards in the index that sortRows has rebuilt. A column
// of -1 passes the check, switches sorting off and leaves the rows in their present order.
void WatchGridModel::sort(int column, Qt::SortOrder order) {
    if (column >= kWatchColumnCount)
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QList<QString> keys;
    for (const QModelIndex& i : before)
        keys.append(m_rows[i.row()].key);
    sortRows();
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i) {
        const int r = keys[i] == kBlankRowKey ? int(m_rows.size()) - 1 : rowOfKey(keys[i]);
        after.append(r < 0 ? QModelIndex() : index(r, before[i].column()));
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    Q_EMIT sorted();
}

void WatchGridModel::sortRows() {
    if (m_sortColumn < 0)
        return;
    const int c = m_sortColumn;
    const bool desc = m_sortOrder == Qt::DescendingOrder;
    const auto end = hasBlankRow() ? m_rows.end() - 1 : m_rows.end(); // the blank row stays last
    // Equal rows keep their present order in both directions. Descending tests cmp > 0 and not
    // !(cmp < 0), which would be true for equal rows and break the strict ordering
    // std::stable_sort requires.
    std::stable_sort(m_rows.begin(), end, [c, desc](const Row& a, const Row& b) {
        const int cmp = compareCells(a, b, c);
        return desc ? cmp > 0 : cmp < 0;
    });
    // Dirty marks follow the rows they belong to.
    m_dirty.clear();
    for (int r = 0; r < int(m_rows.size()); ++r) {
        if (m_rows[r].dirtyColumns != 0)
            m_dirty.push_back(r);
    }
    rebuildIndex();
}

// Live writes do not move rows, so this brings them back into order; false means no sort column is
// set.
bool WatchGridModel::resortBySortedColumn() {
    if (m_sortColumn < 0)
        return false;
    sort(m_sortColumn, m_sortOrder);
    return true;
}

void WatchGridModel::setEditingEnabled(bool on) {
    if (on == m_editing)
        return;
    m_editing = on;
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0, kSymbolColumn), index(rowCount() - 1, kSymbolColumn));
}

int WatchGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int WatchGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kWatchColumnCount;
}

// The text pointer leads into the row's own cache, so use it before the rows are replaced or moved
// or the cell's text is made again. Row and column have to be in range.
WatchGridModel::CellPaint WatchGridModel::cellPaint(int row, int column) const {
    const Row& r = displayRow(row, column);
    return {&r.texts[column],
            r.flashUntil[column] > m_clock.monotonicMs() ? int(r.flashDir[column]) : 0,
            WatchTextTone(r.tones[column]), r.blank, !columnAt(column).isText()};
}

QVariant WatchGridModel::data(const QModelIndex& idx, int role) const {
    if (!checkIndex(idx, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int c = idx.column();
    // Only these two roles read the caches, so asking for another role formats nothing.
    const Row& row = role == Qt::DisplayRole || role == ToneRole ? displayRow(idx.row(), c)
                                                                 : m_rows[size_t(idx.row())];
    switch (role) {
    case Qt::DisplayRole:
        return row.texts[c];
    case Qt::EditRole:
        return row.blank || row.kinds[c] != WatchCellValue::Text ? QString() : row.cellTexts[c];
    case Qt::TextAlignmentRole:
        return int((columnAt(c).isText() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    case FlashRole:
        return row.flashUntil[c] > m_clock.monotonicMs() ? int(row.flashDir[c]) : 0;
    case ToneRole:
        return int(row.tones[c]);
    case RowKeyRole:
        return row.key;
    case BlankRowRole:
        return row.blank;
    case NumberRole:
        return row.kinds[c] == WatchCellValue::Number ? QVariant(row.numbers[c]) : QVariant();
    default:
        return {};
    }
}

QVariant WatchGridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= kWatchColumnCount)
        return QAbstractTableModel::headerData(section, o, role);
    if (role == Qt::DisplayRole)
        return columnAt(section).title;
    if (role == Qt::TextAlignmentRole)
        return int((columnAt(section).isText() ? Qt::AlignLeft : Qt::AlignRight) |
                   Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags WatchGridModel::flags(const QModelIndex& idx) const {
    if (!idx.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_editing && idx.column() == kSymbolColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

// Stores nothing in the model: true means the edit was passed on, not that it was accepted.
bool WatchGridModel::setData(const QModelIndex& idx, const QVariant& value, int role) {
    if (role != Qt::EditRole || !idx.isValid() || idx.column() != kSymbolColumn || !m_editing)
        return false;
    // A copy: the receiver rebuilds the rows while it handles the edit.
    const QString key = m_rows[size_t(idx.row())].key;
    Q_EMIT symbolEdited(key, value.toString());
    return true;
}

// Moves one row, only while editing is on. destinationChild is the row to insert before; its
// highest value, movable, puts the row last but still above the blank row. sourceRow and sourceRow
// + 1 both mean the present place, which beginMoveRows does not accept.
bool WatchGridModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                              const QModelIndex& destinationParent, int destinationChild) {
    const int movable = int(m_rows.size()) - (hasBlankRow() ? 1 : 0);
    if (!m_editing || sourceParent.isValid() || destinationParent.isValid() || count != 1 ||
        sourceRow < 0 || sourceRow >= movable || destinationChild < 0 ||
        destinationChild > movable || destinationChild == sourceRow ||
        destinationChild == sourceRow + 1)
        return false;
    beginMoveRows({}, sourceRow, sourceRow, {}, destinationChild);
    Row moved = std::move(m_rows[sourceRow]);
    m_rows.erase(m_rows.begin() + sourceRow);
    // Erasing shifts the later rows up by one: row 1 moved before row 4 is inserted at 3, row 4
    // moved before row 1 at 1.
    const int insertAt = destinationChild > sourceRow ? destinationChild - 1 : destinationChild;
    m_rows.insert(m_rows.begin() + insertAt, std::move(moved));
    m_dirty.clear();
    for (int r = 0; r < int(m_rows.size()); ++r) {
        if (m_rows[r].dirtyColumns != 0)
            m_dirty.push_back(r);
    }
    rebuildIndex();
    endMoveRows();
    // Sent after endMoveRows, when rows and index agree again, so a receiver can read or replace
    // them.
    Q_EMIT rowsReorderedByUser(rowKeys());
    return true;
}

} // namespace app::watch
