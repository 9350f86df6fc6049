/*
 * Looks for the page-set switch anywhere among the arguments, as an exact, case-sensitive match.
 */
#include "app/core/startup/start_route.h"

namespace app::core {

QString mainWindowStartRoute(const QStringList& args) {
    return args.contains(QLatin1String(kPageSetSwitch)) ? QStringLiteral("/Login") : QString();
}

} // namespace app::core
