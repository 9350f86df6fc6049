#pragma once

#include <QLoggingCategory>
#include <QString>
#include <functional>

namespace app::watch {

Q_DECLARE_LOGGING_CATEGORY(lcWatch)

// The developer log of the market watch. Components take one of these so that tests can read what
// was logged; the default writes to the "velmora.watch" category.
using WatchLogFn = std::function<void(const QString&)>;
WatchLogFn defaultWatchLog();

} // namespace app::watch
