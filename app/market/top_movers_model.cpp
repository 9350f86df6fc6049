#include "app/market/top_movers_model.h"

#include "app/market/top_movers_cells.h"

namespace app::market {

namespace {

bool sameKeys(const QList<connections::SymbolQuote>& a, const QList<connections::SymbolQuote>& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].marketCode != b[i].marketCode || a[i].symbolCode != b[i].symbolCode)
            return false;
    return true;
}

} // namespace

TopMoversModel::TopMoversModel(TopMoversLiveRows& rows, const TopMoversColumns& columns,
                               QObject* parent)
    : QAbstractTableModel(parent)
    , m_rows(&rows)
    , m_columns(columns) {
    QStringList fields;
    for (const TopMoversColumn& c : m_columns.columns)
        fields << c.key;
    rows.setColumnFields(fields);
    m_shown = rows.filteredRows();
    cacheCells();
    connect(&rows, &TopMoversLiveRows::revisionChanged, this, [this] { refresh(); });
}

int TopMoversModel::rowOfKey(const QString& key) const {
    for (int r = 0; r < m_shown.size(); ++r)
        if (m_shown[r].key() == key)
            return r;
    return -1;
}

void TopMoversModel::cacheCells() {
    const qsizetype columns = m_columns.columns.size();
    m_cells.resize(m_shown.size() * columns);
    for (qsizetype r = 0; r < m_shown.size(); ++r)
        for (qsizetype c = 0; c < columns; ++c) {
            const TopMoversColumn& col = m_columns.columns.at(c);
            const QString raw = topMoversCellValue(m_shown.at(r), col.key);
            Cell& cell = m_cells[r * columns + c];
            cell.text = formatTopMoversCell(col, raw);
            cell.tone = int(topMoversCellTone(col, cell.text));
            bool ok = false;
            const double v = QString(raw).remove(u',').trimmed().toDouble(&ok);
            cell.number = ok ? v : 0.0;
            cell.flash = -1;
            if (m_rows) {
                const auto row = m_rows->cellTones().constFind(m_shown.at(r).key());
                if (row != m_rows->cellTones().constEnd()) {
                    const auto tone = row->constFind(col.key);
                    if (tone != row->constEnd())
                        cell.flash = int(*tone);
                }
            }
        }
}

void TopMoversModel::refresh() {
    if (!m_rows)
        return;
    QList<connections::SymbolQuote> next = m_rows->filteredRows();
    if (sameKeys(next, m_shown)) {
        // The same rows in the same places: each row repaints only the span of cells whose
        // text, colour or flash changed.
        const QList<Cell> before = m_cells;
        m_shown = std::move(next);
        cacheCells();
        const int columns = columnCount();
        for (int r = 0; r < rowCount(); ++r) {
            int first = -1;
            int last = -1;
            for (int c = 0; c < columns; ++c)
                if (!(before.at(r * columns + c) == m_cells.at(r * columns + c))) {
                    if (first < 0)
                        first = c;
                    last = c;
                }
            if (first >= 0)
                Q_EMIT dataChanged(index(r, first), index(r, last));
        }
        return;
    }
    QSet<QString> before;
    for (const auto& q : std::as_const(m_shown))
        before.insert(q.key());
    QSet<QString> after;
    for (const auto& q : std::as_const(next))
        after.insert(q.key());
    if (before != after) {
        // Another list (a category switch, a reply or a filter): rows come and go.
        beginResetModel();
        m_shown = std::move(next);
        cacheCells();
        endResetModel();
        return;
    }
    // The same rows in a new order: the selection and the current cell stay with their rows.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList persistent = persistentIndexList();
    QStringList keys;
    for (const QModelIndex& i : persistent)
        keys << m_shown.at(i.row()).key();
    m_shown = std::move(next);
    cacheCells();
    QModelIndexList moved;
    for (int i = 0; i < persistent.size(); ++i)
        moved << index(rowOfKey(keys[i]), persistent[i].column());
    changePersistentIndexList(persistent, moved);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int TopMoversModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_shown.size());
}

int TopMoversModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.columns.size());
}

QVariant TopMoversModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const connections::SymbolQuote& q = m_shown.at(index.row());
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
        return q.key();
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
