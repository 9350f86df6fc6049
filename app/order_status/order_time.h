#pragma once

#include <QDateTime>
#include <QString>

namespace app::order_status {

// The display text of an order time, "MM/dd/yyyy hh:mm:ss AP" in local time:
// - "" gives `now`;
// - "yyyyMMdd-HH:mm:ss[.fff]" is a UTC instant shown in local time (the fraction dropped);
// - "HH:mm:ss" is today at that time;
// - anything else comes back unchanged.
QString formatOrderTime(const QString& text, const QDateTime& now);
QString displayTime(const QDateTime& local);

} // namespace app::order_status
