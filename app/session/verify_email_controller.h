#pragma once

#include "app/session/periodic_timer.h"
#include "app/session/session_services.h"
#include "app/session/user_entity.h"

#include <QObject>
#include <qcoro/qcorotask.h>

namespace app::session {

// E-mail verification of a device binding ("/DVerifyEmail", page set "/VerifyEmail"): mails the
// link, counts down before a resend is allowed and asks every 10 seconds whether the device is
// bound. It holds one poll timer, re-armed only after the old one is cancelled, and both timers end
// when the screen closes (close()) or the session ends.
class VerifyEmailController : public QObject {
    Q_OBJECT
public:
    enum class Flavour { Desktop, PageSet };
    static constexpr int kCountdownStart = 60;
    static constexpr int kCountdownTickMs = 1000;
    static constexpr int kPollMs = 10000;

    VerifyEmailController(const SessionServices& services, Flavour flavour,
                          QObject* parent = nullptr);
    ~VerifyEmailController() override;

    // Loads the stored record, which the poll updates and stores.
    void load();
    // The route argument is the user id the device id is made from.
    QCoro::Task<> start(QString routeUserId);
    // "Resend Email": only once the countdown has run out.
    QCoro::Task<> resend();
    void close();
    // The registry closes the controller when its route leaves the stack.
    void onClose() { close(); }

    int countdown() const { return m_countdown; }
    bool timerRunning() const { return m_countdownTimer.isActive(); }
    bool canResend() const;
    // "0:" and the countdown in two digits; empty while it is below 1 (the text is hidden).
    QString countdownText() const;
    bool polling() const { return m_poll.isActive(); }
    QString deviceUniqueId() const { return m_deviceId; }
    const UserEntity& record() const { return m_record; }

Q_SIGNALS:
    void countdownChanged(int value);
    // Page set: the view ids to rebuild ("ChangeTimerCounter", "VerifyEmailPageChangeButton").
    void updateRequested(const QString& id);

private:
    void startCountdown();
    QCoro::Task<> send();
    QCoro::Task<> startPolling();
    QCoro::Task<> pollOnce();

    SessionServices m_s;
    Flavour m_flavour;
    PeriodicTimer m_countdownTimer;
    PeriodicTimer m_poll;
    int m_countdown = kCountdownStart;
    bool m_pollInFlight = false;
    bool m_closed = false;
    QString m_deviceId;
    UserEntity m_record;
};

// "Email Bound Successfully" ("/DVerified", page set "/VerifiedEmail").
class VerifiedController : public QObject {
    Q_OBJECT
public:
    VerifiedController(const SessionServices& services, bool desktop, QObject* parent = nullptr)
        : QObject(parent)
        , m_s(services)
        , m_desktop(desktop) {}
    void load();
    // Home, or the concurrent-session page first when the limit is reached.
    void continueToNext();
    const UserEntity& record() const { return m_record; }

private:
    SessionServices m_s;
    bool m_desktop;
    UserEntity m_record;
};

} // namespace app::session
