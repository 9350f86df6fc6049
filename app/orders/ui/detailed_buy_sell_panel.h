#pragma once

#include "app/orders/ui/depth_book_view.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QListWidget;
class QStackedWidget;
class QVariantAnimation;

namespace engine {
class Clock;
}

namespace app::ui_kit::ui {
class PillButton;
}
namespace app::order_status {
class DActivityLogsStore;
class DOutstandingLogsStore;
} // namespace app::order_status

namespace app::orders {
class DDetailedBuySellController;
class DOrderController;
class SymbolDirectory;
} // namespace app::orders

namespace app::orders::ui {

class DOrderForm;
class DetailedChartView;
class DetailedCompanyTabs;
class DetailedSummaryColumn;
class SideSwitch;

struct DetailedPanelDetails {
    DDetailedBuySellController* company = nullptr;
    engine::Clock* clock = nullptr; // the chart's; no chart without it
    DepthPanelFeed* depth = nullptr;
    DepthBookView::Sources depthSources;
    // The signed-in user's company-data level ("L3", "LP5", ...).
    QString userLevel;
    order_status::DOutstandingLogsStore* outstanding = nullptr;
    order_status::DActivityLogsStore* activity = nullptr;
};

// The Detailed Buy / Sell window: the chart and company tabs of the ticket's symbol, the ticket
// of the default order controller with its BUY/SELL switch, side chips, quick fill, buying power
// and the account's orders, and the symbol's summary with its depth by order and by price. The
// two right-hand columns are resized by the handles before them.
class DetailedBuySellPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChartColumnMinWidth = 300;
    using Details = DetailedPanelDetails;

    DetailedBuySellPanel(DOrderController& controller, const SymbolDirectory* symbols,
                         Details details = {}, QWidget* parent = nullptr);
    ~DetailedBuySellPanel() override;

    DOrderForm* form() const { return m_form; }
    SideSwitch* sideSwitch() const { return m_switch; }
    // The side chips shown for the ticket's side now.
    QList<ui_kit::ui::PillButton*> sideButtons() const { return m_sides; }
    QList<ui_kit::ui::PillButton*> quantityChips() const { return m_chips; }
    // The volume a quick-fill chip writes: that share of the plain amount over the price (buy
    // and short sides) or of the quantity available (sell sides); none when it is not above 0.
    std::optional<qint64> chipVolume(int percent) const;
    QString buyingPowerTitle() const;

    DepthBookView* depthView() const;
    DepthBookView* byPriceView() const;
    DetailedChartView* chartView() const { return m_chartView; }
    DetailedCompanyTabs* companyTabs() const { return m_companyTabs; }
    DetailedSummaryColumn* summary() const { return m_summary; }
    QWidget* ticketColumn() const { return m_ticket; }
    QWidget* summaryColumn() const;
    // The cards of the orders tab shown now, or "No records".
    QStringList orderListTexts() const;
    QList<ui_kit::ui::PillButton*> ordersTabButtons() const { return m_orderTabs; }
    // The symbol the details were last asked for.
    QString detailsSymbol() const { return m_detailsSymbol; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void refreshSide();
    void followSymbol();
    void refreshOrders();
    void applyColumnWidths();
    QWidget* buildTicketColumn(DOrderController& controller);
    QWidget* buildChartColumn();

    Details m_details;
    // The company controller may end first (the signed-in page closing with the window).
    QPointer<DDetailedBuySellController> m_company;
    QString m_detailsSymbol;
    bool m_chartAsked = false;
    DetailedChartView* m_chartView = nullptr;
    DetailedCompanyTabs* m_companyTabs = nullptr;
    DetailedSummaryColumn* m_summary = nullptr;
    QWidget* m_ticket = nullptr;
    SideSwitch* m_switch = nullptr;
    QWidget* m_chipRow = nullptr;
    QLabel* m_powerTitle = nullptr;
    QStackedWidget* m_ordersStack = nullptr;
    QListWidget* m_orders = nullptr;
    QLabel* m_noOrders = nullptr;

    QPointer<DOrderController> m_c;
    const SymbolDirectory* m_symbols;
    DOrderForm* m_form = nullptr;
    QList<ui_kit::ui::PillButton*> m_sides;
    QList<ui_kit::ui::PillButton*> m_chips;
    QList<ui_kit::ui::PillButton*> m_orderTabs;
    int m_localOrdersTab = 0; // without a Detailed controller
};

// The large BUY/SELL switch: a rounded track whose highlight slides to the chosen half.
class SideSwitch : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 180;
    explicit SideSwitch(std::function<void(bool buy)> onTap, QWidget* parent = nullptr);
    void setBuy(bool buy);
    bool isBuy() const { return m_buy; }
    // 0 at the left half, 1 at the right.
    double highlightPosition() const { return m_pos; }
    QSize sizeHint() const override { return {240, 40}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    std::function<void(bool)> m_onTap;
    bool m_buy = true;
    double m_pos = 0;
    QVariantAnimation* m_slide = nullptr;
};

} // namespace app::orders::ui
