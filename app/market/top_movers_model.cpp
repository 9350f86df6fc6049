/*
 * Keeps a snapshot of the filtered live rows with their keys and formatted cells, and serves the
 * view from it. On each revision refresh compares the new keys with the shown ones and picks the
 * lightest fitting notice: changed cells for the same order, repainted rows or a layout change for
 * a new order, a reset for another set of rows. In each case m_shown is replaced first and
 * cacheCells follows, because it formats m_shown while m_shownKeys still describes the previous
 * rows.
 */
#include "app/market/top_movers_model.h"

#include "app/market/top_movers_cells.h"

#include <QSet>
#include <algorithm>
#include <utility>

namespace app::market {

TopMoversModel::TopMoversModel(TopMoversLiveRows& rows, const TopMoversColumns& columns,
                               QObject* parent)
    : QAbstractTableModel(parent)
    , m_rows(&rows)
    , m_columns(columns) {
    QStringList fields;
    for (const TopMoversColumn& c : m_columns.columns) {
        fields << c.key;
        // One member per column, in column order: cacheCells uses the same index for both lists.
        m_members << topMoversCellMember(c.key);
    }
    rows.setColumnFields(fields);
    // The first snapshot needs m_members complete, and taking it here lets the model start with
    // rows instead of waiting for a revision.
    m_shown = rows.filteredRows();
    cacheCells();
    connect(&rows, &TopMoversLiveRows::revisionChanged, this, [this] { refresh(); });
}

int TopMoversModel::rowOfKey(const QString& key) const {
    // Gives -1 for a key that is not shown.
    return int(m_shownKeys.indexOf(key));
}

void TopMoversModel::cacheCells() {
    const qsizetype columns = m_columns.columns.size();
    // The cells as they were, by row key, to reuse the formatting of texts that did not move.
    QHash<QString, qsizetype> oldRow;
    // Has to be asked before m_shownKeys is replaced at the end. With the order unchanged a row's
    // old cells sit at the same index, so no lookup table is built.
    const bool sameOrder = sameKeysAs(m_shown);
    if (!sameOrder)
        for (qsizetype r = 0; r < m_shownKeys.size(); ++r)
            oldRow.insert(m_shownKeys.at(r), r);
    // Takes the old cells out and leaves default ones to fill. Cells lie row after row: with 21
    // columns, row 2 column 3 is at 2 * 21 + 3 = 45.
    const QList<Cell> before = std::exchange(m_cells, QList<Cell>(m_shown.size() * columns));
    QStringList keys;
    keys.reserve(m_shown.size());
    for (qsizetype r = 0; r < m_shown.size(); ++r) {
        const connections::SymbolQuote& q = m_shown.at(r);
        keys << q.key();
        qsizetype was = -1;
        if (sameOrder)
            was = r;
        else if (const auto it = oldRow.constFind(keys.last()); it != oldRow.constEnd())
            was = *it;
        const TopMoversLiveRows::CellTones* tones = nullptr;
        if (m_rows) {
            const auto row = m_rows->cellTones().constFind(keys.last());
            if (row != m_rows->cellTones().constEnd())
                tones = &*row;
        }
        for (qsizetype c = 0; c < columns; ++c) {
            const TopMoversColumn& col = m_columns.columns.at(c);
            const auto member = m_members.at(c);
            Cell& cell = m_cells[r * columns + c];
            cell.raw = member ? q.*member : QString();
            const Cell* old = was >= 0 ? &before.at(was * columns + c) : nullptr;
            // Tone and number follow from the raw text and the column, and the columns stay fixed
            // after construction, so equal raw text allows reusing all three. A null text is
            // formatted again.
            if (old && old->raw == cell.raw && !old->text.isNull()) {
                cell.text = old->text;
                cell.tone = old->tone;
                cell.number = old->number;
            } else {
                cell.text = formatTopMoversCell(col, cell.raw);
                // The tone is taken from the formatted text, so the text has to be set first.
                cell.tone = int(topMoversCellTone(col, cell.text));
                cell.number = moverNumber(cell.raw);
            }
            // Flash is worked out afresh even for reused cells, since a colour can come or go
            // while the text stays.
            cell.flash = -1;
            if (tones) {
                const auto tone = tones->constFind(col.key);
                if (tone != tones->constEnd())
                    cell.flash = int(*tone);
            }
        }
    }
    // Replaced last: the order check and the old-row lookup above depend on the previous keys.
    m_shownKeys = std::move(keys);
}

bool TopMoversModel::sameKeysAs(const QList<connections::SymbolQuote>& rows) const {
    if (rows.size() != m_shownKeys.size())
        return false;
    // The length test comes first because it keeps the separator's index in range and stops prefix
    // and suffix from overlapping. Market "A" and symbol "XY" need 1 + 1 + 2 = 4 characters, which
    // only "A_XY" then satisfies.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString& key = m_shownKeys.at(i);
        const connections::SymbolQuote& q = rows.at(i);
        // market + "_" + symbol, compared without building the key
        if (key.size() != q.marketCode.size() + 1 + q.symbolCode.size() ||
            !key.startsWith(q.marketCode) || !key.endsWith(q.symbolCode) ||
            key.at(q.marketCode.size()) != u'_')
            return false;
    }
    return true;
}

