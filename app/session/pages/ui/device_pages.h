#pragma once

#include "app/session/user_entity.h"

#include <QWidget>
#include <functional>

class QPushButton;
class QVBoxLayout;

namespace engine {
class Clock;
}
namespace app::ui_kit::ui {
class BottomSheet;
}

namespace app::session {
class AccountSecurityController;
class BoundDevicesController;
} // namespace app::session

namespace app::session::ui {

// "Status : Login" (green) when the device also holds a session, else "Status : Logout" (red).
QString boundDeviceStatusWord(const BoundDevice& device, const QList<BoundDevice>& concurrent);

// One bound device: its picture, info and sign-in status, and "Remove".
class BoundDeviceRow final : public QWidget {
    Q_OBJECT
public:
    BoundDeviceRow(const BoundDevice& device, const QList<BoundDevice>& concurrent,
                   std::function<void()> onRemove, QWidget* parent = nullptr);
    QPushButton* actionButton() const { return m_action; }
    QString statusWord() const { return m_status; }

private:
    QPushButton* m_action;
    QString m_status;
};

// One device that holds a session: its picture, info, "Status : Login" and "Logout".
class ConcurrentDeviceRow final : public QWidget {
    Q_OBJECT
public:
    ConcurrentDeviceRow(const BoundDevice& device, std::function<void()> onLogout,
                        QWidget* parent = nullptr);
    QPushButton* actionButton() const { return m_action; }

private:
    QPushButton* m_action;
};

// "Binded Devices" of "/DeviceBinding": the record's bound devices, rebuilt on
// "RemoveBindDevice", and "Continue".
class BoundDevicesPage final : public QWidget {
    Q_OBJECT
public:
    explicit BoundDevicesPage(BoundDevicesController& controller, QWidget* parent = nullptr);
    QList<BoundDeviceRow*> rows() const;
    QPushButton* continueButton() const { return m_continue; }

private:
    void rebuild();
    BoundDevicesController& m_c;
    QVBoxLayout* m_list;
    QPushButton* m_continue;
};

// "Concurrent Devices" of "/DeviceConcurrent": the devices holding a session, rebuilt on
// "RemoveConcurrentDevice", and "Continue".
class ConcurrentDevicesPage final : public QWidget {
    Q_OBJECT
public:
    explicit ConcurrentDevicesPage(AccountSecurityController& controller,
                                   QWidget* parent = nullptr);
    QList<ConcurrentDeviceRow*> rows() const;
    QPushButton* continueButton() const { return m_continue; }

private:
    void rebuild();
    AccountSecurityController& m_c;
    QVBoxLayout* m_list;
    QPushButton* m_continue;
};

// The concurrent sessions of the stored record in a sheet over `window` (the sign-in page's):
// the rows and "Continue" of "Concurrent Devices"; the sheet closes when Continue stored the
// record. The controller must outlive the sheet.
ui_kit::ui::BottomSheet* openConcurrentDevicesSheet(QWidget* window,
                                                    AccountSecurityController& devices,
                                                    engine::Clock& clock);

} // namespace app::session::ui
