#pragma once

#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QLabel;

namespace app::portfolio {
class DAccountPosition;
}

namespace app::portfolio::ui {

class MarketAllocationCard;

// The allocation cards beside the open positions: a "Future" card while the account has a
// futures allocation, a "Leverage" card while it has a leverage one, and the card "No allocation
// data" when it has neither. Side by side the two share the width with a gap of 32; otherwise
// they are stacked with a gap of 24.
class FutureLeverageCards : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSideBySideGap = 32;
    static constexpr int kStackedGap = 24;

    explicit FutureLeverageCards(DAccountPosition* controller, QWidget* parent = nullptr);

    void setSideBySide(bool sideBySide);
    bool isSideBySide() const { return m_sideBySide; }

    MarketAllocationCard* futureCard() const { return m_future; }
    MarketAllocationCard* leverageCard() const { return m_leverage; }
    QLabel* noDataCard() const { return m_noData; }
    // The room between the two cards as laid out now: 0 unless both are shown.
    int gap() const;

private:
    void rebuild();

    QPointer<DAccountPosition> m_controller;
    QBoxLayout* m_box;
    MarketAllocationCard* m_future;
    MarketAllocationCard* m_leverage;
    QLabel* m_noData;
    bool m_sideBySide = false;
};

} // namespace app::portfolio::ui
