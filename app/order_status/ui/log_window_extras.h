#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace app::order_status {
class OutstandingLogController;
class TradeLogController;
} // namespace app::order_status

namespace app::ui_kit::ui {
class PillButton;
class PinEntryRow;
} // namespace app::ui_kit::ui

namespace app::order_status::ui {

class LogWindow;

// The outstanding log's own controls: the PIN with its remember box, "Cancel All" (enabled while
// an order is ticked) and one line per order of the last cancel with what became of it.
class OutstandingCancelBar : public QWidget {
    Q_OBJECT
public:
    OutstandingCancelBar(OutstandingLogController& controller, LogWindow& window);

    ui_kit::ui::PinEntryRow* pinRow() const { return m_pinRow; }
    QLineEdit* pinField() const;
    ui_kit::ui::PillButton* cancelAllButton() const { return m_cancelAll; }
    QLabel* outcomeLabel() const { return m_outcomes; }

private:
    void follow();

    QPointer<OutstandingLogController> m_controller;
    ui_kit::ui::PinEntryRow* m_pinRow;
    ui_kit::ui::PillButton* m_cancelAll;
    QLabel* m_outcomes;
};

// The trade log's "Bought" and "Sold" values in their compact form.
class TradeValueChips : public QWidget {
    Q_OBJECT
public:
    TradeValueChips(TradeLogController& controller, LogWindow& window);
    QString boughtText() const;
    QString soldText() const;

private:
    void follow();

    QPointer<TradeLogController> m_controller;
    ui_kit::ui::PillButton* m_bought;
    ui_kit::ui::PillButton* m_sold;
};

// Builds the window of each kind, its own controls added.
LogWindow* createOutstandingLogWindow(OutstandingLogController& controller,
                                      std::function<QStringList()> symbols, QWidget* parent);
LogWindow* createTradeLogWindow(TradeLogController& controller,
                                std::function<QStringList()> symbols, QWidget* parent);

} // namespace app::order_status::ui
