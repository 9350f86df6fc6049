#pragma once

#include "app/market/market_overview_rows.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QTableWidget;

namespace app::market {

class MarketFeedState;
class BreadthBar;

// The read-only overview of the exchange: the breadth as "Active Symbols" beside each market's
// trades, volume and value; the live index rows beside the previous session's, listed by the
// same codes in the same order.
class IndicesSummaryWindow : public QWidget {
    Q_OBJECT
public:
    IndicesSummaryWindow(MarketFeedState& feed, PreviousIndicesController& previous,
                         QWidget* parent = nullptr);

    // The panel was opened: fetches the previous session once.
    void opened();

    QTableWidget* marketsTable() const { return m_markets; }
    QTableWidget* currentTable() const { return m_current; }
    QTableWidget* previousTable() const { return m_previous; }
    // The shares of the bar's advanced, unchanged and declined segments.
    std::array<int, 3> barShares() const;
    QString countsText() const;

private:
    void refresh();
    void refreshBreadth();
    void refreshIndices();

    QPointer<MarketFeedState> m_feed;
    QPointer<PreviousIndicesController> m_controller;
    BreadthBar* m_bar;
    QLabel* m_counts;
    QTableWidget* m_markets;
    QTableWidget* m_current;
    QTableWidget* m_previous;
    QWidget* m_previousBusy;
};

} // namespace app::market
