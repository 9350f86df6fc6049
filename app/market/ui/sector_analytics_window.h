#pragma once

#include "app/market/market_overview_rows.h"
#include "app/market/sector_analytics.h"
#include "app/ui_kit/ui/common/accessible_alert.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QTableWidget;
class QVBoxLayout;

namespace app::market {

// The day's sector volumes analysed: the KPI cards, the distribution of the sector totals, how
// much of each sector its leading symbol carries, and the sector table; computed at each redraw.
class SectorVolumeAnalyticsWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideWidth = 900;
    explicit SectorVolumeAnalyticsWindow(SectorPerformanceController& controller,
                                         QWidget* parent = nullptr);

    // The panel was opened: loads (the controller skips it while loading).
    void opened();

    // The four cards' texts (title, pill, value, subtitle), for tests and screen readers.
    QStringList cardTexts(int card) const;
    QStringList distributionTexts() const;
    QString summaryText() const;
    QTableWidget* table() const { return m_table; }
    QString bodyState() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void refresh();
    void arrange();

    QPointer<SectorPerformanceController> m_controller;
    app::ui_kit::ui::ErrorLine* m_error;
    QStackedWidget* m_body;
    QWidget* m_cards[4] = {};
    QLabel* m_cardLabels[4][4] = {};
    QWidget* m_concentrationBar;
    QWidget* m_distribution;
    QVBoxLayout* m_distributionRows;
    QWidget* m_concentration;
    QWidget* m_tiles;
    QLabel* m_summary;
    QTableWidget* m_table;
    QLabel* m_total;
    QWidget* m_footerBusy;
    QWidget* m_cardsBox;
    QWidget* m_chartsBox;
    bool m_wide = true;
};

} // namespace app::market
