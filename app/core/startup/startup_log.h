#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace app::core {

// "startup.log" in the folder "Velmora" of the local application data: one line per start-up
// event. Failures to write are ignored: start-up never stops for its log.
class StartupLog {
public:
    using Now = std::function<QDateTime()>;
    // `localAppData` empty: the log is not written.
    explicit StartupLog(QString localAppData, Now now = {});

    void append(const QString& message) const;
    QString filePath() const;

    // One line: local date and time with six fractional digits and no zone, two blanks, the
    // message.
    static QString formatLine(const QDateTime& when, const QString& message);

private:
    QString m_folder;
    Now m_now;
};

} // namespace app::core
