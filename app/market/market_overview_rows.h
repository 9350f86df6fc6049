#pragma once

#include "app/market/market_breadth.h"
#include "app/market/market_list_controller.h"
#include "app/market/market_lists.h"

#include <QHash>
#include <QStringList>
#include <array>

namespace app::market {

// The gainers and losers of one market, loaded again whenever another market is chosen.
class GainerLooserController : public MarketListController<GainerLooserResult> {
public:
    using MarketListController::MarketListController;
    QString marketCode() const { return m_marketCode; }
    QCoro::Task<> loadGainersLosers() {
        return loadWith(QJsonObject{{QStringLiteral("marketCode"), m_marketCode}});
    }
    // A tap on the chip already selected does nothing.
    void selectGainersLosersMarket(const QString& code);

private:
    QString m_marketCode = QStringLiteral("REG");
};
using NetAssetValueController = MarketListController<NetAssetValueResult>;
using PreviousIndicesController = MarketListController<PreviousIndicesResult>;
using SectorPerformanceController = MarketListController<SectorPerformanceResult>;

// The market chips of the gainers and losers window, in order.
const QStringList& gainersLosersMarkets();

// A plain decimal number; anything else (a grouping comma included) counts as 0.
double plainNumber(const QString& text);
// Rows whose change is 0 or more, largest first.
QList<GainerLooserRow> selectGainers(const GainerLooserResult& result);
// Rows whose change is below 0, most negative first.
QList<GainerLooserRow> selectLosers(const GainerLooserResult& result);

// Rate less NAV, each read as a plain number.
double etfNavDiff(const NetAssetValueRow& row);
// Four decimals, no "+".
QString etfNavDiffText(double diff);

// The previous session's change as a percentage of its opening level; 0 when that level is 0
// or the result is not finite.
double previousIndexPercent(const PreviousIndexRow& row);

// The two index tables of the Indices Summary side by side: every code known to either side
// (upper case), the feed's first in their order, then those only the previous session knows.
struct IndicesSummaryRows {
    QStringList codes;
    QHash<QString, IndexSliderRow> current;
    QHash<QString, PreviousIndexRow> previous;
};
IndicesSummaryRows indicesSummaryRows(const IndexSliderRows& current,
                                      const QList<PreviousIndexRow>& previous);

// The relative widths of the breadth bar's advanced, unchanged and declined segments: each
// count's share of the total in thousandths, rounded half away from zero and kept within
// 1..1000; all 1 when the total is 0.
std::array<int, 3> breadthShares(const MarketBreadth& breadth);

} // namespace app::market
