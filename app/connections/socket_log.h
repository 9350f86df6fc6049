#pragma once

#include "app/connections/secret_masker.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVector>

namespace engine {
class Clock;
}

namespace app::connections {

// One line of the socket log: direction ("Send", "Received", "Error", "Done", "Exception"), the
// label (server initials, a blank and the 12-hour time "hh:mm:ss") and the text, already masked.
struct SocketLogEntry {
    QString direction;
    QString label;
    QString text;
};

// The socket log of one application instance: a bounded ring (the oldest entries go first), so
// a busy feed cannot grow memory without limit. Every text is masked before it is stored, and
// the same masker serves the developer log lines of the connections.
class SocketLog : public QObject {
    Q_OBJECT
public:
    static constexpr int kCapacity = 2000;

    explicit SocketLog(engine::Clock& clock, QObject* parent = nullptr, int capacity = kCapacity);

    void append(const QString& direction, const QString& serverName, const QString& text);
    // A developer log line (not a socket log entry), masked.
    void developer(const QString& line) const;

    int size() const { return int(m_entries.size()); }
    // Entries appended since the log was made (or cleared); the oldest kept entry has the
    // sequence number total - size.
    quint64 totalAppended() const { return m_total; }
    int capacity() const { return m_capacity; }
    // Entry i, 0 being the oldest kept.
    const SocketLogEntry& at(int i) const;
    QVector<SocketLogEntry> entries() const;
    void clear();

    SecretMasker& masker() { return m_masker; }
    const SecretMasker& masker() const { return m_masker; }

    static QString serverInitials(const QString& serverName);
    static QString timeLabel(const QTime& t);

Q_SIGNALS:
    // Before an entry is added (the oldest is still there when `evicting`), and after.
    void aboutToAppend(bool evicting);
    void appended(bool evicted);
    void cleared();

private:
    engine::Clock& m_clock;
    int m_capacity;
    QVector<SocketLogEntry> m_entries;
    int m_head = 0; // index of the oldest entry once the ring is full
    quint64 m_total = 0;
    SecretMasker m_masker;
};

} // namespace app::connections
