#include "app/page_set/page_feed_closes.h"

#include "app/connections/socket_messages.h"
#include "app/research/symbol_page_data_controller.h"

namespace app::page_set {

namespace sm = connections::socket_messages;

QString symbolRouteKey(const QVariant& arguments) {
    const QStringList list = arguments.toStringList();
    return list.isEmpty() ? arguments.toString() : list.first();
}

QStringList orderDetailsCloseTexts(const QString& routeBelow, const QVariant& belowArguments,
                                   const QStringList& portfolioKeys) {
    QStringList texts = sm::unsubscribeAll();
    if (routeBelow == QLatin1String("/BuySell")) {
        const QString key = symbolRouteKey(belowArguments);
        if (!key.isEmpty())
            texts += research::symbolPageFeedTexts(key);
    } else if (routeBelow == QLatin1String("/Portfolio") && !portfolioKeys.isEmpty()) {
        texts.append(sm::subscribeMarketFeed2(portfolioKeys));
    }
    return texts;
}

std::optional<QStringList> resumeFeedTexts(const QString& route, const QVariant& arguments,
                                           const QStringList& portfolioKeys) {
    if (route == QLatin1String("/BuySell") || route == QLatin1String("/OrderDetails")) {
        const QString key = route == QLatin1String("/OrderDetails")
                                ? arguments.toList().value(1).toString()
                                : symbolRouteKey(arguments);
        if (key.isEmpty())
            return QStringList();
        return QStringList{sm::subscribeMarketFeedPlain({key}), sm::subscribeMarketByOrder(key),
                           sm::subscribeMarketByPrice(key)};
    }
    if (route == QLatin1String("/Portfolio"))
        return portfolioKeys.isEmpty() ? QStringList()
                                       : QStringList{sm::subscribeMarketFeed2(portfolioKeys)};
    return std::nullopt;
}

} // namespace app::page_set
