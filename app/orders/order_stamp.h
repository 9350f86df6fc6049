#pragma once

#include <QString>
#include <QTime>

namespace engine {
class Clock;
}

namespace app::orders {

// The order hash: MD5 of the local wall-clock time written "HH:mm:ss.SSS" + "000", as 32
// upper-case hexadecimal digits. It only correlates an order with its log lines on the server;
// it is not a security check, and two orders of the same millisecond share it.
QString orderHashInput(const QTime& localTime);
QString orderHashFor(const QTime& localTime);
QString orderHashNow(const engine::Clock& clock);

// Whole seconds since 1970-01-01 UTC as decimal text (milliseconds floored, then truncated).
QString utcEpochSecondsFor(qint64 msecsSinceEpoch);
QString utcEpochSecondsNow(const engine::Clock& clock);

} // namespace app::orders
