#pragma once

#include "app/order_status/logs/log_window_controller.h"
#include "app/order_status/outstanding_store.h"

#include <QSet>

namespace app::order_status {

class OrderStatusFields;

// "house order id|exchange order id".
QString outstandingRowKey(const OutstandingOrderRow& row);

// What became of one order of a bulk cancel. `Sent` waits for the exchange's answer, which turns
// it into `Cancelled` or `Refused`; `NotSent` never reached the socket; `Refused` also covers a
// cancel that our own checks refused before sending.
struct CancelOutcome {
    enum State { Sent, Cancelled, Refused, NotSent };
    State state = NotSent;
    QString error;
};
QString cancelOutcomeWord(CancelOutcome::State state);

// One bulk message of a "Cancel All": the exchange ids it carried and what became of its
// hand-over (every id of it shares that outcome until the exchange answers for each order).
struct CancelBatch {
    QStringList exchangeOrderIds;
    CancelOutcome outcome;
};

class DesktopOrderStatusHandler;

// Daily Outstanding Log: the working orders of the outstanding store, row check boxes, and
// "Cancel All" with one PIN, sent as at most two bulk messages (regular orders, then stop-limit
// orders). Each order's outcome comes from the exchange's answers about that order alone and
// stays beside it until Refresh.
class OutstandingLogController final : public LogWindowController {
    Q_OBJECT
public:
    static constexpr auto kLayoutKey = "outstandingLog";

    struct CancelPorts {
        // False when there is no message socket to send on.
        std::function<bool()> connected;
        // Hands the bulk messages for these rows (in shown order) to the socket.
        std::function<QList<CancelBatch>(const QList<OutstandingOrderRow>& rows,
                                         const QString& pin)>
            sendBulk;
        // After a cancel went out: the remember box decides what is remembered.
        std::function<void(const QString& pin, bool remember)> applyRemember;
        std::function<void(const QString& text)> statusToast;
        // Asks "Cancel N selected order(s)?" and runs `yes` on "Yes, Cancel".
        std::function<void(int count, std::function<void()> yes)> confirm;
        // Opens the Cancel Order panel filled from the row.
        std::function<void(const OutstandingOrderRow& row)> openCancelPanel;
    };

    OutstandingLogController(DOutstandingLogsStore& store, Ports ports, CancelPorts cancel,
                             QObject* parent = nullptr);
    static const QList<LogColumn>& outstandingColumns();

    int buyCount() const { return (ensureRows(), m_buy); }
    int sellCount() const { return (ensureRows(), m_sell); }
    QList<OutstandingOrderRow> filterOutstandingRows() const { return (ensureRows(), m_rows); }
    const OutstandingOrderRow& rowAt(int row) const { return (ensureRows(), m_rows.at(row)); }

    // Refresh also empties the selection and forgets the outcomes shown.
    void refreshLogWindow() override;

    bool checkable() const override { return true; }
    bool isRowChecked(int row) const override;
    void setRowChecked(int row, bool ticked) override;
    const QSet<QString>& selectedOrderKeys() const { return m_selected; }
    bool allShownTicked() const;
    bool allRowsChecked() const override { return allShownTicked(); }
    void toggleSelectAll() override;

    QString pinText() const { return m_pin; }
    void setPinText(const QString& pin);
    bool rememberPin() const { return m_remember; }
    void setRememberPin(bool remember);

    void confirmCancelAll();
    void cancelSelectedOrders(const QString& pin);
    void openCancelOrderPanel(int row);

    // Outcomes by exchange order id.
    const QHash<QString, CancelOutcome>& cancelOutcomes() const { return m_outcomes; }
    // The outcome lines shown under the bar, one per order, in send order.
    QStringList cancelOutcomeLines() const;
    // The exchange's answers about the orders cancelled from here: a cancelled step or a refused
    // cancel. A cancelled step is final and wins over an earlier refusal; a refusal never undoes
    // it.
    void applyOrderEvent(const OrderStatusFields& event);
    // Takes the handler's order-status events. Its other replies ("mr", "or", "br" that carry no
    // order-status text) name no order, so they change no outcome here.
    void followOrderAnswers(DesktopOrderStatusHandler& handler);

Q_SIGNALS:
    void pinChanged();
    void outcomesChanged();

private:
    void recomputeRows(const LogRowFilter& filter) override;
    int cachedRowCount() const override { return int(m_rows.size()); }
    LogCell cachedCell(int row, int column) const override;
    QList<LogTotal> cachedTotals() const override;
    void toast(const QString& text) const;

    QPointer<DOutstandingLogsStore> m_store;
    CancelPorts m_cancel;
    QList<OutstandingOrderRow> m_rows;
    int m_buy = 0;
    int m_sell = 0;
    QSet<QString> m_selected;
    QString m_pin;
    bool m_remember = false;
    QHash<QString, CancelOutcome> m_outcomes;
    QStringList m_outcomeOrder;
};

} // namespace app::order_status
