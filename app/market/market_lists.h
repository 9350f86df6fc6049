#pragma once

#include "app/core/log/dev_log.h"
#include "app/core/net/api_request.h"
#include "app/core/net/shared_http_client.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

namespace app::market {

// The market lists the overview windows read over REST. Each reply reader refuses the whole
// reply (ReplyFormatError) when a member has the wrong kind, so no window shows half a list.

struct GainerLooserRow {
    QString symbolCode;
    QString lastDayClosePrice = QStringLiteral("0");
    QString lastTradePrice = QStringLiteral("0");
    QString netChange = QStringLiteral("0");
    bool operator==(const GainerLooserRow&) const = default;
};

struct NetAssetValueRow {
    QString etfCode;
    QString volume = QStringLiteral("0");
    QString rate = QStringLiteral("0");
    QString nav = QStringLiteral("0");
    bool operator==(const NetAssetValueRow&) const = default;
};

struct PreviousIndexRow {
    QString indexCode;
    double currentIndex = 0;
    double highIndex = 0;
    double lowIndex = 0;
    double netChange = 0;
    double volumeTraded = 0;
    double valueTraded = 0;
    bool operator==(const PreviousIndexRow&) const = default;
};

struct SectorPerformanceRow {
    QString sectorName;
    QString totVol = QStringLiteral("0");
    QString itemName;
    QString maxVol = QStringLiteral("0");
    bool operator==(const SectorPerformanceRow&) const = default;
};

struct SingleExchangeRow {
    QString currentIndex;
    QString netChange;
    QString volumeTraded;
    bool operator==(const SingleExchangeRow&) const = default;
};

struct TopLeaderRow {
    QString symbol;
    QString price;
    QString volume;
    QString netChange;
    bool operator==(const TopLeaderRow&) const = default;
};

// A tabular reply: its success flag, the rows in reply order and the server's message.
template <class Row> struct MarketListResult {
    using RowType = Row;
    bool success = false;
    QList<Row> rows;
    QString msg;
};
using GainerLooserResult = MarketListResult<GainerLooserRow>;
using NetAssetValueResult = MarketListResult<NetAssetValueRow>;
using PreviousIndicesResult = MarketListResult<PreviousIndexRow>;
using SectorPerformanceResult = MarketListResult<SectorPerformanceRow>;
using SingleExchangeResult = MarketListResult<SingleExchangeRow>;
using TopLeadersResult = MarketListResult<TopLeaderRow>;

// The heat map's address; the empty form (success false) is what the panel holds before a load.
struct AnalyticsInfo {
    bool success = false;
    QString msg;
    QString url;
};

GainerLooserResult parseGainerLooserResult(const QJsonObject& reply);
NetAssetValueResult parseNetAssetValueResult(const QJsonObject& reply);
// The only reader that also takes a reply without "execTime".
PreviousIndicesResult parsePreviousIndicesResult(const QJsonObject& reply);
SectorPerformanceResult parseSectorPerformanceResult(const QJsonObject& reply);
SingleExchangeResult parseSingleExchangeResult(const QJsonObject& reply);
TopLeadersResult parseTopLeadersResult(const QJsonObject& reply);
AnalyticsInfo parseAnalyticsInfo(const QJsonObject& reply);

// GET through the wrappers with the fixed header map; an HTTP client failure is logged and
// thrown as the endpoint's feature text, a reply that does not parse throws ReplyFormatError.
class MarketListsRepositoryImpl {
public:
    MarketListsRepositoryImpl(core::SharedHttpClientHolder http, core::DevLog log)
        : m_http(http)
        , m_log(std::move(log)) {}

    QCoro::Task<GainerLooserResult> requestGainersLosers(core::ApiRequestParams p);
    QCoro::Task<NetAssetValueResult> requestNetAssetValues(core::ApiRequestParams p);
    QCoro::Task<PreviousIndicesResult> requestPreviousIndices(core::ApiRequestParams p);
    QCoro::Task<SectorPerformanceResult> requestSectorPerformance(core::ApiRequestParams p);
    QCoro::Task<SingleExchangeResult> requestSingleExchange(core::ApiRequestParams p);
    QCoro::Task<TopLeadersResult> requestTopLeaders(core::ApiRequestParams p);
    QCoro::Task<AnalyticsInfo> requestAnalyticsInfo(core::ApiRequestParams p);

private:
    QCoro::Task<QJsonObject> get(QString repositoryName, QString feature, core::ApiRequestParams p);
    core::SharedHttpClientHolder m_http;
    core::DevLog m_log;
};

// Endpoint paths below the public or signed-in prefix.
inline constexpr auto kGainersLosersPath = "/exchange/gainers-losers";
inline constexpr auto kNetAssetValuesPath = "/exchange/ind-net-assets";
inline constexpr auto kPreviousIndicesPath = "/exchange/exchange-statistics";
inline constexpr auto kSectorPerformancePath = "/exchange/sector-performance";
inline constexpr auto kSingleExchangePath = "/exchange/single-exst";
inline constexpr auto kTopLeadersPath = "/exchange/top-leaders";
inline constexpr auto kAnalyticsInfoPath = "/third-party/analytics-info";

} // namespace app::market
