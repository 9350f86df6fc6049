/*
 * Turns a snapshot of the open page into the texts and requests that restore its live data. Named
 * routes are tested first and the home tab only after them, so a result holds feed texts or one
 * home flag, never both.
 */
#include "app/connections/page_resubscription.h"

#include "app/connections/socket_messages.h"
#include "app/connections/symbol_key.h"

namespace app::connections {

namespace {
void appendIfBuilt(QStringList& out, const QString& text) {
    if (!text.isEmpty())
        out << text;
}
} // namespace

PageResubscription resubscriptionFor(const OpenPage& page) {
    namespace sm = socket_messages;
    PageResubscription out;
    const bool buySell = page.route == QLatin1String("/BuySell");
    const bool details = page.route == QLatin1String("/OrderDetails");
    if (buySell || details) {
        const int at = details ? 1 : 0;
        // value() gives an empty text when the argument is absent, so a short argument list cannot
        // index out of range.
        const QString key = symbol_key::fromStored(page.arguments.value(at));
        if (key.isEmpty())
            return out; // an unacceptable key sends nothing
        appendIfBuilt(out.feedTexts, sm::subscribeMarketFeedPlain({key}));
        appendIfBuilt(out.feedTexts, sm::subscribeMarketByOrder(key));
        appendIfBuilt(out.feedTexts, sm::subscribeMarketByPrice(key));
        return out;
    }
    if (page.route == QLatin1String("/Portfolio")) {
        QStringList keys;
        for (const QString& symbol : page.portfolioSymbols)
            keys << QStringLiteral("REG_") + symbol;
        // The prefix goes on before the filter, which therefore judges whole keys: "ABC" is
        // checked as "REG_ABC".
        keys = symbol_key::acceptedKeys(keys);
        if (!keys.isEmpty())
            appendIfBuilt(out.feedTexts, sm::subscribeMarketFeed2(keys));
        return out;
    }
    if (!page.homeRegistered)
        return out;
    out.requestHomeTopMovers = page.selectedTab == 0;
    out.resubscribeWatchView = page.selectedTab == 1;
    return out;
}

} // namespace app::connections
