/*
 * Keeps the service's relative paths in two lists and turns them into a lookup table for one
 * configuration. The constructor runs each public path through publicPath() and each private one
 * through privatePath(), storing the result under the relative path. Which list a path stands in
 * therefore decides how its address is formed. Apart from the preference name added in
 * userPreferenceFor(), the table is filled once and the addresses follow the configuration given
 * at construction.
 */
#include "app/core/config/api_endpoints.h"

#include <QUrl>

namespace app::core {

// The list is built at the first call and lives until the program ends, so the returned reference
// stays valid.
const QStringList& publicEndpointPaths() {
    // Each text is used whole as a key, query included: "/exchange/feed-by-watch-type?feedType=C"
    // is not found under the path without its query.
    static const QStringList paths{
        QStringLiteral("/auth"),
        QStringLiteral("/auth/forgot-password"),
        QStringLiteral("/auth/device-bind-email"),
        QStringLiteral("/common/app-version"),
        QStringLiteral("/exchange/item-list"),
        QStringLiteral("/exchange/market-types"),
        QStringLiteral("/exchange/cap-lock-rs"),
        QStringLiteral("/exchange/feed-by-watch-type?feedType=C"),
        QStringLiteral("/exchange/gainers-losers"),
        QStringLiteral("/exchange/sector-performance"),
        QStringLiteral("/exchange/exchange-statistics"),
        QStringLiteral("/exchange/ind-net-assets"),
        QStringLiteral("/exchange/single-exst"),
        QStringLiteral("/exchange/top-leaders"),
    };
    return paths;
}

const QStringList& privateEndpointPaths() {
    // Entries that differ only in their query, such as "/brokerage/info?mode=1" and
    // "/brokerage/info?mode=2", are separate keys. The entry ending in "propertyName=" is a prefix
    // that userPreferenceFor() completes, so its spelling must match the one there.
    static const QStringList paths{
        QStringLiteral("/auth/logout"),
        QStringLiteral("/auth/password"),
        QStringLiteral("/auth/pin"),
        QStringLiteral("/auth/device"),
        QStringLiteral("/auth/concurrent"),
        QStringLiteral("/auth/binding-status"),
        QStringLiteral("/auth/socket-token"),
        QStringLiteral("/user/preference"),
        QStringLiteral("/user/preference?propertyName="),
        QStringLiteral("/client/list"),
        QStringLiteral("/client/list-detail"),
        QStringLiteral("/client/info"),
        QStringLiteral("/client/power"),
        QStringLiteral("/client/item-inventory"),
        QStringLiteral("/client/position"),
        QStringLiteral("/client/risk-summary"),
        QStringLiteral("/client/exposure-detail"),
        QStringLiteral("/client/ledger-nature-rs"),
        QStringLiteral("/exchange/item-fut-expire"),
        QStringLiteral("/exchange/trade-detail"),
        QStringLiteral("/log/outstanding-orders"),
        QStringLiteral("/log/activity-logs"),
        QStringLiteral("/log/activity-logs-limit"),
        QStringLiteral("/log/trade-logs"),
        QStringLiteral("/log/consolidated-trade"),
        QStringLiteral("/common/notifications"),
        QStringLiteral("/common/fds-url"),
        QStringLiteral("/account/balance/available-cash"),
        QStringLiteral("/account/balance/pay-request"),
        QStringLiteral("/account/balance/cancel-pay-request"),
        QStringLiteral("/account/balance/pending-withdrawal-request"),
        QStringLiteral("/brokerage/info?mode=1"),
        QStringLiteral("/brokerage/info?mode=2"),
        QStringLiteral("/reports/portfolio-open-position"),
        QStringLiteral("/reports/portfolio-collateral"),
        QStringLiteral("/reports/asset-detail-perc"),
        QStringLiteral("/reports/trade-item"),
        QStringLiteral("/reports/client-price-list"),
        QStringLiteral("/reports/client-cgt"),
        QStringLiteral("/reports/client-traded"),
        QStringLiteral("/reports/client-markup"),
        QStringLiteral("/reports/payment-receive-voucher"),
        QStringLiteral("/third-party/capital-stake"),
        QStringLiteral("/third-party/analytics-info"),
        QStringLiteral("/third-party/eapi"),
    };
    return paths;
}

// No path stands in both lists, so neither loop replaces an entry of the other; a path added to
// both would be given two different forms for one key.
ApiEndpoints::ApiEndpoints(const AppConfig& config) {
    for (const QString& p : publicEndpointPaths())
        m_paths.insert(p, config.publicPath(p));
    for (const QString& p : privateEndpointPaths())
        m_paths.insert(p, config.privatePath(p));
}

// The name is percent-encoded so that its characters cannot end or split the query: "a&b" is
// appended as "a%26b". The encoded bytes are plain ASCII, so fromLatin1() loses nothing. An empty
// name leaves the address ending in "=".
QString ApiEndpoints::userPreferenceFor(const QString& propertyName) const {
    return m_paths.value(QStringLiteral("/user/preference?propertyName=")) +
           QString::fromLatin1(QUrl::toPercentEncoding(propertyName));
}

} // namespace app::core
