/*
 * Drives the cancelling of one order. A row gets into m_order by look-up or from the outstanding
 * list, sendDCancelOrder checks it with the PIN and hands it to the sender, and onOrderEvent turns
 * the exchange's later message into the result line. A sent cancel empties m_order but leaves its
 * two ids behind, which link the answer to the order. Look-up and client list replies can arrive
 * after the controller is gone, so they test a QPointer before touching members.
 */
#include "app/orders/d_cancel_order_controller.h"

#include "app/order_status/desktop_order_status_handler.h"
#include "app/order_status/exchange_codes.h"
#include "app/order_status/log_snapshot_source.h"
#include "app/order_status/order_status_fields.h"
#include "app/orders/cancel_orders.h"
#include "app/orders/number_text.h"
#include "app/orders/order_dispatch.h"
#include "app/orders/order_log.h"
#include "app/orders/order_sender.h"
#include "app/orders/remembered_pin.h"

#include <QJsonArray>
#include <QPointer>

namespace app::orders {

using app::order_status::OrderField;
using app::order_status::OutstandingOrderRow;

namespace {
const QString kNotConnected = QStringLiteral("Not connected \u2014 cancel not sent");
} // namespace

DCancelOrderController::DCancelOrderController(Ports ports, QObject* parent)
    : QObject(parent)
    , m_ports(std::move(ports))
    , m_order(app::order_status::emptyOutstandingOrderRow()) {
    loadCancelOrderClientList();
    if (m_ports.rememberedPin) {
        // The binding writes through the setters, so a PIN it fills in is announced by changed()
        // like a typed one.
        PinFieldBinding::Field field;
        field.text = [this] { return m_pin; };
        field.setText = [this](const QString& t) { setPinText(t); };
        field.setRemember = [this](bool on) { setRemember(on); };
        m_pinBinding = new PinFieldBinding(*m_ports.rememberedPin, std::move(field), this);
    }
    if (m_ports.store) {
        // No list is kept here: cancellableOrders() filters the store on each call, so a moved
        // version only needs passing on.
        connect(m_ports.store, &app::order_status::DOutstandingLogsStore::versionChanged, this,
                &DCancelOrderController::cancellableOrdersChanged);
    }
    if (m_ports.orderEvents) {
        connect(m_ports.orderEvents,
                &app::order_status::DesktopOrderStatusHandler::orderEventReceived, this,
                &DCancelOrderController::onOrderEvent);
        // Replies that carry no order-status text ("mr", "or", "br": a wrong PIN, a ticket's
        // reject) name no order, so they answer no cancel of this window.
    }
}

DCancelOrderController::~DCancelOrderController() = default;

void DCancelOrderController::setOrderNumber(const QString& text) {
    // std::exchange stores the new text and yields the old one, so changed() goes out only on a
    // real difference. A view that writes the same text back from its changed() handler therefore
    // does not loop.
    if (std::exchange(m_orderNumber, text) != text)
        Q_EMIT changed();
}

void DCancelOrderController::setPinText(const QString& text) {
    if (std::exchange(m_pin, text) != text)
        Q_EMIT changed();
}

void DCancelOrderController::setRemember(bool on) {
    if (std::exchange(m_remember, on) != on)
        Q_EMIT changed();
}

void DCancelOrderController::setError(const QString& text) {
    if (std::exchange(m_error, text) != text)
        Q_EMIT changed();
}

// `user` must already be trimmed and upper case, as cancellableOrders() passes it; only the row's
// side is normalised here. A terminal " ab1 " matches the user "AB1".
bool DCancelOrderController::isOwnCancellable(const OutstandingOrderRow& row,
                                              const QString& user) const {
    return row.terminalNo.trimmed().toUpper() == user && !row.exchangeOrderId.isEmpty() &&
           numberOr0(row.remainingQty) > 0;
}

QList<OutstandingOrderRow> DCancelOrderController::cancellableOrders() const {
    QList<OutstandingOrderRow> out;
    if (!m_ports.store)
        return out;
    const QString user =
        m_ports.currentUserId ? m_ports.currentUserId().trimmed().toUpper() : QString();
    // Without this stop an empty user would equal a blank terminal number, and such rows would be
    // offered as the user's own.
    if (user.isEmpty())
        return out;
    for (const OutstandingOrderRow& row : m_ports.store->rows())
        if (isOwnCancellable(row, user))
            out.append(row);
    return out;
}

void DCancelOrderController::applyClientList(const QStringList& codes) {
    m_accountCodes = codes;
    Q_EMIT changed();
}

// Nobody awaits this task, so it catches exceptions itself and logs them; a failed or refused
// reply leaves the earlier codes in place.
QCoro::Task<> DCancelOrderController::loadClientListThroughUseCase() {
    QPointer<DCancelOrderController> self(this);
    // The copy lives in the coroutine's frame, so the callable and its captures outlast the await
    // even if the controller is destroyed meanwhile.
    const auto fetch = m_ports.fetchClientList;
    try {
        auto task = fetch();
        const app::session::ClientListResponse reply = co_await std::move(task);
        if (self && reply.success)
            self->applyClientList(reply.codes);
    } catch (const std::exception& e) {
        qCInfo(lcOrders).noquote()
            << QStringLiteral("DCancelOrder clientList ") + QString::fromUtf8(e.what());
    }
}

void DCancelOrderController::loadCancelOrderClientList() {
    auto* source = m_ports.source;
    // Being offline or having no source stops both ways of loading, the use case included.
    if (!source || !source->isNetworkAvailable())
        return;
    if (m_ports.fetchClientList) {
        loadClientListThroughUseCase();
        return;
    }
    QPointer<DCancelOrderController> self(this);
    source->fetchClientList([self](const QJsonObject& reply, const QString& error) {
        if (!self)
            return;
        if (!error.isEmpty()) {
            qCInfo(lcOrders).noquote() << QStringLiteral("DCancelOrder clientList ") + error;
            return;
        }
        if (!reply.value(QLatin1String("success")).toBool())
            return;
        QStringList codes;
        for (const QJsonValue& v : reply.value(QLatin1String("aClientList")).toArray())
            codes << v.toString();
        self->applyClientList(codes);
    });
}

void DCancelOrderController::lookupOutstandingOrder() {
    const QString number = m_orderNumber.trimmed();
    // A call made while a look-up runs is dropped, not queued.
    if (number.isEmpty() || m_lookingUp)
        return;
    m_lookingUp = true;
    m_error.clear();
    Q_EMIT changed();
    auto finish = [this] {
        m_lookingUp = false;
        Q_EMIT changed();
    };
    auto* source = m_ports.source;
    if (!source || !source->isNetworkAvailable()) {
        m_error = QStringLiteral("No internet connection");
        finish();
        return;
    }
    app::order_status::LogQuery query;
    query.path = QStringLiteral("/log/outstanding-orders");
    query.hOrdSides = QStringLiteral("ALL");
    // A single account code narrows the query; with none or several the query names no client.
    query.clientCode = m_accountCodes.size() == 1 ? m_accountCodes.first() : QString();
    query.orderId = number;
    QPointer<DCancelOrderController> self(this);
    // `number` is captured as it was asked for, so editing the field during the call does not
    // change which row is matched.
    source->fetchOutstandingOrders(
        query, [self, number](const QJsonObject& reply, const QString& error) {
            if (!self)
                return;
            // A refused look-up carries no rows, so it reads as an order not found; only a
            // failure of the call itself is told as one.
            const QString& failure = error;
            if (!failure.isEmpty()) {
                qCInfo(lcOrders).noquote() << QStringLiteral("DCancelOrder fetch ") + failure;
                self->m_error = QStringLiteral("Lookup failed: ") + failure;
            } else {
                const auto parsed = app::order_status::parseOutstandingOrdersResponse(reply);
                const OutstandingOrderRow* found = nullptr;
                // The typed number may be either id; the first row matching one of them wins.
                for (const OutstandingOrderRow& row : parsed.rows)
                    if (row.houseOrderId == number || row.exchangeOrderId == number) {
                        found = &row;
                        break;
                    }
                if (found) {
                    self->m_order = *found;
                    self->requestPinFocus();
                } else {
                    // Replaces the order shown before, so that a send after an unsuccessful search
                    // cannot go to it.
                    self->m_order = app::order_status::emptyOutstandingOrderRow();
                    self->m_error = QStringLiteral("No outstanding order found for #") + number;
                }
            }
            self->m_lookingUp = false;
            Q_EMIT self->changed();
        });
}

// Checks run from the order to the PIN to the connection, and the first that fails sets the error
// and ends the call. Past them, m_sending blocks a second send until the hand-over has been dealt
// with.
void DCancelOrderController::sendDCancelOrder() {
    if (m_sending)
        return;
    // setError() announces only a differing text. Clearing it first makes a repeated failure a
    // change again, which also carries the cleared PIN to the view on the not-connected path.
    setError(QString());
    if (m_order.exchangeOrderId.isEmpty()) {
        setError(QStringLiteral("Enter an Order # and look it up first"));
        return;
    }
    if (numberOr0(m_order.remainingQty) <= 0) {
        setError(QStringLiteral("Order #") + m_order.exchangeOrderId +
                 QStringLiteral(" has no remaining quantity"));
        return;
    }
    const QString pin = m_pin.trimmed();
    // Counted after trimming: " 123 " has 3 characters and is refused.
    if (pin.size() != 4) {
        setError(QStringLiteral("Enter your 4-digit PIN"));
        return;
    }
    OrderSender* sender = m_ports.sender ? m_ports.sender() : nullptr;
    if (!sender) {
        if (!m_remember)
            m_pin.clear();
        setError(kNotConnected);
        return;
    }
    m_sending = true;
    Q_EMIT changed();
    // A copy, so the ids kept below are those of the order sent even if m_order changes during the
    // hand-over.
    const OutstandingOrderRow shown = m_order;
    const DispatchResult sent =
        dispatchCancel(sender, cancelOrderEntityFromRow(shown, pin, *m_ports.clock));
    if (!sent.sent()) {
        // Nothing went out: the window keeps the order so that the user can retry; a PIN that
        // is not remembered is typed again.
        qCInfo(lcOrders).noquote() << QStringLiteral("DCancelOrder cancel ") + sent.error;
        m_error = QStringLiteral("Cancel failed: ") + sent.error;
        if (!m_remember)
            m_pin.clear();
        m_sending = false;
        Q_EMIT changed();
        return;
    }
    // onOrderEvent() recognises the answer by these ids. A new send replaces them, so an answer to
    // an earlier cancel is no longer shown.
    m_sentExchangeId = shown.exchangeOrderId;
    m_sentHouseId = shown.houseOrderId;
    // Handing the text to the socket is not the exchange's answer: the line stays blank until
    // the order-status message about this order speaks (refused or cancelled).
    m_result.clear();
    m_order = app::order_status::emptyOutstandingOrderRow();
    m_orderNumber.clear();
    m_pin.clear();
    // The keyring answers later, or never; the window shows what it holds once it has answered.
    // A store that answers inside the call may run code that closes this window.
    QPointer<DCancelOrderController> self(this);
    if (RememberedPin* remembered = m_ports.rememberedPin) {
        // The field takes the shared PIN at once and reads it again in the callback, when the
        // requested change has been answered.
        m_pin = remembered->sharedRememberedPin();
        remembered->rememberOrForgetPin(pin, m_remember, this, [this, remembered](bool ok) {
            if (!ok)
                m_error = QStringLiteral("Cancel sent; the PIN could not be remembered");
            m_pin = remembered->sharedRememberedPin();
            Q_EMIT changed();
        });
        if (!self)
            return;
    }
    m_sending = false;
    Q_EMIT changed();
    if (m_ports.hidePanel)
        m_ports.hidePanel();
}

void DCancelOrderController::prefillCancelOrderFromOutstanding() {
    const QList<OutstandingOrderRow> rows = cancellableOrders();
    if (!rows.isEmpty())
        fillCancelOrderFromRow(rows.first());
}

void DCancelOrderController::requestPinFocus() {
    // Set before the signal, so a slot can already collect the request with takePinFocusRequest();
    // without a listener the flag waits.
    m_pinFocusPending = true;
    Q_EMIT focusPinRequested();
}

void DCancelOrderController::fillCancelOrderFromRow(const OutstandingOrderRow& row) {
    m_error.clear();
    // The row is complete, so no look-up is needed before sending.
    m_orderNumber = row.exchangeOrderId;
    m_order = row;
    Q_EMIT changed();
    requestPinFocus();
}

void DCancelOrderController::onOrderEvent(const app::order_status::OrderStatusFields& event) {
    if (m_sentExchangeId.isEmpty())
        return;
    const QString exch = event.value(OrderField::ExchOrderId);
    const QString orig = event.value(OrderField::OrigHouseOrderId);
    // Empty ids must not count as equal: an event without an original house id would otherwise
    // match a sent order that has none either.
    const bool same =
        (!exch.isEmpty() && exch == m_sentExchangeId) || (!orig.isEmpty() && orig == m_sentHouseId);
    if (!same)
        return;
    const QString exec = event.value(OrderField::ExecType);
    QString text;
    // A refusal keeps the sent ids, so a later "4" still gets through: order #57 first reads as
    // refused, then as "Order #57 cancelled".
    if (exec == app::order_status::fields::kCancelRefused) {
        text = QStringLiteral("Cancel refused for order #") + m_sentExchangeId +
               QStringLiteral(" (") +
               app::order_status::exchangeRejectReasonText(event.value(OrderField::ErrorCode)) +
               QStringLiteral(")");
    } else if (exec == u"4") {
        text = QStringLiteral("Order #") + m_sentExchangeId + QStringLiteral(" cancelled");
    } else {
        return;
    }
    // The cancelled step is the order's final answer: it wins over a refusal seen before it
    // (kept waiting for), and nothing after it changes the line.
    if (exec == u"4") {
        // `text` already holds the order number, so the ids can go; the empty exchange id makes
        // the check at the top drop later events.
        m_sentExchangeId.clear();
        m_sentHouseId.clear();
    }
    m_result = text;
    Q_EMIT changed();
}

} // namespace app::orders
