#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>

namespace app::order_status {

// The display text of an order time, "MM/dd/yyyy hh:mm:ss AP" in local time:
// - "" gives `now`;
// - "yyyyMMdd-HH:mm:ss[.fff]" is a UTC instant shown in local time (the fraction dropped);
// - "HH:mm:ss" is today at that time;
// - anything else comes back unchanged.
QString formatOrderTime(const QString& text, const QDateTime& now);
QString displayTime(const QDateTime& local);

// formatOrderTime with a memory of recent instants. Converting to local time asks the C library,
// which looks at the zone file on every call, and a burst of fills carries the same few time
// texts. Only the UTC instant form is remembered (its text does not depend on the day); `now` is
// asked for only when the text needs it. One per store, dropped past kMaxEntries.
class OrderTimeFormatter {
public:
    static constexpr int kMaxEntries = 2048;
    QString format(const QString& text, const std::function<QDateTime()>& now);

private:
    QHash<QString, QString> m_cache;
};

} // namespace app::order_status
