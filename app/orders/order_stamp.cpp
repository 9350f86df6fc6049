/*
 * Turns a time into the hash and epoch-seconds texts; the "Now" functions read the clock and pass
 * the time to the "For" functions, whose results depend on their argument alone.
 */
#include "app/orders/order_stamp.h"

#include "engine/api/clock.h"

#include <QCryptographicHash>
#include <QDateTime>

namespace app::orders {

QString orderHashInput(const QTime& t) {
    // 09:05:07.042 becomes "09:05:07.042000".
    return t.toString(QStringLiteral("HH:mm:ss.zzz")) + QStringLiteral("000");
}

QString orderHashFor(const QTime& localTime) {
    const QByteArray digest =
        QCryptographicHash::hash(orderHashInput(localTime).toUtf8(), QCryptographicHash::Md5);
    return QString::fromLatin1(digest.toHex()).toUpper();
}

QString orderHashNow(const engine::Clock& clock) {
    return orderHashFor(clock.now().toLocalTime().time());
}

QString utcEpochSecondsFor(qint64 msecs) {
    // Integer division drops the rest: 1999 gives "1".
    return QString::number(msecs / 1000);
}

QString utcEpochSecondsNow(const engine::Clock& clock) {
    return utcEpochSecondsFor(clock.now().toMSecsSinceEpoch());
}

} // namespace app::orders
