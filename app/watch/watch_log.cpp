/*
 * Sends each line, unquoted, at info level to one logging category.
 */
#include "app/watch/watch_log.h"

namespace app::watch {

Q_LOGGING_CATEGORY(lcWatch, "velmora.watch")

WatchLogFn defaultWatchLog() {
    return [](const QString& line) { qCInfo(lcWatch).noquote() << line; };
}

} // namespace app::watch
