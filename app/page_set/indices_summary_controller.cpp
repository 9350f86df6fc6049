#include "app/page_set/indices_summary_controller.h"

#include "app/page_set/home_page_controller.h"

#include <algorithm>
#include <cmath>

namespace app::page_set {

std::array<int, 3> breadthShares(const market::MarketBreadth& b) {
    if (b.totalSymbols <= 0)
        return {1, 1, 1};
    auto share = [&](qint64 count) {
        const double thousandths = std::round(double(count) / double(b.totalSymbols) * 1000.0);
        return std::clamp(int(thousandths), 1, 1000);
    };
    return {share(b.advanced), share(b.unchanged), share(b.declined)};
}

IndicesSummaryController::IndicesSummaryController(const HomePageController& home, QObject* parent)
    : QObject(parent)
    , m_breadth(home.feed().breadth()) {}

void IndicesSummaryController::selectIndicesSummaryMarketPage(int page) {
    m_page = page;
    Q_EMIT updated({kStatusView});
}

} // namespace app::page_set
