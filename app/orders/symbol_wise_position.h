#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

namespace app::orders {

// One symbol's client rows for the dealer's Take Up / Liquidation tool: GET of `path` with the
// item and the nature (the tool's side, "BUY" or "SELL") as query parameters.
struct ItemInventoryQuery {
    QString path;
    QString item;
    QString nature;
};
QJsonObject itemInventoryQueryToJson(const ItemInventoryQuery& query);
// The path with both values percent-encoded, so a typed symbol can never add a parameter.
QString itemInventoryUrl(const ItemInventoryQuery& query);

// One client's position in the symbol; every figure stays a text until a rule reads it.
struct SymbolWisePositionRow {
    QString clientCode;
    QString itemSymbol;
    QString cdcQty = QStringLiteral("0");
    QString openPosQty = QStringLiteral("0");
    QString curQty = QStringLiteral("0");
    QString marketRate = QStringLiteral("0");
    QString pendingBuyQty = QStringLiteral("0");
    QString pendingSellQty = QStringLiteral("0");
    QString netQty = QStringLiteral("0");
    QString availableForSell = QStringLiteral("0");
    QString realizedGainLoss = QStringLiteral("0");
    QString unrealizedMtmAmount = QStringLiteral("0");
    QString availableCash = QStringLiteral("0");
    bool operator==(const SymbolWisePositionRow&) const = default;
};

struct SymbolWisePositionResponse {
    bool success = false;
    QList<SymbolWisePositionRow> rows;
    QString msg;
};

// Throws std::runtime_error when a member has a type the reply may not carry ("header" or
// "data" not lists, rows not lists of the header's length, "msg" not a text, "execTime" not a
// number, "errCode" not a whole number).
SymbolWisePositionResponse parseItemInventoryResponse(const QJsonObject& reply);

} // namespace app::orders
