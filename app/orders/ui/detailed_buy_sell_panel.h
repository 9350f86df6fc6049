#pragma once

#include <QPointer>
#include <QWidget>

namespace app::ui_kit::ui {
class PillButton;
}

namespace app::orders {
class DOrderController;
class SymbolDirectory;
} // namespace app::orders

namespace app::orders::ui {

class DOrderForm;

// The ticket column of the Detailed Buy / Sell panel: the side selector, the symbol's live
// figures and the vertical order form with its 25 / 50 / 75 / 100 % quantity chips, over the
// default ticket's controller (the one panel "13" shows).
class DetailedBuySellPanel : public QWidget {
    Q_OBJECT
public:
    DetailedBuySellPanel(DOrderController& controller, const SymbolDirectory* symbols,
                         QWidget* parent = nullptr);

    DOrderForm* form() const { return m_form; }
    QList<ui_kit::ui::PillButton*> sideButtons() const { return m_sides; }
    QList<ui_kit::ui::PillButton*> quantityChips() const { return m_chips; }
    // The volume a chip writes: that share of the maximum (buy sides) or available (sell sides)
    // quantity, in whole shares; none when that quantity is not known yet.
    std::optional<qint64> chipVolume(int percent) const;

private:
    void refreshSide();

    QPointer<DOrderController> m_c;
    const SymbolDirectory* m_symbols;
    DOrderForm* m_form = nullptr;
    QList<ui_kit::ui::PillButton*> m_sides;
    QList<ui_kit::ui::PillButton*> m_chips;
};

} // namespace app::orders::ui
