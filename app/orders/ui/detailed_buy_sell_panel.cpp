#include "app/orders/ui/detailed_buy_sell_panel.h"

#include "app/orders/balance_strip.h"
#include "app/orders/d_order_controller.h"
#include "app/orders/number_text.h"
#include "app/orders/order_form_rules.h"
#include "app/orders/ui/d_order_form.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/desktop/form_kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

namespace app::orders::ui {

namespace kit = app::ui_kit::ui;

DetailedBuySellPanel::DetailedBuySellPanel(DOrderController& controller,
                                           const SymbolDirectory* symbols, QWidget* parent)
    : QWidget(parent)
    , m_c(&controller)
    , m_symbols(symbols) {
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(6, 6, 6, 6);
    top->setSpacing(6);

    auto* sideRow = new QHBoxLayout;
    sideRow->setSpacing(4);
    for (const QString& side : kOrderSides) {
        auto* b = new kit::PillButton(kit::PillButton::Style::segment, sideLabel(side), this);
        b->setOnTap([this, side] {
            if (m_c)
                m_c->applyOrderTicketSide(side);
        });
        b->setProperty("orderSide", side);
        m_sides << b;
        sideRow->addWidget(b);
    }
    sideRow->addStretch(1);
    top->addLayout(sideRow);

    auto* chipBox = new QWidget(this);
    auto* chipRow = new QHBoxLayout(chipBox);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(4);
    for (int percent : {25, 50, 75, 100}) {
        auto* chip = new kit::PillButton(kit::PillButton::Style::chip,
                                         QString::number(percent) + QStringLiteral(" %"), chipBox);
        chip->setOnTap([this, percent] {
            if (const auto v = chipVolume(percent); v && m_c)
                m_c->setVolumeText(QString::number(*v));
        });
        m_chips << chip;
        chipRow->addWidget(chip);
    }
    chipRow->addStretch(1);

    DOrderForm::Params params;
    params.showHeader = false;
    params.vertical = true;
    params.afterVolume = chipBox;
    m_form = new DOrderForm(controller, symbols, params, this);
    top->addWidget(m_form, 1);

    connect(&controller, &DOrderController::sideChanged, this, &DetailedBuySellPanel::refreshSide);
    refreshSide();
}

std::optional<qint64> DetailedBuySellPanel::chipVolume(int percent) const {
    if (!m_c)
        return std::nullopt;
    const QString symbol = m_c->orderFormSymbolText();
    const bool future = !symbol.isEmpty() && m_symbols && m_symbols->isFutureSymbol(symbol);
    const BalanceStrip s = computeBalanceStrip(m_c->side(), m_c->buyingPower(), m_c->priceText(),
                                               m_c->volumeText(), m_c->quote(), future);
    const std::optional<QString> whole = s.maxQty ? s.maxQty : s.availableQty;
    if (!whole)
        return std::nullopt;
    const double total = numberOr0(*whole);
    if (total <= 0)
        return std::nullopt;
    return qint64(std::floor(total * percent / 100.0));
}

void DetailedBuySellPanel::refreshSide() {
    if (!m_c)
        return;
    for (kit::PillButton* b : m_sides)
        b->setSelected(b->property("orderSide").toString() == m_c->side());
}

} // namespace app::orders::ui
