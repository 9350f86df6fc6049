#pragma once

#include "app/core/log/dev_log.h"
#include "app/core/net/shared_http_client.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

namespace app::research {

// The yearly price ranges of one symbol from the report service.
struct HistoricalPricesRequest {
    QString path;   // signed-in prefix + "/reports/client-price-list"
    QString symbol; // the bare code, without the market
};
// {"symbol": the code}.
QJsonObject historicalPricesQuery(const HistoricalPricesRequest& r);
// The request of a symbol or of a "<market>_<symbol>" key (the text after the last "_").
HistoricalPricesRequest historicalPricesRequestFor(const QString& path, const QString& symbolOrKey);

// One year of trading; each figure the column's text, "0" when the column is absent or null.
struct YearlyPriceRange {
    QString year = QStringLiteral("0");
    QString low = year, high = year, closing = year, averageVolume = year;
    bool operator==(const YearlyPriceRange&) const = default;
};

struct HistoricalPricesResponse {
    bool success = false;
    QList<YearlyPriceRange> rows; // in the reply's order
    QString msg;
};
// Not loaded: no rows, empty message.
inline HistoricalPricesResponse emptyHistoricalPrices() {
    return {};
}

// Reads the tabular reply ("header" and "data" zipped into rows; no rows when either is absent).
// Throws app::portfolio::ReplyFormatError naming the member of the wrong form.
HistoricalPricesResponse parseHistoricalPricesResponse(const QJsonObject& reply);

// GET of the report endpoint; an HTTP client failure is logged and thrown as
// "Historical Prices ...", other failures pass unchanged.
class SymbolHistoricalPricesRepositoryImpl {
public:
    SymbolHistoricalPricesRepositoryImpl(core::SharedHttpClientHolder http, core::DevLog log)
        : m_http(http)
        , m_log(std::move(log)) {}
    QCoro::Task<HistoricalPricesResponse> get(HistoricalPricesRequest r);

private:
    core::SharedHttpClientHolder m_http;
    core::DevLog m_log;
};

} // namespace app::research
