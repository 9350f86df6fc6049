#pragma once

#include "app/portfolio/allocation_chart.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QButtonGroup;
class QGridLayout;
class QLabel;

namespace app::portfolio {
class DAccountPosition;
}

namespace app::portfolio::ui {

class AllocationBarsView;

// The market allocation card of one market type (0 "Equity", 1 "Future", 2 "Leverage"): the
// title, the four metric chips and the symbols ranked as horizontal bars by the chosen metric,
// or "No allocation data". The metric lives in the controller, so the card follows it.
class MarketAllocationCard : public QWidget {
    Q_OBJECT
public:
    static inline const QString kNoData = QStringLiteral("No allocation data");

    MarketAllocationCard(DAccountPosition* controller, int type, QWidget* parent = nullptr);

    int type() const { return m_type; }
    int metric() const;
    // The bars as drawn, largest value first.
    const QList<AllocationBar>& bars() const { return m_bars; }
    QLabel* noDataLabel() const { return m_noData; }
    QButtonGroup* chips() const { return m_chips; }

    static QString titleOf(int type);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void rebuild();
    void reflowChips();

    QPointer<DAccountPosition> m_controller;
    int m_type;
    QButtonGroup* m_chips;
    QGridLayout* m_chipGrid;
    int m_chipColumns = 0;
    QLabel* m_noData;
    AllocationBarsView* m_barsView;
    QList<AllocationBar> m_bars;
};

} // namespace app::portfolio::ui
