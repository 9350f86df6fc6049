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

// Daily Outstanding Log: the working orders of the outstanding store, row check boxes, and
// "Cancel All" with one PIN. Each ticked order gets a cancel of its own, sent once; its outcome
// stays beside the order until Refresh.
class OutstandingLogController final : public LogWindowController {
    Q_OBJECT
public:
    static constexpr auto kLayoutKey = "outstandingLog";

    struct CancelPorts {
        // False when there is no message socket to send on.
        std::function<bool()> connected;
        // Hands one order's cancel to the socket.
        std::function<CancelOutcome(const OutstandingOrderRow& row, const QString& pin)> send;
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
    // The exchange's answers to the cancels sent: a cancelled step or a refused cancel.
    void applyOrderEvent(const OrderStatusFields& event);
    // A reply that refused the last sends outright (a wrong PIN).
    void applyOrderReply();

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
