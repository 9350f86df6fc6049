/*
 * Translates exchange phase codes through a fixed table and checks market-status payloads before
 * callers read their parts.
 */
#include "app/connections/market_phase.h"

#include <QHash>

namespace app::connections {

QString marketPhaseName(const QString& code) {
    static const QHash<QString, QString> phases{
        {"S", "LOADED"},      {"N", "PRE-OPEN"},  {"V", "PRE-OPEN"},   {"O", "PRE-OPEN"},
        {"T", "OPENED"},      {"B 1", "OPENING"}, {"B 3", "OPENING"},  {"B 2", "SUSPENDED"},
        {"B 4", "SUSPENDED"}, {"C", "PRE-CLOSE"}, {"A", "POST-CLOSE"}, {"E", "CLOSED"},
        {"H", "HALT"},        {"999", "OHO"}};
    return phases.value(code);
}

std::optional<QStringList> liveMarketStatusParts(const QJsonObject& payload) {
    const QStringList parts = payload.value(QLatin1String("m")).toString().split(u'|');
    // A missing "m" becomes an empty text, which splits into one part and fails here; indexes 0 to
    // 5 exist in a returned list.
    if (payload.value(QLatin1String("r")).toBool(false) || parts.size() < 6)
        return std::nullopt;
    return parts;
}

} // namespace app::connections
