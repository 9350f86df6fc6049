#include "app/connections/socket_log_model.h"

#include "app/connections/socket_log.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace app::connections {

SocketLogModel::SocketLogModel(SocketLog& log, QObject* parent)
    : QAbstractListModel(parent)
    , m_log(&log) {
    connect(&log, &SocketLog::aboutToAppend, this, &SocketLogModel::onAboutToAppend);
    connect(&log, &SocketLog::appended, this, &SocketLogModel::onAppended);
    connect(&log, &SocketLog::cleared, this, [this] {
        beginResetModel();
        m_rows.clear();
        m_filtered = false;
        endResetModel();
    });
    rebuild();
}

quint64 SocketLogModel::firstSeq() const {
    return m_log->totalAppended() - quint64(m_log->size());
}

const SocketLogEntry& SocketLogModel::entryOf(quint64 seq) const {
    return m_log->at(int(seq - firstSeq()));
}

int SocketLogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SocketLogModel::data(const QModelIndex& index, int role) const {
    if (!m_log ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SocketLogEntry& e = entryOf(m_rows.at(index.row()));
    switch (role) {
    case Qt::DisplayRole:
        return QString(e.label + u"  " + e.direction + u"  " + e.text);
    case LabelRole:
        return e.label;
    case DirectionRole:
        return e.direction;
    case TextRole:
        return e.text;
    case IsSendRole:
        return e.direction == u"Send";
    default:
        return {};
    }
}

QHash<int, QByteArray> SocketLogModel::roleNames() const {
    QHash<int, QByteArray> r = QAbstractListModel::roleNames();
    r.insert(LabelRole, "label");
    r.insert(DirectionRole, "direction");
    r.insert(TextRole, "text");
    r.insert(IsSendRole, "isSend");
    return r;
}

QString SocketLogModel::kindOf(const QString& text) {
    if (!text.contains(QLatin1String("\"t\"")))
        return {};
    const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
    return o.value(QLatin1String("t")).toString().trimmed().toLower();
}

bool SocketLogModel::matches(quint64 seq) const {
    const QString kind = kindOf(entryOf(seq).text);
    return !kind.isEmpty() && kind == m_query;
}

void SocketLogModel::setSearch(const QString& text) {
    const QString q = text.trimmed().toLower();
    if (q == m_query)
        return;
    m_query = q;
    rebuild();
}

void SocketLogModel::rebuild() {
    beginResetModel();
    m_rows.clear();
    m_filtered = false;
    const quint64 first = firstSeq();
    const quint64 end = m_log->totalAppended();
    if (!m_query.isEmpty()) {
        for (quint64 s = end; s > first; --s) {
            if (matches(s - 1))
                m_rows.append(s - 1);
        }
        m_filtered = !m_rows.isEmpty();
    }
    if (!m_filtered) {
        m_rows.reserve(int(end - first));
        for (quint64 s = first; s < end; ++s)
            m_rows.append(s);
    }
    endResetModel();
}

void SocketLogModel::onAboutToAppend(bool evicting) {
    if (!evicting || m_rows.isEmpty())
        return;
    // The oldest entry is about to leave the ring; it is still readable here.
    const quint64 gone = firstSeq();
    if (!m_filtered && m_rows.first() == gone) {
        beginRemoveRows({}, 0, 0);
        m_rows.removeFirst();
        endRemoveRows();
    } else if (m_filtered && m_rows.last() == gone) {
        const int last = int(m_rows.size()) - 1;
        beginRemoveRows({}, last, last);
        m_rows.removeLast();
        endRemoveRows();
        m_rebuildAfterAppend = m_rows.isEmpty();
    }
}

void SocketLogModel::onAppended(bool) {
    const quint64 newest = m_log->totalAppended() - 1;
    if (std::exchange(m_rebuildAfterAppend, false)) {
        rebuild(); // the last match left: back to the whole log
        return;
    }
    if (!m_filtered) {
        const int row = int(m_rows.size());
        beginInsertRows({}, row, row);
        m_rows.append(newest);
        endInsertRows();
        // A search that found nothing shows everything; a first match switches to the filter.
        if (!m_query.isEmpty() && matches(newest))
            rebuild();
        return;
    }
    if (matches(newest)) {
        beginInsertRows({}, 0, 0);
        m_rows.prepend(newest);
        endInsertRows();
    }
}

} // namespace app::connections
