/*
 * Appends timestamped lines to a log file, opening and closing it for each message so that no
 * handle stays open between events. An empty folder, set when no base path is given, switches
 * writing off.
 */
#include "app/core/startup/startup_log.h"

#include <QDir>
#include <QFile>

namespace app::core {

// An empty `now` is replaced by the system clock here, so append() can call m_now without a check.
StartupLog::StartupLog(QString localAppData, Now now)
    : m_folder(localAppData.isEmpty() ? QString()
                                      : QDir(localAppData).filePath(QStringLiteral("Velmora")))
    , m_now(now ? std::move(now) : Now([] { return QDateTime::currentDateTime(); })) {}

QString StartupLog::filePath() const {
    return m_folder.isEmpty() ? QString() : QDir(m_folder).filePath(QStringLiteral("startup.log"));
}

QString StartupLog::formatLine(const QDateTime& when, const QString& message) {
    const QDateTime local = when.toLocalTime();
    // Qt keeps milliseconds only; the last three of the six digits are zero.
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QStringLiteral("000  ") +
           message + QLatin1Char('\n');
}

void StartupLog::append(const QString& message) const {
    if (m_folder.isEmpty())
        return;
    // Opening a file does not create its folder; mkpath also succeeds when the folder already
    // exists.
    if (!QDir().mkpath(m_folder))
        return;
    QFile f(filePath());
    if (!f.open(QIODevice::Append | QIODevice::WriteOnly))
        return;
    f.write(formatLine(m_now(), message).toUtf8());
}

} // namespace app::core
