#include "app/page_set/indices_summary_controller.h"

#include "app/page_set/home_page_controller.h"

namespace app::page_set {

IndicesSummaryController::IndicesSummaryController(const HomePageController& home, QObject* parent)
    : QObject(parent)
    , m_breadth(home.feed().breadth()) {}

void IndicesSummaryController::selectIndicesSummaryMarketPage(int page) {
    m_page = page;
    Q_EMIT updated({kStatusView});
}

} // namespace app::page_set
