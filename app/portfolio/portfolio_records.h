#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>

namespace app::portfolio {

// The client's position summary ("data" of /client/position). Texts are the server's, unchanged.
struct AccountSummary {
    QString clientName;
    QString ledgerBalance = QStringLiteral("0.0");
    QString cdcAmt = QStringLiteral("0.0");
    QString realizedPlAmt = QStringLiteral("0.0");
    QString netWorth = QStringLiteral("0.0");
    QString todayProfit = QStringLiteral("0.0");
    QString totalProfit = QStringLiteral("0.0");
    QString tradableAmount = QStringLiteral("0.0");
    QString drawableAmount = QStringLiteral("0.0");
    QString collateralInvestment = QStringLiteral("0.0");
    QString collateralProfit = QStringLiteral("0.0");
    QString leverageInvestment = QStringLiteral("0.0");
    QString leverageProfit = QStringLiteral("0.0");
    double todayProfitRatio = 0; // fractions, not percent
    double totalProfitRatio = 0;
};

inline AccountSummary emptyAccountSummary() {
    return {};
}

struct AccountSummaryResponse {
    bool success = false;
    AccountSummary data;
    QString msg;
};

// One row of either position report, with the figures computed once when it is read.
struct PortfolioOpenPositionEntity {
    QString symbol;
    QString market;
    QString previousQuantity = QStringLiteral("0.00");
    QString investmentValue = QStringLiteral("0.00");
    QString netBuyQty = QStringLiteral("0.00");
    QString netBuyAmt = QStringLiteral("0.00");
    QString netSellQty = QStringLiteral("0.00");
    QString netSellAmt = QStringLiteral("0.00");
    QString dayTradeValue = QStringLiteral("0.00");  // "RealizedP/L"
    QString dayTradeAmount = QStringLiteral("0.00"); // "DifferenceAmount"
    QString currentPrice = QStringLiteral("0.00");
    QString lastDayClosePrice = QStringLiteral("0.00");
    QString pendingBuyQty = QStringLiteral("0.00");
    QString pendingBuyRate = QStringLiteral("0.00");
    QString pendingSellQty = QStringLiteral("0.00");
    QString pendingSellRate = QStringLiteral("0.00");
    QString isSharia;
    double avgCostStart = 0;
    double avgCostEnd = 0;
    double currentQty = 0;
    double totalRealizedPL = 0;
    double unrealizedPLStart = 0;
    double todayNetBuyPrice = 0;
    double todayNetSellPrice = 0;
    double totalInvestment = 0;
    double investmentAmtOfPreviousDay = 0;
    double toDayTotalInvestment = 0;
    double realizedPLPerc = 0;
    double investmentValueWithTodayBuy = 0;

    // The multi-line text form written to the developer log.
    QString toString() const;
};

// What the shares still held cost: the average cost after today's buys times the current
// quantity. The report's investment value, even with today's buys added, still counts shares
// sold today; a holding's "Inv Val", its sector's investment and its unrealised percentage are
// taken from this instead, so they follow the shares that remain.
double heldInvestment(const PortfolioOpenPositionEntity& e);

struct PortfolioPositionsResult {
    bool success = false;
    QList<PortfolioOpenPositionEntity> positions;
    QString msg;
};

struct AssetAllocationRow {
    QString symbol;
    QString market;
    QString investmentValue = QStringLiteral("0.0");
    QString marketValue = QStringLiteral("0.0");
    QString gainLoss = QStringLiteral("0.0");
    QString percentage = QStringLiteral("0.0");
};

struct AssetAllocationResult {
    bool success = false;
    QList<AssetAllocationRow> rows;
    QString msg;
};

// The Sharia flag of a symbol of a market from the symbol master ("" when unknown).
using ShariaLookup = std::function<QString(const QString& market, const QString& symbol)>;

// Readers. Each throws ReplyFormatError on a reply of the wrong shape (no partial record).
AccountSummaryResponse parseAccountSummaryResponse(const QJsonObject& reply);
AccountSummary parseAccountSummary(const QJsonObject& data);
PortfolioPositionsResult parsePortfolioPositionsResponse(const QJsonObject& reply,
                                                         const ShariaLookup& sharia = {});
PortfolioOpenPositionEntity parsePortfolioPositionRow(const QJsonObject& row,
                                                      const ShariaLookup& sharia = {});
AssetAllocationResult parseAssetAllocationResponse(const QJsonObject& reply);
AssetAllocationRow parseAssetAllocationRow(const QJsonObject& row);

// {"clientCode": the account text trimmed and upper-cased}.
QJsonObject portfolioRequestBody(const QString& accountText);

// A position valued at one price; made afresh for each drawing, never kept.
// The newest short quote of a held symbol, as the feed gave it.
struct PositionQuote {
    QString lastTradePrice;
    QString netChange;
    QString netChangePercentage;
    bool operator==(const PositionQuote&) const = default;
};

struct PricedPosition {
    double price = 0;
    PortfolioOpenPositionEntity position;

    double unrealisedGain() const;
    double unrealisedGainPercent() const;
    double totalGain() const;
    double totalGainPercent() const;
    double todayUnrealisedGain() const;
    double todayGain() const;
    double todayGainPercent() const;
};

} // namespace app::portfolio
