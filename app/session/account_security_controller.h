#pragma once

#include "app/session/session_services.h"
#include "app/session/user_entity.h"

#include <QObject>
#include <optional>
#include <qcoro/qcorotask.h>

namespace app::session {

// Record edits after a successful removal. Unbinding a device also ends its concurrent sessions
// (and with them the concurrent limit); ending a session lifts the limit.
void applyUnbind(UserEntity& record, qsizetype index);
void applySessionEnd(UserEntity& record, qsizetype index);

// The device lists of "/DDeviceBindingConcurrent" (desktop, both modes) and of the page-set
// "/DeviceConcurrent" page (concurrent mode only). The shown list is the record's own list.
class AccountSecurityController : public QObject {
    Q_OBJECT
public:
    // SignInSheet: the concurrent sessions in a sheet over the page-set sign-in page. Its toasts
    // take the rising or falling colour, a failure reads "Device Concurrent " and the error, and
    // Continue stores the record and closes the sheet instead of leaving the page.
    // PageSetDialog: the "Concurrent Devices" dialog over the page-set home, opened by a silent
    // re-login. The home is already signed in, so its Continue only stores the record and closes
    // the dialog; rebuilding the home would drop its sockets and tabs.
    enum class Flavour { Desktop, PageSetConcurrent, SignInSheet, PageSetDialog };

    AccountSecurityController(const SessionServices& services, Flavour flavour,
                              QObject* parent = nullptr);

    // Takes the mode from the route argument when one is given, then loads the stored record.
    // Nothing stored changes nothing; a stored text that can't be read throws.
    void load(const std::optional<bool>& concurrentModeArgument = std::nullopt);
    // The row action: asks, then unbinds the device or ends its session.
    QCoro::Task<> removeDevice(qsizetype index);
    // Stores the record with the edited list and moves on.
    void continueToNext();

    bool busy() const { return m_busy; }
    bool canContinue() const { return m_canContinue; }
    bool concurrentMode() const { return m_concurrentMode; }
    const UserEntity& record() const { return m_record; }
    const QList<BoundDevice>& shownDevices() const;

Q_SIGNALS:
    void changed();
    // Page set: the view id to rebuild ("RemoveConcurrentDevice").
    void updateRequested(const QString& id);
    // SignInSheet and PageSetDialog: Continue stored the record; the sheet or dialog closes.
    void closeRequested();

private:
    QList<BoundDevice>& shownList();

    SessionServices m_s;
    Flavour m_flavour;
    bool m_busy = false;
    bool m_canContinue = false;
    bool m_concurrentMode = true;
    UserEntity m_record;
};

// The page-set "/DeviceBinding" page: the record's bound devices.
class BoundDevicesController : public QObject {
    Q_OBJECT
public:
    explicit BoundDevicesController(const SessionServices& services, QObject* parent = nullptr)
        : QObject(parent)
        , m_s(services) {}

    void load();
    QCoro::Task<> removeDevice(qsizetype index);
    void continueToNext();

    bool deviceRemoved() const { return m_deviceRemoved; }
    const UserEntity& record() const { return m_record; }

Q_SIGNALS:
    void updateRequested(const QString& id); // "RemoveBindDevice"

private:
    SessionServices m_s;
    bool m_deviceRemoved = false;
    UserEntity m_record;
};

} // namespace app::session
