#pragma once

#include "app/order_status/activity_store.h"
#include "app/order_status/logs/trade_log_controller.h"
#include "app/order_status/outstanding_store.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace app::terminal {
class LogsPageController;
}

namespace app::terminal::ui {

// The common frame of the log cards: a strip in the card's colour, then a left and a right
// column of lines.
class LogCard : public QWidget {
    Q_OBJECT
public:
    LogCard(const QColor& strip, const QStringList& left, const QStringList& right,
            QWidget* parent = nullptr);
    // The lines as shown, left column first.
    QStringList lines() const { return m_lines; }
    QColor stripColour() const { return m_strip; }

protected:
    void paintEvent(QPaintEvent*) override;
    QVBoxLayout* rightColumn() const { return m_right; }

private:
    QColor m_strip;
    QStringList m_lines;
    QVBoxLayout* m_right = nullptr;
};

// One working order with its "Cancel".
class OutstandingOrderCard final : public LogCard {
    Q_OBJECT
public:
    OutstandingOrderCard(const order_status::OutstandingOrderRow& row, std::function<void()> cancel,
                         QWidget* parent = nullptr);
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QPushButton* m_cancel = nullptr;
};

// One filled order of the trade log.
class TradeLogCard final : public LogCard {
    Q_OBJECT
public:
    explicit TradeLogCard(const order_status::TradeLogRow& row, QWidget* parent = nullptr);
};

// One order step of the activity log, its strip and status line in the status's colour.
class ActivityOrderCard final : public LogCard {
    Q_OBJECT
public:
    explicit ActivityOrderCard(const order_status::ActivityOrderRow& row,
                               QWidget* parent = nullptr);
};

// "Confirmation": the order's rows, the PIN, its error and "Remember Pin", "No" and "Yes".
class CancelConfirmationDialog final : public QDialog {
    Q_OBJECT
public:
    CancelConfirmationDialog(LogsPageController& c, QWidget* parent);
    QLineEdit* pinField() const { return m_pin; }
    QCheckBox* rememberBox() const { return m_remember; }
    QLabel* errorLabel() const { return m_error; }
    QPushButton* yesButton() const { return m_yes; }
    QPushButton* noButton() const { return m_no; }
    // "label|value" of the order's rows.
    QStringList orderRows() const { return m_rows; }

private:
    void sync();
    LogsPageController& m_c;
    QLineEdit* m_pin = nullptr;
    QCheckBox* m_remember = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_yes = nullptr;
    QPushButton* m_no = nullptr;
    QStringList m_rows;
};

// "Filters": the market-type chips (one choice) and the order-side chips ("ALL" alone or any
// of the others), kept on the controller until "Get".
class LogsFilterSheet final : public QDialog {
    Q_OBJECT
public:
    LogsFilterSheet(LogsPageController& c, QWidget* parent);
    QList<QPushButton*> marketChips() const { return m_market; }
    QList<QPushButton*> sideChips() const { return m_sides; }

private:
    void sync();
    LogsPageController& m_c;
    QList<QPushButton*> m_market;
    QList<QPushButton*> m_sides;
};

// The page set's Logs tab: account and symbol fields with "Get", the four log tabs and a list
// of cards per log.
class LogsPage final : public QWidget {
    Q_OBJECT
public:
    explicit LogsPage(LogsPageController& c, QWidget* parent = nullptr);

    QTabBar* tabs() const { return m_tabs; }
    QLineEdit* accountField() const { return m_account; }
    QPushButton* getButton() const { return m_get; }
    // "Market Type" and the chosen type: opens the filter sheet.
    QPushButton* filterCard() const { return m_filterCard; }
    LogsFilterSheet* filterSheet() const { return m_sheet; }
    QList<OutstandingOrderCard*> outstandingCards() const;
    QList<TradeLogCard*> tradeCards() const;
    QList<ActivityOrderCard*> activityCards() const;
    // The open cancel confirmation, if any.
    CancelConfirmationDialog* cancelDialog() const { return m_dialog; }

private:
    void fillOutstanding();
    void fillTrades();
    void fillActivity();
    QWidget* pane(const QString& name, QVBoxLayout** column);
    void openCancel(const order_status::OutstandingOrderRow& row);

    LogsPageController& m_c;
    QTabBar* m_tabs = nullptr;
    QLineEdit* m_account = nullptr;
    QLineEdit* m_symbol = nullptr;
    QPushButton* m_get = nullptr;
    QStackedWidget* m_panes = nullptr;
    QVBoxLayout* m_outstanding = nullptr;
    QVBoxLayout* m_trades = nullptr;
    QVBoxLayout* m_activity = nullptr;
    QPointer<CancelConfirmationDialog> m_dialog;
    QPushButton* m_filterCard = nullptr;
    QPointer<LogsFilterSheet> m_sheet;
};

} // namespace app::terminal::ui
