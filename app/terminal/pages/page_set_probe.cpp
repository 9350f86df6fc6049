/*
 * Checks at a fixed interval whether the internet is reachable and hands each answer that still
 * counts to core::reactToInternetProbe. The timer keeps its own rhythm while check and reaction
 * run as a coroutine; m_run and m_reacting decide whether a late answer is dropped.
 */
#include "app/terminal/pages/page_set_probe.h"

#include <QPointer>

namespace app::terminal {

bool isPageSetSignInRoute(const QString& route) {
    static const QStringList routes{
        QStringLiteral("/Login"),         QStringLiteral("/ForgetPassword"),
        QStringLiteral("/DeviceBinding"), QStringLiteral("/DeviceConcurrent"),
        QStringLiteral("/VerifyEmail"),   QStringLiteral("/VerifiedEmail")};
    return routes.contains(route);
}

PageSetProbe::PageSetProbe(engine::Clock& clock, Ports ports, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_ports(std::move(ports)) {}

PageSetProbe::~PageSetProbe() {
    stop();
}

void PageSetProbe::start() {
    if (isRunning())
        return;
    arm();
}

void PageSetProbe::stop() {
    m_clock.cancel(m_timer);
    m_timer = 0;
    // Outdates a check still in flight: one begun with run 3 finds m_run at 4 when it resumes and
    // ends without a reaction.
    ++m_run;
}

void PageSetProbe::arm() {
    m_timer = m_clock.singleShot(kIntervalMs, this, [this] {
        m_timer = 0;
        // Armed before the check, so a slow answer does not delay the next probe and a stop() from
        // within the check finds a timer to cancel.
        arm();
        runOnce(m_run);
    });
}

QCoro::Task<> PageSetProbe::runOnce(quint64 run) {
    if (!m_ports.check)
        co_return;
    QPointer<PageSetProbe> self(this);
    ++m_started;
    const core::ProbeResult result = co_await m_ports.check();
    // Stopped meanwhile (a pause, the route's end), or a reaction still connecting: this answer
    // says nothing the next one will not.
    if (!self || run != m_run || m_reacting)
        co_return;
    m_reacting = true;
    const bool signIn = m_ports.onSignInRoute && m_ports.onSignInRoute();
    co_await core::reactToInternetProbe(result.reachable, true, true, signIn, m_ports.react);
    if (self)
        m_reacting = false;
}

} // namespace app::terminal
