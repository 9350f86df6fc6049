#pragma once

#include "app/order_status/activity_store.h"
#include "app/order_status/desktop_order_status_handler.h"
#include "app/order_status/message_window.h"
#include "app/order_status/outstanding_store.h"

#include "engine/api/clock.h"

#include <QObject>
#include <QSet>
#include <functional>
#include <memory>

namespace app::connections {
class DesktopFeedRouter;
}

namespace app::order_status {

// The window's clock as the follow-up's parts see it, until the follow-up is closed: from then on
// no timer is armed or cancelled on the window's clock. The registry may release a closed
// follow-up after the window's clock has gone; the parts' destructors then touch nothing.
class DetachableClock final : public engine::Clock {
public:
    explicit DetachableClock(engine::Clock& clock)
        : m_clock(&clock) {}
    QDateTime now() const override;
    qint64 monotonicMs() const override;
    TimerId singleShot(int ms, QObject* context, std::function<void()> fn) override;
    void cancel(TimerId id) override;
    bool isActive(TimerId id) const override;
    // Cancels every timer still armed and lets go of the window's clock.
    void detach();
    bool isDetached() const { return m_clock == nullptr; }

private:
    engine::Clock* m_clock;
    QSet<TimerId> m_armed;
    qint64 m_lastMonotonic = 0;
};

// The order follow-up of one window: the message window's list and queue, the outstanding-order
// and activity stores, and the handler that turns the message socket's order traffic into store
// changes and message-window lines. Nothing here is shared with another window.
class OrderFollowUp : public QObject {
    Q_OBJECT
public:
    struct Ports {
        engine::Clock* clock = nullptr;
        // The REST side of both stores' snapshots; owned by the caller (or handed over below).
        LogSnapshotSource* source = nullptr;
        std::function<QString()> currentUserId;
        std::function<bool()> lightTheme;
    };

    explicit OrderFollowUp(Ports ports, QObject* parent = nullptr);
    ~OrderFollowUp() override;

    // Keeps `source` alive as long as this object (the window's REST source).
    void adoptSource(std::unique_ptr<QObject> source) { m_ownedSource = std::move(source); }

    MessageWindowList& messageList() { return *m_list; }
    MessageWindowQueue& queue() { return *m_queue; }
    DOutstandingLogsStore& outstanding() { return *m_outstanding; }
    DActivityLogsStore& activity() { return *m_activity; }
    DesktopOrderStatusHandler& handler() { return *m_handler; }
    LogSnapshotSource* source() const { return m_ports.source; }
    QString currentUserId() const {
        return m_ports.currentUserId ? m_ports.currentUserId() : QString();
    }

    // "pm" texts, "mr"/"or"/"br" replies and "ht" lines of the router's message socket reach the
    // handler from now on. One router at a time: attaching another detaches the first.
    void attachRouter(connections::DesktopFeedRouter& router);
    void detachRouter();
    // The stores' first snapshot loads (each runs once per window; later calls do nothing).
    void startSnapshots();
    // Registry hook: the follow-up's route ended. The router is let go and no timer of the
    // window's clock is left armed.
    void onClose();

private:
    Ports m_ports;
    DetachableClock m_clock;
    std::unique_ptr<QObject> m_ownedSource;
    // Parentless: the registry hands out shared pointers into this object.
    std::unique_ptr<MessageWindowList> m_list;
    std::unique_ptr<MessageWindowQueue> m_queue;
    std::unique_ptr<DOutstandingLogsStore> m_outstanding;
    std::unique_ptr<DActivityLogsStore> m_activity;
    std::unique_ptr<DesktopOrderStatusHandler> m_handler;
    QList<QMetaObject::Connection> m_routerLinks;
};

} // namespace app::order_status
