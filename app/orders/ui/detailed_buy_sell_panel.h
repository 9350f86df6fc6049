#pragma once

#include "app/orders/ui/depth_book_view.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace engine {
class Clock;
}

namespace app::ui_kit::ui {
class PillButton;
}

namespace app::orders {
class DDetailedBuySellController;
class DOrderController;
class SymbolDirectory;
} // namespace app::orders

namespace app::orders::ui {

class DOrderForm;
class DetailedChartView;
class KeyStatisticsTable;

// The ticket column of the Detailed Buy / Sell panel: the side selector, the symbol's live
// figures and the vertical order form with its 25 / 50 / 75 / 100 % quantity chips, over the
// default ticket's controller (the one panel "13" shows). Beside it, when given, the company
// figures and the by-order depth of the ticket's symbol; both follow the symbol as it changes.
struct DetailedPanelDetails {
    DDetailedBuySellController* company = nullptr;
    engine::Clock* clock = nullptr; // the chart's; no chart without it
    DepthPanelFeed* depth = nullptr;
    DepthBookView::Sources depthSources;
};

class DetailedBuySellPanel : public QWidget {
    Q_OBJECT
public:
    using Details = DetailedPanelDetails;

    DetailedBuySellPanel(DOrderController& controller, const SymbolDirectory* symbols,
                         Details details = {}, QWidget* parent = nullptr);
    ~DetailedBuySellPanel() override;

    DOrderForm* form() const { return m_form; }
    QList<ui_kit::ui::PillButton*> sideButtons() const { return m_sides; }
    QList<ui_kit::ui::PillButton*> quantityChips() const { return m_chips; }
    // The volume a chip writes: that share of the maximum (buy sides) or available (sell sides)
    // quantity, in whole shares; none when that quantity is not known yet.
    std::optional<qint64> chipVolume(int percent) const;

    DepthBookView* depthView() const { return m_depthView; }
    DetailedChartView* chartView() const { return m_chartView; }
    KeyStatisticsTable* keyStatistics() const { return m_keyStatistics; }
    // The company figures as shown, one "label: value" line each.
    QStringList companyLines() const;
    // The symbol the details were last asked for.
    QString detailsSymbol() const { return m_detailsSymbol; }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void refreshSide();
    void followSymbol();
    void refreshCompany();
    QWidget* buildDetails();

    Details m_details;
    QString m_detailsSymbol;
    bool m_chartAsked = false;
    DepthBookView* m_depthView = nullptr;
    DetailedChartView* m_chartView = nullptr;
    KeyStatisticsTable* m_keyStatistics = nullptr;
    QLabel* m_companyTitle = nullptr;
    QLabel* m_companyFigures = nullptr;
    QLabel* m_companyText = nullptr;

    QPointer<DOrderController> m_c;
    const SymbolDirectory* m_symbols;
    DOrderForm* m_form = nullptr;
    QList<ui_kit::ui::PillButton*> m_sides;
    QList<ui_kit::ui::PillButton*> m_chips;
};

} // namespace app::orders::ui
