#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QVector>

namespace app::connections {

class SocketLog;

// The socket log page's list. With no search, or a search nothing matches, it shows the whole
// log, oldest first. A search shows the entries whose decoded "t" equals the typed kind
// (trimmed, case-insensitive), newest first. New entries and entries that leave the ring are
// inserted and removed row by row, never by a reset.
class SocketLogModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { LabelRole = Qt::UserRole + 1, DirectionRole, TextRole, IsSendRole };

    explicit SocketLogModel(SocketLog& log, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setSearch(const QString& text);
    QString search() const { return m_query; }
    bool isFiltered() const { return m_filtered; }

    // The decoded "t" of a logged text, trimmed and lower-cased; empty when it has none.
    static QString kindOf(const QString& text);

private:
    void onAboutToAppend(bool evicting);
    void onAppended(bool evicted);
    void rebuild();
    bool matches(quint64 seq) const;
    quint64 firstSeq() const;
    const struct SocketLogEntry& entryOf(quint64 seq) const;

    QPointer<SocketLog> m_log;
    QString m_query;
    bool m_filtered = false;
    bool m_rebuildAfterAppend = false;
    QVector<quint64> m_rows; // sequence numbers of the shown entries
};

} // namespace app::connections
