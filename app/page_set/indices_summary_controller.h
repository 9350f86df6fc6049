#pragma once

#include "app/market/market_breadth.h"

#include <QObject>
#include <array>

namespace app::page_set {

class HomePageController;

// "/IndicesSummary": a copy of the breadth taken when the page opens and the market page on show;
// the index cards read the Home controller's live rows.
class IndicesSummaryController : public QObject {
    Q_OBJECT
public:
    static constexpr int kTilesPerPage = 4;
    static inline const QString kStatusView = QStringLiteral("IndicesSummaryMarketStatus");

    explicit IndicesSummaryController(const HomePageController& home, QObject* parent = nullptr);

    const market::MarketBreadth& breadth() const { return m_breadth; }
    int marketStatusPage() const { return m_page; }
    void selectIndicesSummaryMarketPage(int page);

Q_SIGNALS:
    void updated(const QStringList& ids);

private:
    market::MarketBreadth m_breadth;
    int m_page = 0;
};

} // namespace app::page_set
