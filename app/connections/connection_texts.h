#pragma once

#include <QString>

namespace app::connections {

struct SocketTokenCache;
struct SymbolQuote;

// Developer-log text forms. The short stream row of a quote:
// "SymbolStreamEntity(marketCode: .., symbolCode: .., ..., isSharia: ..)".
QString symbolStreamEntityText(const SymbolQuote& quote);
// The cached socket token record, the token masked:
// "TokenVerificationModel(success: true,token: ***, date: .., time: ..)".
QString tokenVerificationText(const SocketTokenCache& cache);

} // namespace app::connections
