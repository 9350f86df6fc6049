/*
 * Fetches market tables over REST and turns each JSON reply into typed rows. Every request method
 * awaits get(), which runs the HTTP call under guardRepositoryCall, and hands the resulting object
 * to its own parser. The tabular parsers share parseTable, which checks the envelope and maps each
 * row through a small lambda; the analytics reply has no rows and is read on its own. Parsing
 * happens after the guarded call has finished, so a ReplyFormatError from a parser does not pass
 * through that guard. The parsers keep no state between calls.
 */
#include "app/market/market_lists.h"

#include "app/core/net/repository_error.h"
#include "app/portfolio/reply_fields.h"

namespace app::market {

namespace reply = app::portfolio::reply;
using portfolio::ReplyFormatError;

namespace {

// Lets the row readers pass plain C literals. QLatin1String only views the characters, so key and
// fallback must be Latin-1 text that outlives the call.
QString text(const QJsonObject& row, const char* key, const char* fallback = "") {
    return reply::text(row, QLatin1String(key), QLatin1String(fallback));
}

QString requiredText(const QJsonObject& row, const char* key) {
    return reply::requiredText(row, QLatin1String(key));
}

// A figure of the exchange statistics: read from the value's text, 0 when absent or unreadable.
double figure(const QJsonObject& row, const char* key) {
    // A missing key yields an undefined value here, not an error, and goes on to the text path
    // below.
    const QJsonValue v = row.value(QLatin1String(key));
    if (v.isDouble())
        return v.toDouble();
    bool ok = false;
    const double d = reply::textForm(v).trimmed().toDouble(&ok);
    return ok ? d : 0.0;
}

// Checks only the kind of the member; its value is not kept. With mayBeAbsent a missing key
// passes, but an explicit JSON null is not undefined and is still refused.
void requireExecTime(const QJsonObject& r, bool mayBeAbsent) {
    const QJsonValue v = r.value(QStringLiteral("execTime"));
    if (v.isDouble() || (mayBeAbsent && v.isUndefined()))
        return;
    throw ReplyFormatError(QStringLiteral("execTime is not a number"));
}

// Reads the envelope before the rows, so a bad success flag or execTime throws before any row is
// touched. An exception from readRow leaves before out is returned, which drops the rows already
// read. A success of false does not stop the reading: msg and rows are filled in either case, and
// the caller has to look at the flag.
template <class Row, class ReadRow>
MarketListResult<Row> parseTable(const QJsonObject& r, ReadRow readRow,
                                 bool execTimeMayBeAbsent = false) {
    MarketListResult<Row> out;
    out.success = reply::requiredBool(r, QStringLiteral("success"));
    requireExecTime(r, execTimeMayBeAbsent);
    out.msg = reply::envelopeMsg(r);
    for (const QJsonObject& row : reply::tabularRows(r))
        out.rows.append(readRow(row));
    return out;
}

} // namespace

GainerLooserResult parseGainerLooserResult(const QJsonObject& r) {
    return parseTable<GainerLooserRow>(r, [](const QJsonObject& row) {
        // Aggregate initialisation goes by position, and these members are all QString, so the
        // compiler would accept two swapped values. Keep the order the same as in the struct; this
        // holds for the other brace-built rows below too.
        return GainerLooserRow{text(row, "symbol_code"), text(row, "last_day_close_price", "0"),
                               text(row, "last_trade_price", "0"), text(row, "net_change", "0")};
    });
}

NetAssetValueResult parseNetAssetValueResult(const QJsonObject& r) {
    return parseTable<NetAssetValueRow>(r, [](const QJsonObject& row) {
        return NetAssetValueRow{text(row, "etf_code"), text(row, "volume", "0"),
                                text(row, "rate", "0"), text(row, "nav", "0")};
    });
}

PreviousIndicesResult parsePreviousIndicesResult(const QJsonObject& r) {
    return parseTable<PreviousIndexRow>(
        r,
        [](const QJsonObject& row) {
            // This row is filled by member name and holds doubles, because previousIndexPercent
            // calculates with them. An unreadable figure becomes 0 and leaves the rest of the row
            // usable.
            PreviousIndexRow p;
            p.indexCode = reply::textForm(row.value(QStringLiteral("index_code")));
            p.currentIndex = figure(row, "current_index");
            p.highIndex = figure(row, "high_index");
            p.lowIndex = figure(row, "low_index");
            p.netChange = figure(row, "net_change");
            p.volumeTraded = figure(row, "volume_traded");
            p.valueTraded = figure(row, "value_traded");
            return p;
        },
        true);
}

SectorPerformanceResult parseSectorPerformanceResult(const QJsonObject& r) {
    return parseTable<SectorPerformanceRow>(r, [](const QJsonObject& row) {
        return SectorPerformanceRow{text(row, "sector_name"), text(row, "tot_vol", "0"),
                                    text(row, "item_name"), text(row, "max_vol", "0")};
    });
}

SingleExchangeResult parseSingleExchangeResult(const QJsonObject& r) {
    return parseTable<SingleExchangeRow>(r, [](const QJsonObject& row) {
        // These columns go through requiredText, which is given no fallback, whereas the gainers,
        // ETF and sector rows supply "0" for their numbers.
        return SingleExchangeRow{requiredText(row, "current_index"),
                                 requiredText(row, "net_change"),
                                 requiredText(row, "volume_traded")};
    });
}

TopLeadersResult parseTopLeadersResult(const QJsonObject& r) {
    return parseTable<TopLeaderRow>(r, [](const QJsonObject& row) {
        return TopLeaderRow{requiredText(row, "symbol"), requiredText(row, "price"),
                            requiredText(row, "volume"), requiredText(row, "net_change")};
    });
}

// Repeats the envelope steps of parseTable because this reply carries a url in place of rows. A
// missing execTime is refused here, and the error code is checked without being stored.
AnalyticsInfo parseAnalyticsInfo(const QJsonObject& r) {
    AnalyticsInfo out;
    out.success = reply::requiredBool(r, QStringLiteral("success"));
    requireExecTime(r, false);
    // This reply names its code "errorCode", unlike the tabular ones.
    reply::checkInteger(r, QStringLiteral("errorCode"));
    out.msg = reply::text(r, QStringLiteral("msg"));
    out.url = reply::text(r, QStringLiteral("url"));
    return out;
}

// The parameters are taken by value so that they live in the coroutine frame while the request is
// pending; references would depend on the caller keeping its strings alive. The two names only
// label the call for the guard, and the path and body in p shape the request.
QCoro::Task<QJsonObject> MarketListsRepositoryImpl::get(QString repositoryName, QString feature,
                                                        core::ApiRequestParams p) {
    // The client is dereferenced straight away, so the holder must contain a non-null pointer by
    // the time a request is made.
    core::SharedHttpClient* c = m_http.client;
    co_return co_await core::guardRepositoryCall(
        m_log, {QStringLiteral("get"), repositoryName, feature},
        core::apiGet(*c, c->fixedRequestHeaders(), p.path, p.body));
}

// Like the other request methods, this coroutine uses the repository through this, so the
// repository must outlive the returned task. p is moved on because nothing here reads it after
// get() has taken it.
QCoro::Task<GainerLooserResult>
MarketListsRepositoryImpl::requestGainersLosers(core::ApiRequestParams p) {
    co_return parseGainerLooserResult(co_await get(QStringLiteral("GainerLooserRepositoryImpl"),
                                                   QStringLiteral("GainerLooser"), std::move(p)));
}

QCoro::Task<NetAssetValueResult>
MarketListsRepositoryImpl::requestNetAssetValues(core::ApiRequestParams p) {
    co_return parseNetAssetValueResult(co_await get(QStringLiteral("NetAssetValueRepositoryImpl"),
                                                    QStringLiteral("NetAssetValue"), std::move(p)));
}

QCoro::Task<PreviousIndicesResult>
MarketListsRepositoryImpl::requestPreviousIndices(core::ApiRequestParams p) {
    co_return parsePreviousIndicesResult(
        co_await get(QStringLiteral("PreviousIndicesRepositoryImpl"),
                     QStringLiteral("PreviousIndices"), std::move(p)));
}

QCoro::Task<SectorPerformanceResult>
MarketListsRepositoryImpl::requestSectorPerformance(core::ApiRequestParams p) {
    co_return parseSectorPerformanceResult(
        co_await get(QStringLiteral("SectorPerformanceRepositoryImpl"),
                     QStringLiteral("SectorPerformance"), std::move(p)));
}

QCoro::Task<SingleExchangeResult>
MarketListsRepositoryImpl::requestSingleExchange(core::ApiRequestParams p) {
    // get() passes both labels on unchanged, so the space in the feature text is kept in what the
    // guard receives.
    co_return parseSingleExchangeResult(co_await get(
        QStringLiteral("SingleExchangeImpl"), QStringLiteral("Single Exchange"), std::move(p)));
}

QCoro::Task<TopLeadersResult>
MarketListsRepositoryImpl::requestTopLeaders(core::ApiRequestParams p) {
    co_return parseTopLeadersResult(
        co_await get(QStringLiteral("MoversImpl"), QStringLiteral("Movers"), std::move(p)));
}

QCoro::Task<AnalyticsInfo>
MarketListsRepositoryImpl::requestAnalyticsInfo(core::ApiRequestParams p) {
    co_return parseAnalyticsInfo(co_await get(QStringLiteral("AnalyticsRepositoryImpl"),
                                              QStringLiteral("AnalyticsRepositoryImpl"),
                                              std::move(p)));
}

} // namespace app::market
