/*
 * Ties one window's order stores, message queue and event handler together and takes them apart
 * again. The parts get their time and timers from a wrapper around the window's clock, router
 * signals go to the handler, and the handler holds the queue and both stores. onClose has to run
 * while the window's clock still exists, because detaching cancels timers on it; afterwards the
 * wrapper no longer reaches that clock.
 */
#include "app/order_status/order_follow_up.h"

#include "app/connections/desktop_feed_router.h"

namespace app::order_status {

QDateTime DetachableClock::now() const {
    return m_clock ? m_clock->now() : QDateTime::currentDateTime();
}

// After detach this stays at the reading saved there, so time measured with it stands still
// instead of jumping.
qint64 DetachableClock::monotonicMs() const {
    return m_clock ? m_clock->monotonicMs() : m_lastMonotonic;
}

engine::Clock::TimerId DetachableClock::singleShot(int ms, QObject* context,
                                                   std::function<void()> fn) {
    // Once detached, the callback is dropped without being run and 0 is returned as the id.
    if (!m_clock)
        return 0;
    // The id is known only once the timer is armed; the callback reads it from this cell.
    auto id = std::make_shared<TimerId>(0);
    // The id leaves m_armed before fn runs, so a detach made from inside fn does not cancel a
    // timer that has already fired.
    const TimerId armed = m_clock->singleShot(ms, context, [this, id, fn = std::move(fn)] {
        m_armed.remove(*id);
        fn();
    });
    *id = armed;
    m_armed.insert(armed);
    return armed;
}

void DetachableClock::cancel(TimerId id) {
    if (!m_clock)
        return;
    m_armed.remove(id);
    m_clock->cancel(id);
}

bool DetachableClock::isActive(TimerId id) const {
    return m_clock && m_clock->isActive(id);
}

void DetachableClock::detach() {
    if (!m_clock)
        return;
    // The reading has to be taken before the pointer is cleared, since monotonicMs answers with it
    // from then on.
    m_lastMonotonic = m_clock->monotonicMs();
    for (TimerId id : std::as_const(m_armed))
        m_clock->cancel(id);
    m_armed.clear();
    m_clock = nullptr;
}

OrderFollowUp::OrderFollowUp(Ports ports, QObject* parent)
    : QObject(parent)
    , m_ports(std::move(ports))
    , m_clock(*m_ports.clock) {
    // The parts are given the wrapper, not the port's clock, so that one detach cuts them all off.
    // The port's clock must not be null: the initializer list dereferences it.
    engine::Clock& clock = m_clock;
    // Without a lightTheme port the theme counts as light; the handler is given the inverse, a
    // dark-theme test.
    const auto light = [this] { return !m_ports.lightTheme || m_ports.lightTheme(); };
    m_list = std::make_unique<MessageWindowList>();
    m_queue = std::make_unique<MessageWindowQueue>(clock);
    m_queue->setTarget(m_list.get());
    m_outstanding =
        std::make_unique<DOutstandingLogsStore>(clock, m_ports.source, m_queue.get(), light);
    m_activity = std::make_unique<DActivityLogsStore>(clock, m_ports.source, m_queue.get(), light);
    m_handler = std::make_unique<DesktopOrderStatusHandler>(
        *m_queue, m_activity.get(), m_outstanding.get(), [this] { return currentUserId(); },
        [light] { return !light(); });
}

OrderFollowUp::~OrderFollowUp() {
    detachRouter();
    // The handler and the stores write into the queue, and the queue into the list.
    m_handler.reset();
    m_activity.reset();
    m_outstanding.reset();
    m_queue.reset();
    m_list.reset();
}

void OrderFollowUp::attachRouter(connections::DesktopFeedRouter& router) {
    detachRouter();
    using connections::DesktopFeedRouter;
    DesktopOrderStatusHandler* h = m_handler.get();
    // The handles are kept because detachRouter cuts exactly these links and leaves other
    // connections of the router alone.
    m_routerLinks << connect(&router, &DesktopFeedRouter::orderStatus, h,
                             &DesktopOrderStatusHandler::handleOrderStatusDesktop);
    m_routerLinks << connect(&router, &DesktopFeedRouter::orderReply, h,
                             &DesktopOrderStatusHandler::handleOrderReplyDesktop);
    m_routerLinks << connect(&router, &DesktopFeedRouter::marketStatus, h,
                             &DesktopOrderStatusHandler::handleMarketStatusMessageDesktop);
}

void OrderFollowUp::detachRouter() {
    for (const auto& c : std::as_const(m_routerLinks))
        disconnect(c);
    m_routerLinks.clear();
}

void OrderFollowUp::onClose() {
    detachRouter();
    m_clock.detach();
}

void OrderFollowUp::startSnapshots() {
    m_outstanding->outstandingLogsInitialLoad();
    m_activity->activityLogsInitialLoad();
}

} // namespace app::order_status
