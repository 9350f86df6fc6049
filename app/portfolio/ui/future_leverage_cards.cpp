/*
 * Switches between the two allocation cards and a "no data" label according to what the controller
 * holds. All three widgets live as long as the container; `rebuild` only changes their visibility
 * and the direction and spacing of the shared layout. It runs at construction, on each
 * "allocation" update and when `setSideBySide` changes the mode.
 */
#include "app/portfolio/ui/future_leverage_cards.h"

#include "app/portfolio/account_position_controller.h"
#include "app/portfolio/ui/allocation_card.h"

#include <QBoxLayout>
#include <QLabel>

namespace app::portfolio::ui {

namespace {
constexpr int kFuture = 1;
constexpr int kLeverage = 2;
} // namespace

FutureLeverageCards::FutureLeverageCards(DAccountPosition* controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_box(new QBoxLayout(QBoxLayout::TopToBottom, this))
    , m_future(new MarketAllocationCard(controller, kFuture, this))
    , m_leverage(new MarketAllocationCard(controller, kLeverage, this))
    , m_noData(new QLabel(MarketAllocationCard::kNoData, this)) {
    setObjectName(QStringLiteral("futureLeverageCards"));
    setAccessibleName(tr("Future and Leverage allocation"));
    m_future->setAccessibleName(MarketAllocationCard::titleOf(kFuture));
    m_leverage->setAccessibleName(MarketAllocationCard::titleOf(kLeverage));
    m_noData->setObjectName(QStringLiteral("noAllocationCard"));
    m_noData->setAccessibleName(MarketAllocationCard::kNoData);
    m_noData->setAlignment(Qt::AlignCenter);
    m_noData->setContentsMargins(0, 32, 0, 32);
    m_box->setContentsMargins(0, 0, 0, 0);
    m_box->addWidget(m_future, 1);
    m_box->addWidget(m_leverage, 1);
    m_box->addWidget(m_noData, 1);
    if (controller)
        connect(controller, &DAccountPosition::updated, this, [this](const QString& id) {
            if (id == QLatin1String("allocation"))
                rebuild();
        });
    rebuild();
}

void FutureLeverageCards::setSideBySide(bool sideBySide) {
    if (m_sideBySide == sideBySide)
        return;
    m_sideBySide = sideBySide;
    rebuild();
}

int FutureLeverageCards::gap() const {
    // `isHidden` reads each card's own flag, not whether it is on screen, so the answer is right
    // even before the window is shown.
    return m_future->isHidden() || m_leverage->isHidden() ? 0 : m_box->spacing();
}

void FutureLeverageCards::rebuild() {
    // A null or destroyed controller counts as having neither allocation, which leaves the "no
    // data" label.
    const bool future = m_controller && !m_controller->allocation(kFuture).isEmpty();
    const bool leverage = m_controller && !m_controller->allocation(kLeverage).isEmpty();
    m_future->setVisible(future);
    m_leverage->setVisible(leverage);
    m_noData->setVisible(!future && !leverage);
    // The layout leaves its spacing out beside a hidden card, so one card stands alone.
    const bool row = m_sideBySide && future && leverage;
    // A row needs both cards. Side by side with both, the spacing is 32; with only the future card
    // the layout falls back to a column with spacing 24, and `gap` reports 0.
    m_box->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_box->setSpacing(row ? kSideBySideGap : kStackedGap);
}

} // namespace app::portfolio::ui
