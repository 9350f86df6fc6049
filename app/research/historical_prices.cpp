/*
 * Fetches the yearly price ranges of one symbol and turns the tabular reply into text rows.
 * historicalPricesRequestFor prepares the request, get() sends it, and
 * parseHistoricalPricesResponse reads the envelope first and then the rows.
 */
#include "app/research/historical_prices.h"

#include "app/core/net/api_request.h"
#include "app/core/net/repository_error.h"
#include "app/portfolio/reply_fields.h"

namespace app::research {

namespace reply = app::portfolio::reply;

QJsonObject historicalPricesQuery(const HistoricalPricesRequest& r) {
    return {{QStringLiteral("symbol"), r.symbol}};
}

HistoricalPricesRequest historicalPricesRequestFor(const QString& path,
                                                   const QString& symbolOrKey) {
    // "X_ABC" is cut at 1 and gives "ABC"; "ABC" has no "_", so it is used whole; "A_B_C" gives
    // "C".
    const qsizetype cut = symbolOrKey.lastIndexOf(u'_');
    return {path, cut < 0 ? symbolOrKey : symbolOrKey.mid(cut + 1)};
}

namespace {

QString columnText(const QJsonObject& row, const char* column) {
    const QJsonValue v = row.value(QLatin1String(column));
    // An absent column reads as undefined, which Qt keeps apart from null, so both are tested.
    if (v.isUndefined() || v.isNull())
        return QStringLiteral("0");
    return reply::textForm(v);
}

} // namespace

HistoricalPricesResponse parseHistoricalPricesResponse(const QJsonObject& r) {
    HistoricalPricesResponse out;
    out.success = reply::requiredBool(r, QStringLiteral("success"));
    out.msg = reply::envelopeMsg(r);
    for (const QJsonObject& row : reply::tabularRows(r)) {
        YearlyPriceRange y;
        y.year = columnText(row, "Year");
        y.low = columnText(row, "Low");
        y.high = columnText(row, "High");
        y.closing = columnText(row, "Closing");
        y.averageVolume = columnText(row, "Avg_volume");
        out.rows.append(y);
    }
    return out;
}

QCoro::Task<HistoricalPricesResponse>
SymbolHistoricalPricesRepositoryImpl::get(HistoricalPricesRequest r) {
    core::SharedHttpClient* c = m_http.client;
    auto guarded = core::guardRepositoryCall(
        m_log,
        {QStringLiteral("Get"), QStringLiteral("SymbolHistoricalPricesRepositoryImpl"),
         QStringLiteral("Historical Prices")},
        core::apiGet(*c, c->fixedRequestHeaders(), r.path, historicalPricesQuery(r)));
    const QJsonObject result = co_await std::move(guarded);
    // Parsing happens after the guarded call has finished, so a ReplyFormatError goes straight to
    // the caller instead of through the guard.
    co_return parseHistoricalPricesResponse(result);
}

} // namespace app::research
