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
    connect(&rows, &TopMoversLiveRows::revisionChanged, this, [this] { refresh(); });
}

int TopMoversModel::rowOfKey(const QString& key) const {
    for (int r = 0; r < m_shown.size(); ++r)
        if (m_shown[r].key() == key)
            return r;
    return -1;
}

void TopMoversModel::refresh() {
    if (!m_rows)
        return;
    QList<connections::SymbolQuote> next = m_rows->filteredRows();
    if (sameKeys(next, m_shown)) {
        m_shown = std::move(next);
        if (!m_shown.isEmpty())
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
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
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return topMoversCellText(q, c);
    case ToneRole:
        return int(topMoversCellTone(c, topMoversCellText(q, c)));
    case FlashRole: {
        if (!m_rows)
            return -1;
        const auto row = m_rows->cellTones().constFind(q.key());
        if (row == m_rows->cellTones().constEnd())
            return -1;
        const auto tone = row->constFind(c.key);
        return tone == row->constEnd() ? -1 : int(*tone);
    }
    case ChangeRole: {
        bool ok = false;
        const double v = QString(topMoversCellValue(q, c.key)).remove(u',').trimmed().toDouble(&ok);
        return ok ? v : 0.0;
    }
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
