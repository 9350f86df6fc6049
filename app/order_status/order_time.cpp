/*
 * Turns order time texts into one local display form and gives the text itself back when no form
 * parses. The formatter puts a cache in front of that conversion and fills it with converted
 * instants only.
 */
#include "app/order_status/order_time.h"

#include <QLocale>
#include <QStringList>
#include <QTimeZone>

namespace app::order_status {

QString displayTime(const QDateTime& local) {
    // The C locale keeps AM and PM in English whatever the system locale; 14:05:09 reads 02:05:09
    // PM.
    return QLocale::c().toString(local, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
}

QString formatOrderTime(const QString& text, const QDateTime& now) {
    if (text.isEmpty())
        return displayTime(now.toLocalTime());
    const qsizetype dash = text.indexOf(u'-');
    if (dash >= 0) {
        const QString date = text.left(dash);
        // A time of "14:30:00.123" is cut to "14:30:00" here.
        const QString time = text.mid(dash + 1).left(8);
        if (date.size() == 8) {
            const QString iso =
                date.left(4) + u'-' + date.mid(4, 2) + u'-' + date.mid(6, 2) + u'T' + time + u'Z';
            const QDateTime instant = QDateTime::fromString(iso, Qt::ISODate);
            if (instant.isValid())
                return displayTime(instant.toLocalTime());
        }
    }
    const QStringList parts = text.left(8).split(u':');
    if (parts.size() == 3) {
        bool okH = false, okM = false, okS = false;
        const int h = parts[0].toInt(&okH);
        const int m = parts[1].toInt(&okM);
        const int s = parts[2].toInt(&okS);
        const QTime t(h, m, s);
        // toInt gives 0 on failure, so without the flags "xx:10:00" would pass as 00:10:00.
        if (okH && okM && okS && t.isValid())
            return displayTime(QDateTime(now.toLocalTime().date(), t));
    }
    return text;
}

QString OrderTimeFormatter::format(const QString& text, const std::function<QDateTime()>& now) {
    const auto it = m_cache.constFind(text);
    if (it != m_cache.constEnd())
        return *it;
    // The instant form: a date of 8 characters before the first "-".
    const bool instant = text.indexOf(u'-') == 8;
    const QString shown = formatOrderTime(text, instant ? QDateTime() : now());
    // A text that came back unchanged was not converted, so it is not kept.
    if (instant && shown != text) {
        if (m_cache.size() >= kMaxEntries)
            m_cache.clear();
        m_cache.insert(text, shown);
    }
    return shown;
}

} // namespace app::order_status