// Both cell lists must have the same shape, as they are read by the same index. An empty wholeRows
// flags no row, because value() gives false past the end.
void TopMoversModel::announceChanges(const QList<Cell>& before, const QList<bool>& wholeRows) {
    const int columns = columnCount();
    for (int r = 0; r < rowCount(); ++r) {
        if (wholeRows.value(r)) {
            Q_EMIT dataChanged(index(r, 0), index(r, columns - 1));
            continue;
        }
        // Only the cells whose text, colour or flash changed, each run of neighbours at once.
        int first = -1;
        // Runs one step past the last column; that step counts as unchanged and closes a run
        // reaching the edge. Changes in columns 2, 3, 4 and 7 give two signals, 2 to 4 and 7 to 7.
        for (int c = 0; c <= columns; ++c) {
            const bool changed =
                c < columns && !before.at(r * columns + c).looksLike(m_cells.at(r * columns + c));
            if (changed && first < 0)
                first = c;
            if (!changed && first >= 0) {
                Q_EMIT dataChanged(index(r, first), index(r, c - 1));
                first = -1;
            }
        }
    }
}

void TopMoversModel::refresh() {
    // m_rows turns null once the live rows are destroyed; the last snapshot then stays on show.
    if (!m_rows)
        return;
    QList<connections::SymbolQuote> next = m_rows->filteredRows();
    if (sameKeysAs(next)) {
        // The old cells are kept aside because cacheCells replaces m_cells, and the comparison
        // needs both.
        const QList<Cell> before = m_cells;
        m_shown = std::move(next);
        cacheCells();
        announceChanges(before, {});
        return;
    }
    QStringList nextKeys;
    nextKeys.reserve(next.size());
    for (const auto& q : std::as_const(next))
        nextKeys << q.key();
    if (QSet<QString>(m_shownKeys.begin(), m_shownKeys.end()) !=
        QSet<QString>(nextKeys.begin(), nextKeys.end())) {
        // Another list (a category switch, a reply or a filter): rows come and go.
        beginResetModel();
        // rowCount reads m_shown, so rows and cells have to change between the begin and end of
        // the reset.
        m_shown = std::move(next);
        cacheCells();
        endResetModel();
        return;
    }
    // The same rows in a new order. While no selected or current cell sits in a row that
    // changes hands, the rows that did are repainted in place: a new layout would repaint the
    // whole table, its header and its scroll bars several times a second on a busy day.
    QList<bool> moved(nextKeys.size());
    // Flags places whose occupant differs: A, B, C becoming B, A, C flags the first two.
    for (qsizetype i = 0; i < nextKeys.size(); ++i)
        moved[i] = nextKeys.at(i) != m_shownKeys.at(i);
    const QModelIndexList persistent = persistentIndexList();
    const bool pinned = std::any_of(persistent.cbegin(), persistent.cend(),
                                    [&](const QModelIndex& i) { return moved.value(i.row()); });
    // Saved now, since cacheCells overwrites m_shownKeys and the signal carries both orders.
    const QStringList keysBefore = m_shownKeys;
    if (!pinned) {
        const QList<Cell> before = m_cells;
        m_shown = std::move(next);
        cacheCells();
        // Moved rows are announced whole. At an unmoved place the old and new cells belong to the
        // same instrument, so comparing them cell by cell is meaningful.
        announceChanges(before, moved);
        Q_EMIT rowsReordered(keysBefore, m_shownKeys);
        return;
    }
    // The selection and the current cell stay with their rows.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes hold old row numbers, so their keys are read before m_shownKeys changes.
    // A selected cell in row 5 whose key lands in row 2 is then mapped to row 2, same column.
    QStringList keys;
    for (const QModelIndex& i : persistent)
        keys << m_shownKeys.at(i.row());
    m_shown = std::move(next);
    cacheCells();
    QModelIndexList movedTo;
    for (int i = 0; i < persistent.size(); ++i)
        movedTo << index(rowOfKey(keys[i]), persistent[i].column());
    changePersistentIndexList(persistent, movedTo);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    // Sent once the model holds the new order, so a receiver can already read the new rows.
    Q_EMIT rowsReordered(keysBefore, m_shownKeys);
}

int TopMoversModel::rowCount(const QModelIndex& parent) const {
    // Cells of a flat table have no children, so a valid parent gets 0.
    return parent.isValid() ? 0 : int(m_shown.size());
}

int TopMoversModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.columns.size());
}

QVariant TopMoversModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const TopMoversColumn& c = m_columns.columns.at(index.column());
    const Cell& cell = m_cells.at(index.row() * m_columns.columns.size() + index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return cell.text;
    case ToneRole:
        return cell.tone;
    case FlashRole:
        return cell.flash;
    case ChangeRole:
        return cell.number;
    case RowKeyRole:
        return m_shownKeys.at(index.row());
    case FieldRole:
        return c.key;
    case Qt::TextAlignmentRole:
        return int(c.key == QLatin1String("symbolCode") ? Qt::AlignLeft | Qt::AlignVCenter
                                                        : Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TopMoversModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= m_columns.columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns.columns.at(section).title;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

} // namespace app::market
