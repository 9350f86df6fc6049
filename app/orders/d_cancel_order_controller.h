#pragma once

#include "app/order_status/outstanding_store.h"
#include "app/session/session_repositories.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <utility>

namespace engine {
class Clock;
}

namespace app::order_status {
class LogSnapshotSource;
class DesktopOrderStatusHandler;
class OrderStatusFields;
} // namespace app::order_status

namespace app::orders {

class OrderSender;
class PinFieldBinding;
class RememberedPin;

// The desktop Cancel Order window's state: the typed order number and its look-up among the
// day's outstanding orders, the shown order, the PIN with its "Remember" box, and one cancel send
// at a time. The window offers the signed-in user's working orders from the outstanding store
// to pick from, and shows what the exchange answered to the last cancel it sent.
class DCancelOrderController : public QObject {
    Q_OBJECT
public:
    struct Ports {
        engine::Clock* clock = nullptr;
        // Each may be null: no store means no prefill and no list, no source no look-up.
        app::order_status::DOutstandingLogsStore* store = nullptr;
        app::order_status::LogSnapshotSource* source = nullptr;
        app::order_status::DesktopOrderStatusHandler* orderEvents = nullptr;
        RememberedPin* rememberedPin = nullptr;
        // Null while there is no live connection (no socket service).
        std::function<OrderSender*()> sender;
        std::function<QString()> currentUserId;
        // Hides panel "16" when it is shown (after a cancel went out).
        std::function<void()> hidePanel;
        // The user's client list through the window's use case; none asks the source for it.
        std::function<QCoro::Task<app::session::ClientListResponse>()> fetchClientList;
    };

    explicit DCancelOrderController(Ports ports, QObject* parent = nullptr);
    ~DCancelOrderController() override;

    // --- observables
    QString orderNumber() const { return m_orderNumber; }
    void setOrderNumber(const QString& text);
    QString pinText() const { return m_pin; }
    void setPinText(const QString& text);
    bool remember() const { return m_remember; }
    void setRemember(bool on);
    bool canRemember() const { return m_ports.rememberedPin != nullptr; }
    const app::order_status::OutstandingOrderRow& order() const { return m_order; }
    bool lookingUp() const { return m_lookingUp; }
    bool sending() const { return m_sending; }
    QString error() const { return m_error; }
    // What became of the last cancel sent from here ("" before the first).
    QString resultText() const { return m_result; }
    QStringList accountCodes() const { return m_accountCodes; }
    // The send button's state: a looked-up order and no send running.
    bool canSend() const { return !m_order.exchangeOrderId.isEmpty() && !m_sending; }

    // The working orders this user entered, newest first (the store's rows at this terminal with
    // an exchange id and something left to cancel).
    QList<app::order_status::OutstandingOrderRow> cancellableOrders() const;

    // --- actions
    void loadCancelOrderClientList();
    void lookupOutstandingOrder();
    void sendDCancelOrder();
    void prefillCancelOrderFromOutstanding();
    void fillCancelOrderFromRow(const app::order_status::OutstandingOrderRow& row);
    // A PIN focus asked before the window was built or shown (the Cancel Order command prefills
    // as the panel opens): the window takes it up once, when its PIN field is on screen.
    bool takePinFocusRequest() { return std::exchange(m_pinFocusPending, false); }

Q_SIGNALS:
    void changed();
    // The PIN field should take the focus once the current frame is drawn.
    void focusPinRequested();
    void cancellableOrdersChanged();

private:
    void requestPinFocus();
    void setError(const QString& text);
    void applyClientList(const QStringList& codes);
    QCoro::Task<> loadClientListThroughUseCase();
    void onOrderEvent(const app::order_status::OrderStatusFields& event);
    bool isOwnCancellable(const app::order_status::OutstandingOrderRow& row,
                          const QString& user) const;

    Ports m_ports;
    QString m_orderNumber;
    QString m_pin;
    bool m_remember = false;
    app::order_status::OutstandingOrderRow m_order;
    bool m_lookingUp = false;
    bool m_sending = false;
    bool m_pinFocusPending = false;
    QString m_error;
    QString m_result;
    QStringList m_accountCodes;
    // The last cancel sent: its exchange and house ids, to recognise the exchange's answer.
    QString m_sentExchangeId;
    QString m_sentHouseId;
    PinFieldBinding* m_pinBinding = nullptr;
};

} // namespace app::orders
