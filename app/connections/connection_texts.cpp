/*
 * Turns a stream quote and the cached socket token into one-line texts for the developer log,
 * reading the given struct and keeping no state between calls.
 */
#include "app/connections/connection_texts.h"

#include "app/connections/socket_token.h"
#include "app/connections/symbol_quote.h"
#include "app/core/format/debug_text.h"

namespace app::connections {

// The labels are literals of their own, so renaming a SymbolQuote member leaves the log text as it
// was; the order of the pairs is the order handed to the formatter.
QString symbolStreamEntityText(const SymbolQuote& q) {
    return core::debugTextOneLine(QStringLiteral("SymbolStreamEntity"),
                                  {{QStringLiteral("marketCode"), q.marketCode},
                                   {QStringLiteral("symbolCode"), q.symbolCode},
                                   {QStringLiteral("symbolName"), q.symbolName},
                                   {QStringLiteral("symbolImg"), q.symbolImg},
                                   {QStringLiteral("lastTradePrice"), q.lastTradePrice},
                                   {QStringLiteral("netChange"), q.netChange},
                                   {QStringLiteral("netChangePercentage"), q.netChangePercentage},
                                   {QStringLiteral("volume"), q.volume},
                                   {QStringLiteral("securityStatus"), q.securityStatus},
                                   {QStringLiteral("isSharia"), q.isSharia}});
}

// The token passes through core::maskedSecret before it is joined. Date and time go in as they
// stand, so empty ones leave bare labels: "date: , time: )".
QString tokenVerificationText(const SocketTokenCache& c) {
    // The token label follows "," without a blank.
    return QStringLiteral("TokenVerificationModel(success: ") + core::debugValue(c.success) +
           QStringLiteral(",token: ") + core::maskedSecret(c.token) + QStringLiteral(", date: ") +
           c.date + QStringLiteral(", time: ") + c.time + u')';
}

} // namespace app::connections
