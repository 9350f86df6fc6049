// libFuzzer target: the body of a REST reply, read as the HTTP client reads it (an object or
// "server not responding", the status text of a failed call), then given to every reader of a
// reply body in the module. Readers may refuse a reply by throwing; they must not crash.
#include "app/accounts/client_directory.h"
#include "app/cash_reports/ledger.h"
#include "app/cash_reports/reports.h"
#include "app/cash_reports/withdrawal.h"
#include "app/connections/socket_token.h"
#include "app/core/net/http_failure.h"
#include "app/core/net/user_preference_response.h"
#include "app/market/market_breadth.h"
#include "app/order_status/activity_store.h"
#include "app/order_status/outstanding_store.h"
#include "app/orders/buying_power.h"
#include "app/portfolio/portfolio_item_details.h"
#include "app/portfolio/portfolio_records.h"
#include "app/research/chart_bars.h"
#include "app/research/company_data.h"
#include "app/research/historical_prices.h"
#include "app/session/app_version.h"
#include "app/session/session_repositories.h"
#include "app/session/user_entity.h"
#include "app/watch/cap_lock.h"
#include "app/watch/symbol_master.h"
#include "fuzz/fuzz_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <cstddef>
#include <cstdint>

namespace {

using fuzzing::tryRead;

// The rows of the reply's "data", for the per-row readers.
QList<QJsonObject> rowsOf(const QJsonObject& reply) {
    // Accepts both shapes of "data": an object gives one row, and an array gives one row per
    // element. An element that is not an object becomes an empty object, so [1, {}] gives two
    // empty rows. Anything else, or no "data" at all, gives no rows, because toArray() is then
    // empty.
    QList<QJsonObject> rows;
    const QJsonValue d = reply.value(QStringLiteral("data"));
    if (d.isObject())
        rows << d.toObject();
    for (const QJsonValue& v : d.toArray())
        rows << v.toObject();
    return rows;
}

// Gives the same object to every reader, whatever kind of reply it resembles, so each one also
// meets bodies meant for the others. Each call has its own tryRead(), so a reader that throws a
// std::exception does not keep the later ones from running. The results are dropped; a new reader
// of a whole reply belongs in this list, and one that takes a single row belongs in the loop at
// the end.
void readAll(const QJsonObject& r) {
    using namespace app;
    // A fixed base for the readers that take one; it stays the same for all inputs, so a failure
    // depends on the body alone.
    const QString base = QStringLiteral("http://127.0.0.1:1");
    tryRead([&] { return accounts::parseAccountListDetailResponse(r); });
    tryRead([&] { return cash_reports::parseLedgerResponse(r); });
    tryRead([&] { return cash_reports::parseReportResponse(r); });
    tryRead([&] { return cash_reports::parseAvailableCash(r); });
    tryRead([&] { return cash_reports::parsePendingWithdrawals(r); });
    tryRead([&] { return cash_reports::parsePayRequestResult(r); });
    tryRead([&] { return cash_reports::parseCancelPayResult(r); });
    tryRead([&] { return connections::SocketTokenResponse::fromJson(r); });
    tryRead([&] { return core::parseUserPreferenceResponse(r); });
    tryRead([&] { return market::parseMarketBreadth(r); });
    tryRead([&] { return market::parseMarketVolumeTotal(r); });
    tryRead([&] { return order_status::parseActivityPage(r); });
    tryRead([&] { return order_status::parseOutstandingOrdersResponse(r); });
    tryRead([&] { return orders::parseBuyingPower(r); });
    tryRead([&] { return portfolio::parseAccountSummaryResponse(r); });
    tryRead([&] { return portfolio::parsePortfolioPositionsResponse(r); });
    tryRead([&] { return portfolio::parseAssetAllocationResponse(r); });
    tryRead([&] { return portfolio::parseTradeItemResponse(r); });
    tryRead([&] { return portfolio::parseExposureDetailResponse(r); });
    tryRead([&] { return research::parseHistoricalPricesResponse(r); });
    tryRead([&] { return research::parseChartBars(r); });
    // The second argument is fixed too: the input varies only the reply, not this text.
    tryRead([&] { return research::parseCompanyDataResponse(r, QStringLiteral("market/stocks")); });
    tryRead([&] { return session::parseAppVersionResponse(r); });
    tryRead([&] { return session::parseLoginResponse(r); });
    tryRead([&] { return session::parseUserEntity(r); });
    tryRead([&] { return session::parseServerReply(r); });
    tryRead([&] { return session::parseBindingStatusReply(r); });
    tryRead([&] { return session::parseClientListResponse(r); });
    // Shared by the watch readers below and never examined, since a refusal is an expected outcome
    // here.
    QString error;
    tryRead([&] { return watch::capWatchItemsFromResponse(r, base, &error); });
    // Has to come before the two readers that take the market types. The result is kept, so this
    // call stands outside tryRead().
    const auto types = watch::marketTypesFromResponse(r, &error);
    // When no types could be read, an empty list stands in, so the cap lock and symbol list
    // readers still run on this body.
    const watch::MarketTypeList known = types.value_or(watch::MarketTypeList{});
    tryRead([&] { return watch::capLockRatesFromResponse(r, known, &error); });
    // Created anew for each reply, so nothing collected from one input carries over to the next
    // and a failing input can be replayed alone.
    watch::UnknownMarketSet unknown;
    tryRead([&] {
        return watch::symbolListFromResponse(r, known, base, unknown, watch::WatchLogFn{}, &error);
    });
    // Each row goes through all the row readers, whichever kind it is: an array of three elements
    // makes 39 calls, 13 for each row.
    for (const QJsonObject& row : rowsOf(r)) {
        tryRead([&] { return portfolio::parseAccountSummary(row); });
        tryRead([&] { return portfolio::parsePortfolioPositionRow(row); });
        tryRead([&] { return portfolio::parseAssetAllocationRow(row); });
        tryRead([&] { return cash_reports::parseWithdrawalRequestEntry(row); });
        tryRead([&] { return cash_reports::parseReportResult(row); });
        tryRead([&] { return research::parseCandleJson(row); });
        tryRead([&] { return research::parseStockQuote(row); });
        tryRead([&] { return research::parseCompanyProfile(row); });
        tryRead([&] { return research::parseFundamentalsStatement(row); });
        tryRead([&] { return research::parseFinancialStatement(row); });
        tryRead([&] { return research::parseKeyMetrics(row); });
        tryRead([&] { return research::parseTechnicalIndicator(row); });
        tryRead([&] { return research::parseNewsItem(row); });
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Runs once before the first input and turns off categorized logging, which would otherwise
    // slow the run and bury the fuzzer's own output.
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input has no terminating zero, so the length is passed explicitly; QByteArray makes its
    // own copy of the bytes.
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    // A failed call's status text reads the body too.
    (void)app::core::statusErrorMessage(500, body);
    // Only a body that parses as a JSON object goes on to the readers. A top-level array, plain
    // text or an empty body ends here, having exercised just the status text and the JSON parser.
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error == QJsonParseError::NoError && doc.isObject())
        readAll(doc.object());
    // Zero tells libFuzzer that the input may join the corpus, even when it was not JSON.
    return 0;
}
