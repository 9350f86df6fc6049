#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace app::orders {

// The back office's answer to "/client/power": what one account may buy or sell of one symbol
// and the charges that apply. Figures stay texts as sent ("0.00" when absent or empty).
struct BuyingPowerEntity {
    bool success = false;
    QString sellQty = QStringLiteral("0.00");
    QString lSellQty = QStringLiteral("0.00");
    QString buyAmt = QStringLiteral("0.00");
    QString lBuyAmt = QStringLiteral("0.00");
    QString expensePerc = QStringLiteral("0.00");
    QString commissionRate = QStringLiteral("0.00");
    QString cdcPerc = QStringLiteral("0.00");
    QString minCdcRate = QStringLiteral("0.00");
    double execTime = 0;
    QString msg;
    qint64 errCode = 0;

    QString toText() const;
    bool operator==(const BuyingPowerEntity&) const = default;
};

// None when "success" is not a truth value or "execTime" is not a number: the caller treats that
// as a failed request.
std::optional<BuyingPowerEntity> parseBuyingPower(const QJsonObject& reply);

struct MaxOrderQuantity {
    qint64 maxQty = 0;
    qint64 maxLeverageQty = 0;
    bool operator==(const MaxOrderQuantity&) const = default;
};

// Below or at this order value (or buying amount) the minimum depository charge applies.
inline constexpr double kDepositoryThreshold = 125000.0;

// Rates are fractions of the price. cost per share = price + price x expense + commission;
// maxQty = trunc((buyAmt - minCdc when buyAmt <= 125000, else buyAmt) / cost per share);
// maxLeverageQty = trunc(lBuyAmt / cost per share); a quotient that is not finite or does not
// fit a qint64 gives 0.
MaxOrderQuantity computeMaxOrderQuantity(double buyAmt, double lBuyAmt, double expensePerc,
                                         double commissionRate, double minCdcRate, double price);
MaxOrderQuantity computeMaxOrderQuantity(const BuyingPowerEntity& power, double price);

// quantity x cost per share + (minCdc when quantity x price <= 125000, else price x cdcPerc),
// worked out exactly (order_amount.h); empty or unreadable texts count 0, and an order without
// a volume costs "0.00".
QString estimateOrderCost(const BuyingPowerEntity& power, const QString& priceText,
                          const QString& quantityText);

} // namespace app::orders
