#include "app/connections/socket_log.h"

#include "engine/api/clock.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSockets, "velmora.connections")

namespace app::connections {

SocketLog::SocketLog(engine::Clock& clock, QObject* parent, int capacity)
    : QObject(parent)
    , m_clock(clock)
    , m_capacity(qMax(1, capacity)) {
    m_entries.reserve(qMin(m_capacity, 256));
}

void SocketLog::append(const QString& direction, const QString& serverName, const QString& text) {
    SocketLogEntry e{direction, serverInitials(serverName) + u' ' + timeLabel(m_clock.now().time()),
                     m_masker.mask(text)};
    const bool evict = m_entries.size() >= m_capacity;
    Q_EMIT aboutToAppend(evict);
    ++m_total;
    if (evict) {
        m_entries[m_head] = std::move(e);
        m_head = (m_head + 1) % m_capacity;
    } else {
        m_entries.append(std::move(e));
    }
    Q_EMIT appended(evict);
}

void SocketLog::developer(const QString& line) const {
    qCInfo(lcSockets).noquote() << m_masker.mask(line);
}

const SocketLogEntry& SocketLog::at(int i) const {
    return m_entries.at((m_head + i) % m_entries.size());
}

QVector<SocketLogEntry> SocketLog::entries() const {
    QVector<SocketLogEntry> out;
    out.reserve(m_entries.size());
    for (int i = 0; i < size(); ++i)
        out.append(at(i));
    return out;
}

void SocketLog::clear() {
    m_entries.clear();
    m_head = 0;
    m_total = 0;
    Q_EMIT cleared();
}

QString SocketLog::serverInitials(const QString& serverName) {
    QString out;
    for (const QString& word : serverName.split(u' ', Qt::SkipEmptyParts))
        out += word.front();
    return out.toUpper();
}

QString SocketLog::timeLabel(const QTime& t) {
    const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1:%2:%3")
        .arg(h12, 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

} // namespace app::connections
