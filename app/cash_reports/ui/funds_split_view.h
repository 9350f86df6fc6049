#pragma once

#include <QWidget>
#include <functional>

namespace app::cash_reports::ui {

// The withdrawal pane's width in `available` (the panel's width less the divider): the share
// kept within 280 of either edge, or half when the panel is too narrow for two such panes.
int fundsLeftPaneWidth(double fraction, int available);
// The share after the divider was dragged by `dx`; kept between 15 % and 85 %.
double fundsDraggedFraction(double fraction, double dx, int available);

struct FundsSplitPorts {
    std::function<double()> fraction;
    std::function<void(double)> setFraction;
};

class FundsDivider;

// The desktop Funds panel: "Withdrawal" at the left and "Deposit" at the right, with a divider
// between them that moves the shared split fraction.
class FundsSplitView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FundsSplitView)
public:
    static constexpr int kDividerWidth = 10;
    static constexpr int kMinPane = 280;

    FundsSplitView(QWidget* withdrawal, QWidget* deposit, FundsSplitPorts ports,
                   QWidget* parent = nullptr);

    QWidget* leftPane() const { return m_left; }
    QWidget* rightPane() const { return m_right; }
    QWidget* divider() const;
    // Places the panes again, after the fraction changed elsewhere.
    void relayout();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void dragBy(double dx);

    FundsSplitPorts m_ports;
    QWidget* m_left;
    QWidget* m_right;
    FundsDivider* m_divider;
};

} // namespace app::cash_reports::ui
